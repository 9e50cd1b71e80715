// The tank selector's rules in its modes, the tank labels, and the switch of the main screen.
#include "app/Main.h"
#include "interface/bar/TankCapacityLabel.h"
#include "interface/bar/TankIDLabel.h"
#include "interface/bar/TankSelector.h"
#include "engine/ui/Button.h"
#include "test_tank_ui_fixture.h"

using game::TankSelector;
using tank_ui_test::TankUiTest;

namespace {

// Which of the six buttons are shown, and which shown ones are disabled, as "0-2-3".
std::string shown(const TankSelector& s) {
    std::string out;
    for (int id = 0; id < 6; ++id)
        if (s.button(id)->visible()) out += (out.empty() ? "" : "-") + std::to_string(id);
    return out;
}
std::string disabled(const TankSelector& s) {
    std::string out;
    for (int id = 0; id < 6; ++id)
        if (s.button(id)->visible() && s.button(id)->disabled()) out += (out.empty() ? "" : "-") + std::to_string(id);
    return out;
}

TEST_F(TankUiTest, SelectorRulesByModeAndRule) {
    // Tanks 0, 3 (full: 60 of 60), 4 and 5 bought; 1 and 2 never; shown: 4.
    store_tank(0, 60, 2);
    store_tank(3, 60, 60);
    store_tank(4, 80, 5, 3);
    store_tank(5, 100, 99, 1);
    tank->change_tank(4);
    step();
    ASSERT_EQ(tank->tank_id(), 4);
    ASSERT_EQ(tank->water_type, game::WaterType::SALTWATER);

    struct Case {
        const char* what;
        bool all_water;
        TankSelector::Rules rules;
        const char* shown;
        const char* disabled;
    } cases[] = {
        {"fish, same water: tanks of the other water, the one on show and unbought ones hidden; full disabled",
         false, TankSelector::Rules::FISH, "3-5", "3"},
        {"fish rules, all water: every other bought tank, none disabled", true, TankSelector::Rules::FISH, "0-3-5", ""},
        {"decoration rules: every other bought tank; full of decorations disabled", true,
         TankSelector::Rules::DECORATION, "0-3-5", ""},
    };
    for (const Case& c : cases) {
        auto* s = main_ui()->add_child(std::make_unique<TankSelector>(c.all_water));
        s->water_type = game::WaterType::SALTWATER;
        if (c.rules == TankSelector::Rules::FISH) s->popup();
        else {
            s->show();
            s->set_buttons_disabled_dec();
        }
        EXPECT_TRUE(s->visible()) << c.what;
        EXPECT_EQ(shown(*s), c.shown) << c.what;
        EXPECT_EQ(disabled(*s), c.disabled) << c.what;
        s->queue_free();
    }
    // Three decorations in tank 4 (the one on show) do not count; put three into tank 0.
    store_tank(0, 60, 2, 3);
    auto* dec = main_ui()->add_child(std::make_unique<TankSelector>(true));
    dec->set_buttons_disabled_dec();
    EXPECT_EQ(disabled(*dec), "0");
}

TEST_F(TankUiTest, SelectorTextsFollowTheModeAndTheLanguage) {
    TankSelector same(false), all(true);
    EXPECT_EQ(same.button(4)->text(), "Tank 2");
    EXPECT_EQ(all.button(0)->text(), "Freshwater 1");
    EXPECT_EQ(all.button(5)->text(), "Saltwater 3");
    auto* s = main_ui()->add_child(std::make_unique<TankSelector>(true));
    gf::TranslationServer::get().set_locale("de_DE");
    EXPECT_EQ(s->button(3)->text(), gf::tr("Saltwater") + " 1");
    EXPECT_NE(s->button(3)->text(), "Saltwater 1");
    gf::TranslationServer::get().set_locale("en");
    EXPECT_EQ(s->button(3)->text(), "Saltwater 1");
}

TEST_F(TankUiTest, PickTankHandsTheIdOverOnceAndHides) {
    store_tank(0, 60);
    store_tank(2, 60);
    auto* s = main_ui()->add_child(std::make_unique<TankSelector>(true));
    int picked = -1, calls = 0, announced = 0;
    s->tank_selected.connect(nullptr, "count", [&](int) { ++announced; });
    s->pick_tank(TankSelector::Rules::DECORATION, [&](int id) {
        picked = id;
        ++calls;
    });
    EXPECT_TRUE(s->visible());
    EXPECT_EQ(shown(*s), "2");
    s->button(2)->click();
    EXPECT_EQ(picked, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s->visible());
    EXPECT_EQ(announced, 0);
    // Without a pick waiting, a press is announced.
    s->show();
    s->button(2)->click();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(announced, 1);
}

TEST_F(TankUiTest, TankLabelsAndTheSwitchOfTheMainScreen) {
    for (int i = 0; i < 12; ++i) add("Goldfish");
    step();
    EXPECT_EQ(game::TankCapacityLabel::text_for(*tank), "Tank Capacity: 12/60 ");
    auto* id_label = dynamic_cast<game::TankIDLabel*>(main_ui()->find_child("TankIDLabel"));
    auto* cap_label = dynamic_cast<game::TankCapacityLabel*>(main_ui()->find_child("TankCapacityLabel"));
    ASSERT_TRUE(id_label && cap_label);
    EXPECT_EQ(id_label->text(), "Freshwater Tank 1");
    EXPECT_EQ(cap_label->text(), "Tank Capacity: 12/60 ");

    // With a second tank the change-tank button opens the switch, which changes the tank.
    store_tank(3, 60, 1);
    game::Main* m = game::Main::instance();
    TankSelector* sw = m->tank_swap_selector();
    ASSERT_TRUE(sw);
    m->tank_swap_button()->click();
    EXPECT_FALSE(m->tank_swap_button()->visible());
    EXPECT_TRUE(sw->visible());
    EXPECT_EQ(shown(*sw), "3");
    sw->button(3)->click();
    step(2);  // the fish of tank 0 leave at the end of the first frame
    EXPECT_EQ(tank->tank_id(), 3);
    EXPECT_FALSE(sw->visible());
    EXPECT_TRUE(m->tank_swap_button()->visible());
    EXPECT_EQ(id_label->text(), "Saltwater Tank 1");
    EXPECT_EQ(cap_label->text(), "Tank Capacity: 1/60 ");
}

}  // namespace

namespace {
// The fish rules take fullness from the stored copies: 59 of 60 is room, 60 of 60 is full,
// and a fish moved into the copy counts at once.
TEST_F(TankUiTest, FullTanksComeFromTheStoredCopies) {
    store_tank(1, 60, 59);
    store_tank(2, 60, 60);
    auto* s = main_ui()->add_child(std::make_unique<TankSelector>(false));
    s->popup();
    EXPECT_EQ(shown(*s), "1-2");
    EXPECT_EQ(disabled(*s), "2");
    game::SaveLoadHandler::instance()->swap_fish(add("Goldfish"), 1);
    s->set_buttons_disabled();
    EXPECT_EQ(disabled(*s), "1-2");
}
}  // namespace
