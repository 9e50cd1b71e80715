#pragma once
// The game scene with its shop, the interface's input installed, and a stand-in for
// the pack holder that counts the fish waiting in bought packs.
#include <algorithm>
#include <string>

#include "state/MoneyLedger.h"
#include "world/CardRow.h"
#include "app/Main.h"
#include "interface/shop/LightElem.h"
#include "interface/shop/PackShopElem.h"
#include "interface/shop/PebbleElem.h"
#include "interface/shop/Shop.h"
#include "state/Seam.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/Translate.h"
#include "test_fish_fixture.h"

namespace shop_test {

// Holds the bought packs as the real holder does, as far as the tank's count of waiting
// fish goes; it takes the real holder's place as the tank's card row.
class FakePackHolder : public gf::Node, public game::CardRow {
    GF_CLASS(FakePackHolder, gf::Node)
public:
    static void bind(gf::Binder<FakePackHolder>&) {}
    int waiting = 0;  // fish on cards
    int packs = 0;
    int num_fish() const override { return waiting + 4 * packs; }
    void clear_fish_cards() override { waiting = packs = 0; }
    void listen(game::PackShopElem* p) {
        p->pack_bought.connect(this, "hold", [this](game::PackSet, int count) { packs += count; });
    }
};

class ShopTest : public aquarium_test::AquariumTest {
protected:
    void SetUp() override {
        AquariumTest::SetUp();
        // Labels translate as in the game.
        gf::set_translator([](const std::string& key) { return gf::TranslationServer::get().tr(key); });
        gf::install_gui(*tree);
        shop = dynamic_cast<game::Shop*>(tree->find_first("Shop"));
        ASSERT_NE(shop, nullptr);
        holder = tank->add_child(std::make_unique<FakePackHolder>());
        holder->set_name("Fake_Pack_Holder");
        game::Seam<game::CardRow>::provide(*holder, *holder);
        for (game::PackShopElem* p : shop->pack_items()) holder->listen(p);
        globals->ledger().money_changed.connect(nullptr, "count", [this](double) { ++money_effects; });
        step();
    }
    void TearDown() override {
        gf::TranslationServer::get().set_locale("en");
        gf::set_translator({});
        AquariumTest::TearDown();
    }

    game::PackShopElem* pack(int set) const {
        for (game::PackShopElem* p : shop->pack_items())
            if (p->pack_type() == set) return p;
        return nullptr;
    }
    template <class T>
    static T* by_name(const std::vector<T*>& items, const std::string& name) {
        auto it = std::find_if(items.begin(), items.end(), [&](T* i) { return i->display_name() == name; });
        return it == items.end() ? nullptr : *it;
    }
    game::LightElem* light(const std::string& name) const { return by_name(shop->light_items(), name); }
    game::PebbleElem* pebble(const std::string& name) const { return by_name(shop->pebble_items(), name); }
    void fill_tank(int fish) {
        for (int i = 0; i < fish; ++i) add("Goldfish");
    }
    // A left click at a point of the canvas, as the player makes it.
    void click(gf::Vec2 at, gf::MouseButton b = gf::MouseButton::LEFT) {
        mouse_button(b, true, at);
        step();
        mouse_button(b, false, at);
        step();
    }
    void click(gf::Control* c, gf::MouseButton b = gf::MouseButton::LEFT) {
        gf::Rect2 r = c->global_rect();
        click(r.pos + r.size * 0.5, b);
    }
    void press_key(int key) {
        gf::InputEvent ev;
        ev.type = gf::InputEvent::Type::KEY;
        ev.key = key;
        ev.pressed = true;
        tree->push_input(ev);
        step();
        ev.pressed = false;
        tree->push_input(ev);
        step();
    }
    void seconds(double s) { step(int(s * 60 + 0.5)); }

    game::Shop* shop = nullptr;
    FakePackHolder* holder = nullptr;
    int money_effects = 0;
};

}  // namespace shop_test
