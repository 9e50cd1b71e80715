// The new-fish announcement: one fish at a time in the order raised, its name with the tint,
// its catalogue rarity in colour, the rainbow effect, and no announcements while the save loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/popups/CustomPopup.h"
#include "interface/popups/NewFishPopup.h"
#include "interface/popups/Popups.h"
#include "state/Globals.h"
#include "state/Helpers.h"
#include "state/PlayerStats.h"
#include "state/RarityColors.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureRect.h"
#include "test_popups_fixture.h"

using game::RarityColors;
using game::FishColor;
using game::PackSet;
using game::WaterType;
using game::NewFishPopup;

namespace {

// Unlocks fish through the player stats and checks what the new-fish popup makes of them, from the
// first unlock to the last accept. The popup shows an unlocked fish at once or queues it behind
// the one on display. Tests call listen() before they expect anything to appear, since unlocks
// during the popup's start delay are not shown. Both of the popup's animation players write to one
// list, so a test can compare which animation started first.
class AnnouncementTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        stats = game::PlayerStats::instance();
        ann = game::Popups::announcement();
        ASSERT_NE(ann, nullptr);
        // The prefix tells the two players apart, since both have an animation called "Open". The
        // list keeps growing until a test clears it.
        for (gf::AnimationPlayer* p : {ann->fish_animation(), ann->panel_animation()})
            p->animation_started.connect(nullptr, "log", [this, p](const std::string& a) {
                played.push_back((p == ann->panel_animation() ? "panel " : "fish ") + a);
            });
    }
    void listen() { seconds(NewFishPopup::START_SECONDS); }
    void raise(const std::string& fish, FishColor tint) { stats->unlock_fish_and_check_novelty(fish, tint); }

    game::PlayerStats* stats = nullptr;
    NewFishPopup* ann = nullptr;
    std::vector<std::string> played;
};

// Novelty is counted per fish and tint. A plain Goldfish unlocked during the delay is remembered
// without being shown, so raising it again later shows nothing, while the gold one is new and
// does.
TEST_F(AnnouncementTest, FishRaisedWhileTheSaveLoadsAreNotAnnounced) {
    raise("Goldfish", FishColor::COMMON);  // the loader registers the fish the player owns
    EXPECT_FALSE(ann->visible());
    listen();
    EXPECT_FALSE(ann->visible());
    raise("Goldfish", FishColor::COMMON);  // not new: nothing
    EXPECT_FALSE(ann->visible());
    raise("Goldfish", FishColor::GOLD);
    EXPECT_TRUE(ann->visible());
}

TEST_F(AnnouncementTest, ThreeFishShowOneAtATimeInTheirOrder) {
    listen();
    raise("Goldfish", FishColor::COMMON);
    raise("Neon Tetra", FishColor::PAINTED);
    raise("Oranda", FishColor::GOLD);
    frame();  // laid out
    EXPECT_EQ(ann->shown_fish(), "Goldfish");
    // Three were raised and the one on display has left the queue, so 3 - 1 = 2 wait.
    EXPECT_EQ(ann->fish_queue.size(), 2u);
    EXPECT_EQ(played, (std::vector<std::string>{"panel Open", "fish Open"}));
    EXPECT_TRUE(ann->sound()->is_playing());
    const std::vector<std::string> order = {"Neon Tetra", "Oranda"};
    for (const std::string& next : order) {
        // Cleared before each click so that the comparison below holds only the animations of that
        // one accept. While fish are waiting the panel plays "Next" rather than "Open", and it
        // starts after the picture's animation instead of before it.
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
    raise("Zebra Danio", FishColor::COMMON);
    EXPECT_EQ(played, (std::vector<std::string>{"panel Open", "fish Open"}));
}

TEST_F(AnnouncementTest, NameTintRarityAndRainbowEffect) {
    listen();
    const struct {
        const char* fish;
        FishColor tint;
        const char* name;
        const char* rarity;
        gf::Color colour;
        bool rainbow;
    } cases[] = {
        {"Goldfish", FishColor::COMMON, "Goldfish", "Common", {1, 1, 1, 1}, false},
        {"Oranda", FishColor::VOID, "Rainbow Oranda", "Mythic", RarityColors::mythic, true},
        {"Goldfish", FishColor::GOLD, "Golden Goldfish", "Common", {1, 1, 1, 1}, false},
        {"Oranda", FishColor::PAINTED, "Painted Oranda", "Mythic", RarityColors::mythic, false},
    };
    // All four are raised first, so the table order is also the queue order, and each accept() at
    // the end of the loop below brings up the next row.
    for (const auto& c : cases) raise(c.fish, c.tint);
    for (const auto& c : cases) {
        EXPECT_EQ(ann->name_label()->text(), c.name);
        EXPECT_EQ(ann->rarity_label()->displayed_text(), c.rarity);
        EXPECT_EQ(ann->rarity_label()->get_theme_color("font_color"), c.colour) << c.fish;
        // The gold row follows the VOID row, so this also shows that the flag is cleared again for
        // the next fish.
        EXPECT_EQ(ann->picture()->material().flag("Voidfish"), c.rainbow) << c.name;
        EXPECT_EQ(ann->picture()->texture(), game::Helpers::get_fish_texture(c.fish, c.tint));
        ann->accept();
    }
    EXPECT_FALSE(ann->visible());
}

TEST_F(AnnouncementTest, TheNameFollowsTheLanguageTintFirst) {
    listen();
    raise("Oranda", FishColor::GOLD);
    // The language changes while the fish is on display, so the labels have to be rewritten in
    // place with no new unlock.
    gf::TranslationServer::get().set_locale("fr");
    EXPECT_EQ(ann->name_label()->text(), gf::tr("Golden") + " " + gf::tr("Oranda"));
    EXPECT_EQ(ann->rarity_label()->displayed_text(), "Mythique");
    EXPECT_EQ(ann->accept_button()->displayed_text(), "Génial\u00a0!");
}

TEST_F(AnnouncementTest, AMessageShownWithItStaysOnTopAndTakesTheClicksFirst) {
    listen();
    raise("Goldfish", FishColor::GOLD);
    raise("Oranda", FishColor::COMMON);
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
    raise("Goldfish", FishColor::GOLD);
    // The click has to reach the shop button although the popup is showing. The popup is not
    // counted among the screens' own popups either, so top_popup() stays null.
    click(middle(main->shop_button()));
    EXPECT_TRUE(main->screens().is_open(game::ScreenSlot::SHOP));
    EXPECT_TRUE(ann->visible());
    EXPECT_EQ(main->screens().top_popup(), nullptr);
}

}  // namespace
