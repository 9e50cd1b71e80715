// The shop's item panels: the three ways of buying, the pack conditions and their
// messages, buy max, tags, prices across languages, records, and the item list file.
#include <nlohmann/json.hpp>

#include "world/Lamp.h"
#include "state/FishCosts.h"
#include "state/ShopCatalogueFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Timer.h"
#include "engine/text/Text.h"
#include "test_shop_fixture.h"

using game::Globals;
using game::FishColor;
using game::PackSet;
using game::WaterType;
using game::PackShopElem;
using game::ShopCatalogue;
using game::ShopCatalogueFile;
using shop_test::ShopTest;

namespace {

// The pack tests state their money as multiples of this price, so balances like 10 * kFreshwater
// stay right if the cost table changes.
constexpr game::Money kFreshwater = game::FishCosts::PackCosts[0];


// The catalogue's rows of sets as plain numbers, to compare with the tables below.
std::vector<std::vector<int>> set_numbers(const std::vector<std::vector<game::PackSet>>& rows) {
    // Building each row from an iterator range converts every PackSet to int on the way, so
    // expected tables can be written as bare numbers.
    std::vector<std::vector<int>> out;
    for (const auto& r : rows) out.emplace_back(r.begin(), r.end());
    return out;
}

TEST_F(ShopTest, UnlockableItemIsPaidOnceThenEquipsForFree) {
    game::LightElem* blue = light("Lagoon Blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_FALSE(blue->unlocked());
    EXPECT_EQ(blue->buy_button()->text(), "Buy");
    EXPECT_TRUE(blue->price_panel()->visible());
    // Connected to the blue light alone, so equipping Bright White in between does not count. The
    // two expected at the end are the paid purchase and the free return.
    int equipped = 0;
    blue->equipped.connect(nullptr, "count", [&](const gf::Color&, double) { ++equipped; });
    // The balance is written straight to the ledger's field. The fixture's money_effects counts
    // money_changed signals, and the single one expected at the end must come from the purchase,
    // not from this write.
    globals->ledger().money = 10'000;
    blue->buy_button()->click();
    EXPECT_EQ(globals->ledger().money, 10'000 - blue->cost());
    EXPECT_TRUE(blue->unlocked());
    EXPECT_EQ(blue->buy_button()->text(), "Equip");
    EXPECT_FALSE(blue->price_panel()->visible());
    EXPECT_EQ(tank->lamp_color(), blue->color());
    EXPECT_DOUBLE_EQ(tank->lamp_energy(), blue->energy);
    // Back to white, then the bought light again: no second payment.
    light("Bright White")->purchase();
    EXPECT_EQ(tank->lamp_color(), (gf::Color{1, 1, 1, 1}));
    blue->purchase();
    // Same balance as after the first purchase: an unlocked item skips payment and goes straight
    // to equipping.
    EXPECT_EQ(globals->ledger().money, 10'000 - blue->cost());
    EXPECT_EQ(tank->lamp_color(), blue->color());
    EXPECT_EQ(equipped, 2);
    EXPECT_EQ(money_effects, 1);
}

TEST_F(ShopTest, GravelIsBoughtAndLaidByName) {
    game::PebbleElem* lava = pebble("Lava Rock");
    ASSERT_NE(lava, nullptr);
    EXPECT_EQ(lava->thumbnail()->texture_path(), "Sprites/Pebble_Thumbnails/Lava Rock.png");
    // Exactly the price, the smallest balance that still buys. The zero left over also lets the
    // next purchase show that Ocean Floor needs no money.
    globals->ledger().money = lava->cost();
    lava->purchase();
    EXPECT_EQ(globals->ledger().money, 0);
    EXPECT_EQ(tank->pebbles(), "Lava Rock");
    pebble("Ocean Floor")->purchase();
    EXPECT_EQ(tank->pebbles(), "Ocean Floor");
}

TEST_F(ShopTest, TheFreeDefaultsStartUnlockedAndCostNothing) {
    // The casts give both pointers the one element type a braced list needs. A failed lookup stays
    // null through the cast, so the check inside the loop still catches it.
    for (game::CosmeticElem* item : {static_cast<game::CosmeticElem*>(light("Bright White")),
                                     static_cast<game::CosmeticElem*>(pebble("Ocean Floor"))}) {
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->unlocked());
        EXPECT_EQ(item->buy_button()->text(), "Equip");
        EXPECT_FALSE(item->price_panel()->visible());
        globals->ledger().money = 0;
        item->purchase();
        EXPECT_EQ(globals->ledger().money, 0);
    }
    // A purchase that costs nothing must equip without raising money_changed, even on an empty
    // balance.
    EXPECT_EQ(money_effects, 0);
    // Every other light and gravel is for sale at first.
    for (game::CosmeticElem* c : shop->get_cosmetics())
        if (c->display_name() != "Bright White" && c->display_name() != "Ocean Floor") {
            EXPECT_FALSE(c->unlocked()) << c->display_name();
        }
}

TEST_F(ShopTest, TooLittleMoneyBuysNothingAndSaysNothing) {
    game::LightElem* violet = light("Deep Violet");
    game::PebbleElem* crystal = pebble("Crystal Bed");
    PackShopElem* fresh = pack(PackSet::FRESHWATER_FRIENDS);
    // The wrapper lets the list below mix a light, a gravel and a pack, as each pointer converts
    // to the common base when its Case is built.
    struct Case { game::CosmeticElem* item; };
    for (Case c : {Case{violet}, Case{crystal}, Case{fresh}}) {
        // One below the price is the largest balance that must still be refused, so this pins the
        // edge of the comparison.
        globals->ledger().money = c.item->cost() - 1;
        c.item->purchase();
        EXPECT_EQ(globals->ledger().money, c.item->cost() - 1) << c.item->display_name();
        EXPECT_FALSE(c.item->unlocked()) << c.item->display_name();
    }
    EXPECT_EQ(money_effects, 0);
    EXPECT_EQ(holder->packs, 0);
    // A pack's message speaks of water or room. When only money is lacking, the buy button leaves
    // it hidden.
    EXPECT_FALSE(fresh->message_shown());
    EXPECT_EQ(tank->lamp_color(), (gf::Color{1, 1, 1, 1}));
    EXPECT_EQ(tank->pebbles(), "Ocean Floor");
}

// A progressive item as the tank and food items are: bought level by level.
class LevelItem : public game::CosmeticElem {
public:
    // With unlockable off there is no lasting unlocked state, so the price stays on show. With
    // progressive on, a purchase calls progress() and equip(), which the counters below record.
    LevelItem() {
        unlockable = false;
        progressive = true;
    }
    int levels = 0, equips = 0;
    void progress() override { ++levels; }
    void equip() override { ++equips; }
};

TEST_F(ShopTest, ProgressiveItemsPayAboveZeroThenProgressAndEquip) {
    struct Case { game::Money cost, money; int levels; game::Money left; int effects; };
    const Case cases[] = {
        {500, 500, 1, 0, 1},    // exactly enough
        {500, 499, 0, 499, 0},  // short by a cent: nothing
        {0, 0, 1, 0, 0},        // a free level equips without a money effect
    };
    for (const Case& c : cases) {
        // The item goes into the live shop, and the step after it lets the panel settle before its
        // price is read. set_cost comes first so that this step already sees the case's price.
        auto* item = shop->add_child(std::make_unique<LevelItem>());
        item->set_cost(c.cost);
        step();
        EXPECT_TRUE(item->price_panel()->visible());  // not unlockable: the price always shows
        globals->ledger().money = c.money;
        // The counter runs for the whole test, so it is cleared for each case. Otherwise the
        // effect from the first row would show up in the later ones.
        money_effects = 0;
        item->purchase();
        EXPECT_EQ(item->levels, c.levels) << c.cost << " " << c.money;
        EXPECT_EQ(item->equips, c.levels);
        EXPECT_EQ(globals->ledger().money, c.left);
        EXPECT_EQ(money_effects, c.effects);
        // Freeing is deferred, so the step below carries it out before the next case adds its own
        // item. The pointer must not be used after that.
        item->queue_free();
        step();
    }
}

TEST_F(ShopTest, PacksSellWhileTheTankHasRoomForFourMore) {
    // Capacity 60 with 52 fish: two packs fit (52 and 56 are at most 56), the third does not.
    tank->set_max_num_fishes(60);
    // Bought packs wait in the holder at four fish each, and the tank counts them. The checks run
    // on 52, then 56, then 60 fish against a limit of 60 - 4 = 56, so the third click fails.
    fill_tank(52);
    PackShopElem* fresh = pack(PackSet::FRESHWATER_FRIENDS);
    int failed = 0;
    fresh->purchase_conditions_failed.connect(nullptr, "count", [&] { ++failed; });
    // Money for ten packs keeps the balance from being the limit. Two sales leave eight prices,
    // and the refused third click takes nothing.
    globals->ledger().money = 10 * kFreshwater;
    for (int i = 0; i < 3; ++i) fresh->buy_button()->click();
    EXPECT_EQ(holder->packs, 2);
    EXPECT_EQ(globals->ledger().money, 8 * kFreshwater);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(fresh->message_shown());
    EXPECT_EQ(fresh->message_label()->text(), "Tank is full!");
}

TEST_F(ShopTest, BuyMaxTakesWhatMoneyAndRoomAllow) {
    struct Case { const char* what; int capacity, fish, waiting; game::Money money; int packs; };
    // Worked through for the second row: 50 fish and 1 on a card make 51. Packs are allowed at 51
    // and 55 but not at 59, so two are bought. In the fourth row room is ample and 2.5 prices pay
    // for two whole packs.
    const Case cases[] = {
        {"52 fish, money for many", 60, 52, 0, 20 * kFreshwater, 2},
        {"50 fish and a card waiting", 60, 50, 1, 20 * kFreshwater, 2},
        {"50 fish, money for 20", 60, 50, 0, 20 * kFreshwater, 2},
        {"2.5 prices, plenty of room", 100, 0, 0, 5 * kFreshwater / 2, 2},
        {"less than one price", 60, 0, 0, kFreshwater - 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one tank and one holder, so fish, waiting cards and packs are put back
        // for each. Anything left over would use up room and lower the expected count.
        globals->clear_fish();
        step();
        tank->set_max_num_fishes(c.capacity);
        fill_tank(c.fish);
        holder->waiting = c.waiting;
        holder->packs = 0;
        globals->ledger().money = c.money;
        // Starting at -1 tells a signal that carried a count of 0 apart from no signal at all.
        int signals = 0, last_count = -1;
        PackShopElem* fresh = pack(PackSet::FRESHWATER_FRIENDS);
        // The callback holds references to this iteration's counters, so it has to be disconnected
        // by its key before they go out of scope. Leaving it connected would also make later cases
        // write to dead variables.
        fresh->pack_bought.connect(nullptr, "last", [&](PackSet set, int count) {
            EXPECT_EQ(set, PackSet::FRESHWATER_FRIENDS);
            ++signals;
            last_count = count;
        });
        fresh->buy_max_button()->click();
        fresh->pack_bought.disconnect(nullptr, "last");
        // Buy max reports the whole batch in one signal with the count, not one signal for each
        // pack.
        EXPECT_EQ(signals, 1);  // also when nothing could be bought
        EXPECT_EQ(last_count, c.packs);
        EXPECT_EQ(globals->ledger().money, c.money - c.packs * kFreshwater);
        // Stopping at the room limit is a normal end for buy max, so no message appears, unlike a
        // buy click on a full tank.
        EXPECT_FALSE(fresh->message_shown());
    }
}

TEST_F(ShopTest, PacksNeedTheirWaterWhateverTheRoomAndMoney) {
    PackShopElem* tropical = pack(PackSet::TROPICAL);
    PackShopElem* fresh = pack(PackSet::FRESHWATER_FRIENDS);
    EXPECT_EQ(fresh->water_type, WaterType::FRESHWATER);
    EXPECT_EQ(pack(PackSet::RIVER)->water_type, WaterType::FRESHWATER);
    for (int set : {PackSet::TROPICAL, PackSet::OCEAN, PackSet::GIANT}) EXPECT_EQ(pack(set)->water_type, WaterType::SALTWATER);
    ASSERT_EQ(tank->water_type, WaterType::FRESHWATER);
    // Enough for two packs, so the refusal can only come from the water, and the unchanged balance
    // shows that nothing was taken.
    globals->ledger().money = 2 * tropical->cost();
    tropical->purchase();
    EXPECT_EQ(globals->ledger().money, 2 * tropical->cost());
    EXPECT_EQ(tropical->message_label()->text(), "Requires a saltwater tank!");
    EXPECT_TRUE(tropical->message_shown());

    // Too little money in the other water: the buy button says nothing, buy max names the water.
    tank->water_type = WaterType::SALTWATER;
    // With no money the two buttons differ: purchase() gives up silently on the price before the
    // water matters, while buy_max() still reports the wrong water.
    globals->ledger().money = 0;
    fresh->purchase();
    EXPECT_FALSE(fresh->message_shown());
    fresh->buy_max();
    EXPECT_TRUE(fresh->message_shown());
    EXPECT_EQ(fresh->message_label()->text(), "Requires a freshwater tank!");
    EXPECT_EQ(holder->packs, 0);

    // In its own water the saltwater pack sells.
    globals->ledger().money = tropical->cost();
    tropical->purchase();
    EXPECT_EQ(holder->packs, 1);
    EXPECT_EQ(globals->ledger().money, 0);
}

TEST_F(ShopTest, TheMessageStaysOneSecondFromTheLastFailure) {
    tank->water_type = WaterType::SALTWATER;
    PackShopElem* fresh = pack(PackSet::FRESHWATER_FRIENDS);
    // No balance is set here. The message appears only if the starting money covers the pack,
    // since a purchase that cannot be paid for stays silent.
    fresh->purchase();
    seconds(0.5);
    fresh->purchase();  // starts the second again
    // This is 1.3 seconds after the first failure but 0.8 after the second, so the message is
    // still up only if the second failure restarted the timer. The next wait brings it to 1.05
    // seconds and past the end.
    seconds(0.8);
    EXPECT_TRUE(fresh->message_shown());
    seconds(0.25);
    EXPECT_FALSE(fresh->message_shown());
}

TEST_F(ShopTest, ItemsCarryTheTagsOthersFindThemBy) {
    struct Case { gf::Node* item; std::vector<std::string> tags; std::vector<std::string> not_tags; };
    const std::vector<Case> cases = {
        {light("Coral Pink"), {"unlockable", "Shop_Lamps", "Persistent_Globals"}, {"Shop_Pebbles", "Pack_Shop_Elems"}},
        {pebble("Black Sand"), {"unlockable", "Shop_Pebbles", "Persistent_Globals"}, {"Shop_Lamps", "Pack_Shop_Elems"}},
        {pack(PackSet::OCEAN), {"Pack_Shop_Elems"}, {"unlockable", "Persistent_Globals", "Shop_Lamps"}},
    };
    // Groups are matched by exact string, so a renamed tag would not fail to compile. The tags
    // that must be absent matter too, as code walking a group would otherwise meet items of the
    // wrong kind.
    for (const Case& c : cases) {
        ASSERT_NE(c.item, nullptr);
        for (const auto& t : c.tags) EXPECT_TRUE(c.item->is_in_group(t)) << c.item->name() << " " << t;
        for (const auto& t : c.not_tags) EXPECT_FALSE(c.item->is_in_group(t)) << c.item->name() << " " << t;
    }
    EXPECT_EQ(tree->nodes_in_group("Pack_Shop_Elems").size(), 5u);
    EXPECT_EQ(tree->nodes_in_group("Shop_Lamps").size(), shop->light_items().size());
    EXPECT_EQ(tree->nodes_in_group("Shop_Pebbles").size(), shop->pebble_items().size());
    // Whoever walks this group may treat its members as buttons, so a node of another type must
    // not be added to it.
    for (gf::Node* n : tree->nodes_in_group("Buttons")) EXPECT_NE(dynamic_cast<gf::BaseButton*>(n), nullptr);
}

TEST_F(ShopTest, PricesAndNamesFollowEachChangeOfLanguage) {
    PackShopElem* fresh = pack(PackSet::FRESHWATER_FRIENDS);
    PackShopElem* giants = pack(PackSet::GIANT);
    game::PebbleElem* beach = pebble("Pebble Beach");
    struct Case { const char* locale; const char* fresh_price; const char* giants_price; const char* gravel; };
    // English comes last so that the way back from a translation is tested as well as the way
    // there.
    const Case cases[] = {
        {"fr", "10,00 €", "15 000 000 000,00 €", "Plage de galets"},
        {"de_DE", "10,00 €", "15.000.000.000,00 €", "Kieselstrand"},
        {"en", "$10.00", "$15,000,000,000.00", "Pebble Beach"},
    };
    for (const Case& c : cases) {
        gf::TranslationServer::get().set_locale(c.locale);
        step();
        // Prices are compared through text(), so the finished string itself has to be rewritten
        // when the language changes. The gravel's name is compared as displayed_text(), the result
        // after translation.
        EXPECT_EQ(fresh->price_label()->text(), c.fresh_price) << c.locale;
        EXPECT_EQ(giants->price_label()->text(), c.giants_price) << c.locale;
        EXPECT_EQ(beach->name_label()->displayed_text(), c.gravel) << c.locale;
    }
}

TEST_F(ShopTest, LongPackNamesShrinkOntoTheRibbon) {
    PackShopElem* fresh = pack(PackSet::FRESHWATER_FRIENDS);
    PackShopElem* giants = pack(PackSet::GIANT);
    gf::TranslationServer::get().set_locale("pl_PL");  // "Słodkowodni przyjaciele"
    step();
    gf::Label* name = fresh->name_label();
    // Measures the translated name in the label's current style, so the width includes any
    // reduction of the font size.
    EXPECT_LE(gf::measure_text(name->displayed_text(), name->text_style()).x, name->size().x);
    // The shorter name keeps a larger font, which shows that shrinking is worked out for each
    // label and not for all packs together.
    EXPECT_LT(name->font_size(), giants->name_label()->font_size());
}

TEST_F(ShopTest, RecordsNameTheItemAndItsState) {
    game::PebbleElem* moss = pebble("Mossy Rocks");
    globals->ledger().money = moss->cost();
    moss->purchase();
    // An ordered_json keeps its keys in the order they were written, so the comparison below
    // checks the order of the fields as well as their names.
    nlohmann::ordered_json r = moss->save();
    std::vector<std::string> keys;
    for (auto it = r.begin(); it != r.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"filename", "parent", "path", "unlocked"}));
    EXPECT_EQ(r["filename"], "res://UI/Pebble_Elem.prefab");
    // The saved path has to lead back to this very node, because a load finds the item again
    // through the tree.
    EXPECT_EQ(tree->resolve(r["path"].get<std::string>()), moss);
    EXPECT_EQ(tree->resolve(r["parent"].get<std::string>()), moss->parent());
    EXPECT_EQ(r["unlocked"], true);
    // The loader puts the state back by name, through the setter.
    EXPECT_TRUE(moss->set("unlocked", false));
    EXPECT_EQ(moss->buy_button()->text(), "Buy");
    EXPECT_TRUE(moss->price_panel()->visible());
    EXPECT_EQ(light("Bright White")->save()["filename"], "res://UI/Light_Elem.prefab");
}

// --- The list of lights and gravels ---

TEST(ShopCatalogue, ThePackagedListIsWhatTheShopNeeds) {
    // These tests run without the shop fixture, so the resource root has to be set before the list
    // can be read.
    gf::set_res_root(GF_TEST_RES_DIR);
    ShopCatalogue c = ShopCatalogueFile::load();
    // The sizes are asserted, not just expected, because front() on an empty list would be
    // undefined.
    ASSERT_EQ(c.lights.size(), 8u);
    ASSERT_EQ(c.gravels.size(), 8u);
    EXPECT_EQ(c.lights.front().name, "Bright White");
    EXPECT_EQ(c.lights.front().cost, 0);
    EXPECT_EQ(c.gravels.front().name, "Ocean Floor");
    EXPECT_EQ(c.gravels.front().cost, 0);
    // One rainbow light, the dearest of all; every other item has a price of its own.
    int rainbows = 0;
    game::Money dearest = 0;
    for (const auto& l : c.lights) {
        // The bool adds 0 or 1, so the sum is the number of rainbow lights.
        rainbows += l.rainbow;
        dearest = std::max(dearest, l.cost);
    }
    EXPECT_EQ(rainbows, 1);
    for (const auto& l : c.lights) {
        if (l.rainbow) {
            EXPECT_EQ(l.cost, dearest);
        }
    }
    for (const auto& g : c.gravels) EXPECT_LT(g.cost, dearest) << g.name;
    // Starts at 1 because entry 0 is the free default checked above. A second item at price 0
    // would fail here.
    for (size_t i = 1; i < c.lights.size(); ++i) EXPECT_GT(c.lights[i].cost, 0) << c.lights[i].name;
    for (size_t i = 1; i < c.gravels.size(); ++i) EXPECT_GT(c.gravels[i].cost, 0) << c.gravels[i].name;
    // Pictures for every gravel, names in every language.
    for (const auto& g : c.gravels) {
        EXPECT_TRUE(gf::res_exists("Sprites/Pebble_Thumbnails/" + g.name + ".png")) << g.name;
        EXPECT_TRUE(gf::res_exists("Sprites/Backgrounds/" + g.name + ".png")) << g.name;
    }
    auto& ts = gf::TranslationServer::get();
    for (const std::string& loc : gf::supported_locales()) {
        // The English names serve as the translation keys themselves, so English is not asked for
        // entries of its own.
        if (loc == "en") continue;
        ts.set_locale(loc);
        for (const auto& l : c.lights) EXPECT_TRUE(ts.has_translation(l.name)) << loc << " " << l.name;
        for (const auto& g : c.gravels) EXPECT_TRUE(ts.has_translation(g.name)) << loc << " " << g.name;
    }
    // The translation server is shared by the whole process and there is no fixture teardown here,
    // so the language must be put back by hand for later tests.
    ts.set_locale("en");
    EXPECT_EQ(set_numbers(c.pack_rows), (std::vector<std::vector<int>>{{0, 1, 2, 3, 4}}));
}

TEST(ShopCatalogue, FaultyEntriesAreLeftOutAndTheDefaultsKept) {
    struct Case { const char* what; const char* text; std::vector<std::string> lights, gravels; std::vector<std::vector<int>> rows; };
    // Text that does not parse yields the full row of five packs, but a parsed list without usable
    // packs yields only set 0. Set 0 is also moved to the front of the first row: [2,3],[1,0,4]
    // becomes [0,2,3],[1,4]. Repeated, negative and unknown sets are dropped, so [0,1,1,9,-2]
    // becomes [0,1]. Cut to 32 bits, 4294967297 would turn into set 1, so the range has to be
    // checked before narrowing. The highest price accepted is 9000000000000000.
    const Case cases[] = {
        {"not JSON", "{lights: [", {"Bright White"}, {"Ocean Floor"}, {{0, 1, 2, 3, 4}}},
        {"defaults missing", R"({"lights":[{"name":"Red","cost":5}],"gravels":[{"name":"Lava Rock","cost":9}],"pack_rows":[[0]]})",
         {"Bright White", "Red"}, {"Ocean Floor", "Lava Rock"}, {{0}}},
        {"bad entries", R"({"lights":[{"cost":5},{"name":"A","cost":-1},{"name":"B","cost":"x"},{"name":"C"},{"name":"C","cost":3}],
                           "gravels":[7],"pack_rows":[[0,1,1,9,-2]]})",
         {"Bright White", "C"}, {"Ocean Floor"}, {{0, 1}}},
        {"freshwater friends not first", R"({"pack_rows":[[2,3],[1,0,4]]})", {"Bright White"}, {"Ocean Floor"}, {{0, 2, 3}, {1, 4}}},
        {"no packs", R"({"pack_rows":[]})", {"Bright White"}, {"Ocean Floor"}, {{0}}},
        // Prices no money can pay, and a number beyond 64 bits that must not wrap to a negative price.
        {"prices beyond any money", R"({"lights":[{"name":"A","cost":1e300},{"name":"B","cost":18446744073709551615},
                                     {"name":"C","cost":9000000000000001},{"name":"D","cost":9000000000000000}]})",
         {"Bright White", "D"}, {"Ocean Floor"}, {{0}}},
        {"sets beyond 32 bits", R"({"pack_rows":[[0,4294967296,4294967297,18446744073709551615]]})", {"Bright White"},
         {"Ocean Floor"}, {{0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopCatalogue cat = ShopCatalogueFile::parse(c.text);
        std::vector<std::string> lights, gravels;
        // Names alone are compared, which is enough to show which entries survived and in what
        // order.
        for (const auto& l : cat.lights) lights.push_back(l.name);
        for (const auto& g : cat.gravels) gravels.push_back(g.name);
        EXPECT_EQ(lights, c.lights);
        EXPECT_EQ(gravels, c.gravels);
        EXPECT_EQ(set_numbers(cat.pack_rows), c.rows);
    }
}

TEST(ShopCatalogue, LightsTakeColourEnergyAndTheRainbowMark) {
    ShopCatalogue c = ShopCatalogueFile::parse(
        R"({"lights":[{"name":"Bright White","cost":0},{"name":"Sea","color":"80c0ff","energy":0.5,"cost":100,"rainbow":true}]})");
    ASSERT_EQ(c.lights.size(), 2u);
    // The first entry has no rainbow key, so this also covers the default for a missing value.
    EXPECT_FALSE(c.lights[0].rainbow);
    EXPECT_EQ(c.lights[1].color, gf::Color::from_hex("80c0ff"));
    EXPECT_DOUBLE_EQ(c.lights[1].energy, 0.5);
    EXPECT_EQ(c.lights[1].cost, 100);
    EXPECT_TRUE(c.lights[1].rainbow);
}

TEST(ShopCatalogue, LightValuesOfTheWrongKindKeepTheirDefaults) {
    std::vector<std::string> lines;
    // The sink writes into the local vector, so the previous one is kept and restored right after
    // parsing. Otherwise a later log line would reach a vector that no longer exists.
    auto old = gf::set_log_sink([&](const std::string& l) { lines.push_back(l); });
    ShopCatalogue c = ShopCatalogueFile::parse(R"({"lights":[{"name":"Bright White","cost":0},
        {"name":"A","cost":1,"rainbow":"yes","energy":-2},{"name":"B","cost":1,"rainbow":1,"energy":1e300}]})");
    gf::set_log_sink(old);
    ASSERT_EQ(c.lights.size(), 3u);
    // Entry 0 is the plain default. A and B must survive with their bad values replaced: neither
    // "yes" nor the number 1 counts as true, and energies of -2 and 1e300 both fall back to 1.0.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_FALSE(c.lights[i].rainbow) << c.lights[i].name;
        EXPECT_DOUBLE_EQ(c.lights[i].energy, 1.0) << c.lights[i].name;
    }
    // Two faulty values in each of two lights make four lines, so every replaced value is reported
    // separately.
    EXPECT_EQ(lines.size(), 4u);
    // Searching with rfind from position 0 can match only at the start, so this tests the prefix.
    for (const auto& l : lines) EXPECT_EQ(l.rfind("Shop items: \"", 0), 0u) << l;
}

}  // namespace
