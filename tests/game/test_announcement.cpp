// The new-fish announcement: one fish at a time in the order raised, its name with the tint,
// its catalogue rarity in colour, the rainbow effect, and no announcements while the save loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/CustomPopup.h"
#include "UI/NewFishPopup.h"
#include "UI/Popups.h"
#include "core/Helpers.h"
#include "core/PlayerStats.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureRect.h"
#include "test_popups_fixture.h"

using game::Globals;
using game::NewFishPopup;

namespace {

class AnnouncementTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        stats = game::PlayerStats::instance();
        ann = game::Popups::announcement();
        ASSERT_NE(ann, nullptr);
        for (gf::AnimationPlayer* p : {ann->fish_animation(), ann->panel_animation()})
            p->animation_started.connect(nullptr, "log", [this, p](const std::string& a) {
                played.push_back((p == ann->panel_animation() ? "panel " : "fish ") + a);
            });
    }
    void listen() { seconds(NewFishPopup::START_SECONDS); }
    void raise(const std::string& fish, Globals::FishColor tint) { stats->unlock_fish_and_check_novelty(fish, tint); }

    game::PlayerStats* stats = nullptr;
    NewFishPopup* ann = nullptr;
    std::vector<std::string> played;
};

TEST_F(AnnouncementTest, FishRaisedWhileTheSaveLoadsAreNotAnnounced) {
    raise("Goldfish", Globals::COMMON);  // the loader registers the fish the player owns
    EXPECT_FALSE(ann->visible());
    listen();
    EXPECT_FALSE(ann->visible());
    raise("Goldfish", Globals::COMMON);  // not new: nothing
    EXPECT_FALSE(ann->visible());
    raise("Goldfish", Globals::GOLD);
    EXPECT_TRUE(ann->visible());
}

TEST_F(AnnouncementTest, ThreeFishShowOneAtATimeInTheirOrder) {
    listen();
    raise("Goldfish", Globals::COMMON);
    raise("Neon Tetra", Globals::PAINTED);
    raise("Oranda", Globals::GOLD);
    frame();  // laid out
    EXPECT_EQ(ann->shown_fish(), "Goldfish");
    EXPECT_EQ(ann->fish_queue.size(), 2u);
    EXPECT_EQ(played, (std::vector<std::string>{"panel Open", "fish Open"}));
    EXPECT_TRUE(ann->sound()->is_playing());
    const std::vector<std::string> order = {"Neon Tetra", "Oranda"};
    for (const std::string& next : order) {
        played.clear();
        click(middle(ann->accept_button()));
        EXPECT_EQ(ann->shown_fish(), next);
        EXPECT_EQ(played, (std::vector<std::string>{"fish Open", "panel Next"}));
    }
    // A left press anywhere on the panel accepts as well; the last accept hides it, queue empty.
    click(middle(ann->name_label()));
    EXPECT_FALSE(ann->visible());
    EXPECT_TRUE(ann->fish_queue.empty());
    // Shown again later, it opens afresh.
    played.clear();
    raise("Zebra Danio", Globals::COMMON);
    EXPECT_EQ(played, (std::vector<std::string>{"panel Open", "fish Open"}));
}

TEST_F(AnnouncementTest, NameTintRarityAndRainbowEffect) {
    listen();
    const struct {
        const char* fish;
        Globals::FishColor tint;
        const char* name;
        const char* rarity;
        gf::Color colour;
        bool rainbow;
    } cases[] = {
        {"Goldfish", Globals::COMMON, "Goldfish", "Common", {1, 1, 1, 1}, false},
        {"Oranda", Globals::VOID, "Rainbow Oranda", "Mythic", Globals::mythic_text_color, true},
        {"Goldfish", Globals::GOLD, "Golden Goldfish", "Common", {1, 1, 1, 1}, false},
        {"Oranda", Globals::PAINTED, "Painted Oranda", "Mythic", Globals::mythic_text_color, false},
    };
    for (const auto& c : cases) raise(c.fish, c.tint);
    for (const auto& c : cases) {
        EXPECT_EQ(ann->name_label()->text(), c.name);
        EXPECT_EQ(ann->rarity_label()->displayed_text(), c.rarity);
        EXPECT_EQ(ann->rarity_label()->get_theme_color("font_color"), c.colour) << c.fish;
        EXPECT_EQ(ann->picture()->material().flag("Voidfish"), c.rainbow) << c.name;
        EXPECT_EQ(ann->picture()->texture(), game::Helpers::get_fish_texture(c.fish, c.tint));
        ann->accept();
    }
    EXPECT_FALSE(ann->visible());
}

TEST_F(AnnouncementTest, TheNameFollowsTheLanguageTintFirst) {
    listen();
    raise("Oranda", Globals::GOLD);
    gf::TranslationServer::get().set_locale("fr");
    EXPECT_EQ(ann->name_label()->text(), gf::tr("Golden") + " " + gf::tr("Oranda"));
    EXPECT_EQ(ann->rarity_label()->displayed_text(), "Mythique");
    EXPECT_EQ(ann->accept_button()->displayed_text(), "Génial\u00a0!");
}

TEST_F(AnnouncementTest, AMessageShownWithItStaysOnTopAndTakesTheClicksFirst) {
    listen();
    raise("Goldfish", Globals::GOLD);
    raise("Oranda", Globals::COMMON);
    game::CustomPopup* tutorial = game::Popups::tutorial_popup();
    tutorial->popup_oneline(true, "Quest complete!");
    frame();
    // The click meant for the announcement lands on the message over it.
    click(middle(ann->accept_button()));
    EXPECT_FALSE(tutorial->is_screen_open());
    EXPECT_EQ(ann->shown_fish(), "Goldfish");
    click(middle(ann->accept_button()));
    EXPECT_EQ(ann->shown_fish(), "Oranda");
}

TEST_F(AnnouncementTest, ItLeavesTheRestOfTheGameUsable) {
    listen();
    raise("Goldfish", Globals::GOLD);
    click(middle(main->shop_button()));
    EXPECT_TRUE(main->screens().is_open(game::ScreenSlot::SHOP));
    EXPECT_TRUE(ann->visible());
    EXPECT_EQ(main->screens().top_popup(), nullptr);
}

}  // namespace
