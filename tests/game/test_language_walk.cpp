// The main screens after switching languages back and forth: every text the catalogue
// translates is shown in the language on show, none left in English (nor in the one before).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "interface/inspector/FishHighlight.h"
#include "interface/packs/FishCard.h"
#include "interface/packs/PackHolder.h"
#include "world/Tank.h"
#include "interface/popups/CustomPopup.h"
#include "state/Globals.h"
#include "state/PlayerStats.h"
#include "test_popups_fixture.h"
#include "world/Fish.h"
#include "world/MoneyEffect.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Label.h"

namespace {

// The catalogue's entries (key, translation) of one locale, read from its source file.
std::map<std::string, std::string> catalogue_entries(const std::string& locale) {
    std::ifstream in(std::string(GF_PO_DIR) + "/" + locale + ".po");
    std::map<std::string, std::string> out;
    std::string line, id;
    auto quoted = [](const std::string& l) {
        const size_t a = l.find('"'), b = l.rfind('"');
        return a == std::string::npos || b <= a ? std::string() : l.substr(a + 1, b - a - 1);
    };
    while (std::getline(in, line)) {
        if (line.rfind("msgid ", 0) == 0) id = quoted(line);
        else if (line.rfind("msgstr ", 0) == 0 && !id.empty()) {
            const std::string str = quoted(line);
            if (!str.empty() && str != id) out[id] = str;
            id.clear();
        }
    }
    return out;
}

// A pattern for a key's English text as code builds it: the key alone, or followed by a number
// or a colon ("Saltwater 1", "Tank Capacity: 3/10"); "{n}" and "%s" stand for a number or a word,
// "$x.yz" for an amount of money.
std::regex english_pattern(const std::string& key) {
    std::string p;
    for (size_t i = 0; i < key.size(); ++i) {
        if (key.compare(i, 3, "{n}") == 0) { p += "[0-9]+"; i += 2; continue; }
        if (key.compare(i, 2, "%s") == 0) { p += ".+"; i += 1; continue; }
        if (key.compare(i, 5, "$x.yz") == 0) { p += ".+"; i += 4; continue; }
        if (std::string("\\^$.|?*+()[]{}").find(key[i]) != std::string::npos) p += '\\';
        p += key[i];
    }
    return std::regex("^" + p + "(:? [0-9].*|: .*)?$");
}

class LanguageWalkTest : public GameSceneTest {
protected:
    // Every text shown by a label, a button or a tab anywhere in the scene, with its node's path.
    std::vector<std::pair<std::string, std::string>> shown_texts() const {
        std::vector<std::pair<std::string, std::string>> out;
        std::function<void(gf::Node*)> walk = [&](gf::Node* n) {
            if (n->is_queued_for_deletion()) return;
            if (auto* l = dynamic_cast<gf::Label*>(n)) out.push_back({n->path(), l->displayed_text()});
            else if (auto* b = dynamic_cast<gf::Button*>(n)) out.push_back({n->path(), b->displayed_text()});
            else if (auto* t = dynamic_cast<gf::TabContainer*>(n))
                for (int i = 0; i < t->tab_count(); ++i) out.push_back({n->path() + "#" + std::to_string(i), t->shown_title(i)});
            for (auto& c : n->children()) walk(c.get());
        };
        walk(tree.root());
        return out;
    }
};

TEST_F(LanguageWalkTest, EveryScreenShowsTheLanguageChosenLast) {
    // Something on every screen: a fish (tank menu row, inspector, floating experience), a card,
    // an open popup and the new-fish announcement, the collection with a seen fish.
    game::Globals* g = game::Globals::instance();
    ASSERT_NE(g, nullptr);
    game::Fish* fish = g->add_fish_from_game("Goldfish", game::FishColor::COMMON, game::Rarity(0), game::PackSet(0));
    ASSERT_NE(fish, nullptr);
    frame(2);
    ASSERT_NE(main->fish_highlight(), nullptr);
    main->fish_highlight()->set_fish(fish);
    auto* holder = dynamic_cast<game::PackHolder*>(game::Tank::instance()->pack_holder());
    ASSERT_NE(holder, nullptr);
    game::PackDraw::Card card;
    card.fish = "Goldfish";
    holder->deal_card(card);
    main->_on_tank_menu_button_pressed();
    frame(30);
    fish->eat();  // "+{n}xp" floats above it
    if (auto* popup = dynamic_cast<game::CustomPopup*>(tree.resolve("//Custom_Popup"))) popup->show_offline_income(123456, true);
    game::PlayerStats::instance()->unlock_fish_and_check_novelty("Goldfish", game::FishColor::COMMON);
    frame(30);

    auto floating = [&] {
        for (auto& c : fish->children())
            if (auto* fx = dynamic_cast<game::MoneyEffect*>(c.get())) return fx->text();
        return std::string();
    };
    // The floating experience, which only this walk's patterns would otherwise catch.
    const std::map<std::string, std::string> xp_shown = {
        {"de_DE", " EP"}, {"ja_JP", " 経験値"}, {"en", "xp"}};
    for (const char* locale : {"de_DE", "ja_JP", "en", "de_DE"}) {
        ASSERT_TRUE(gf::TranslationServer::get().set_locale(locale));
        frame(2);
        EXPECT_NE(floating().find(xp_shown.at(locale)), std::string::npos) << locale << ": " << floating();
        if (std::string(locale) == "en") continue;
        const auto entries = catalogue_entries(locale);
        ASSERT_GT(entries.size(), 100u) << locale;
        std::vector<std::pair<std::string, std::regex>> english;
        for (const auto& [key, text] : entries)
            if (key.size() > 1) english.push_back({key, english_pattern(key)});
        int checked = 0;
        for (const auto& [path, text] : shown_texts()) {
            if (text.empty()) continue;
            ++checked;
            for (const auto& [key, pattern] : english)
                EXPECT_FALSE(std::regex_match(text, pattern)) << locale << ": " << path << " shows \"" << text
                                                               << "\", English for \"" << key << "\"";
        }
        EXPECT_GT(checked, 200) << locale;
    }
}

}  // namespace
