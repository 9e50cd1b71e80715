// The collection screen: the grid of stickers from the catalogue, the four views, question
// mark / silhouette / full picture, the hover text, the registry's signals while open and
// closed, the edge cut, the backdrop, the reset and the bar's button.
#include "interface/collection/Collection.h"
#include "interface/collection/FishCollectionSticker.h"
#include "state/FishCosts.h"
#include "state/Helpers.h"
#include "engine/audio/AudioServer.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/ui/TextureRect.h"
#include "test_shop_fixture.h"

using game::Collection;
using game::FishCollectionSticker;
using game::Globals;
using game::FishColor;
using game::PackSet;
using game::WaterType;
using shop_test::ShopTest;

namespace {

// Runs the collection screen inside the game scene that the shop tests set up, changing the player
// stats and reading the result off the stickers. When the stats learn that a fish was seen or
// unlocked, its sticker is redrawn for the view in use, and show_view() switches the whole grid to
// another tint. The stickers exist whether the screen is open or closed, so several tests never
// open it. Those that need positions, the pointer or per-frame work open it first and let frames
// pass before reading.
class CollectionTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        collection = Collection::instance();
        ASSERT_NE(collection, nullptr);
    }
    // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns one. A null is reported with the fish's name and still handed back.
    FishCollectionSticker* sticker(const std::string& fish) const {
        FishCollectionSticker* s = collection->sticker(fish);
        EXPECT_NE(s, nullptr) << fish;
        return s;
    }
    static std::string picture(const FishCollectionSticker* s) { return s->fish_picture()->texture_path(); }
    // A parameter that holds no boolean counts as false.
    static bool param(const gf::TextureRect* p, const std::string& name) {
        gf::json v = p->get_shader_param(name);
        return v.is_boolean() && v.get<bool>();
    }
    static double number(const gf::TextureRect* p, const std::string& name) {
        return p->get_shader_param(name).get<double>();
    }
    void open_collection() {
        collection->enter();
        seconds(0.4);
    }
    // Brings a sticker into view (the list scrolls sideways) and moves the pointer onto it.
    void hover(FishCollectionSticker* s) {
        // The order matters: the scroll moves the sticker, so its rectangle is read only after the
        // frames that follow, and the pointer goes to the centre of where it ended up.
        collection->scroll()->ensure_control_visible(s);
        step(2);
        gf::Rect2 r = s->global_rect();
        mouse_motion(r.pos + r.size * 0.5);
        step();
    }

    Collection* collection = nullptr;
};

TEST_F(CollectionTest, TheGridHoldsEveryFishOfTheCatalogueInItsOrder) {
    const auto& order = game::FishCosts::instance()->fish_in_file_order();
    ASSERT_EQ(collection->stickers().size(), 130u);
    ASSERT_EQ(order.size(), 130u);
    EXPECT_EQ(collection->grid()->columns(), Collection::COLUMNS);
    for (size_t i = 0; i < order.size(); ++i) {
        const FishCollectionSticker* s = collection->stickers()[i];
        EXPECT_EQ(s->f(), order[i]);
        EXPECT_EQ(s->r(), game::FishCosts::instance()->get_rarity(order[i]));
        EXPECT_EQ(s->c(), FishColor::COMMON);
        EXPECT_EQ(s->parent(), collection->grid());
    }
    // Starts closed, hidden and in the plain view.
    EXPECT_FALSE(collection->open);
    EXPECT_FALSE(collection->visible());
    EXPECT_TRUE(collection->tint_button(FishColor::COMMON)->button_pressed());
    EXPECT_FALSE(collection->tint_button(FishColor::GOLD)->visible());
    EXPECT_FALSE(collection->tint_button(FishColor::VOID)->visible());
}

// Three stages are compared across the four tints. The name appears once a fish has been raised,
// here in the plain tint alone, and then stays in every view. The silhouette is judged per tint,
// so a Goldfish raised plain is still a silhouette in the other three.
TEST_F(CollectionTest, WhatAStickerShowsInEachView) {
    // Never seen; seen on a card only; raised plain.
    stats->new_fish_seen("Neon Tetra");
    stats->new_fish_seen("Goldfish");
    stats->unlock_fish_and_check_novelty("Goldfish", FishColor::COMMON);
    FishCollectionSticker* unseen = sticker("Zebra Danio");
    FishCollectionSticker* seen = sticker("Neon Tetra");
    FishCollectionSticker* raised = sticker("Goldfish");
    for (int c = 0; c < 4; ++c) {
        auto tint = static_cast<FishColor>(c);
        collection->show_view(tint);
        SCOPED_TRACE(c);
        EXPECT_EQ(picture(unseen), FishCollectionSticker::QUESTION_MARK);
        EXPECT_EQ(param(unseen->fish_picture(), "Rainbow"), tint == FishColor::VOID);
        EXPECT_EQ(picture(seen), game::Helpers::get_fish_texture_path("Neon Tetra", tint, 2));
        EXPECT_TRUE(param(seen->fish_picture(), "Silhouette"));
        EXPECT_EQ(seen->name_label()->text(), "???");
        EXPECT_EQ(picture(raised), game::Helpers::get_fish_texture_path("Goldfish", tint, 2));
        EXPECT_EQ(param(raised->fish_picture(), "Silhouette"), tint != FishColor::COMMON);
        EXPECT_EQ(raised->name_label()->text(), "Goldfish");
        for (int b = 0; b < 4; ++b) EXPECT_EQ(collection->tint_button(static_cast<FishColor>(b))->button_pressed(), b == c);
    }
    // The loop ended on VOID, so this pins that the rainbow view uses the plain adult picture
    // file, while the painted view below has its own.
    EXPECT_EQ(picture(sticker("Goldfish")), "Sprites/Fish/Goldfish/Adult.png");
    collection->show_view(FishColor::PAINTED);
    EXPECT_EQ(picture(raised), "Sprites/Fish/Goldfish/Rare/Adult.png");
    EXPECT_EQ(raised->lifetime_label()->text(), "5 Minutes");
    // The background and panel follow the rarity.
    FishCollectionSticker* rare = nullptr;
    for (FishCollectionSticker* s : collection->stickers())
        if (s->r() == game::Rarity::RARE) { rare = s; break; }
    ASSERT_NE(rare, nullptr);
    EXPECT_EQ(rare->background_picture()->texture_path(), "Sprites/Collection_Backgrounds/Collection_Background2.png");
    EXPECT_EQ(rare->theme_type_variation(), "Sticker_Panel_Rare");
}

TEST_F(CollectionTest, SwitchingViewsKeepsTheSameStickers) {
    // Copied by value, so that the comparisons below are against the pointers held before any
    // switch and show that no sticker was made anew or moved.
    const std::vector<FishCollectionSticker*> before = collection->stickers();
    const size_t children = collection->grid()->child_count();
    open_collection();
    for (FishColor c : {FishColor::PAINTED, FishColor::GOLD, FishColor::VOID, FishColor::COMMON}) {
        collection->show_view(c);
        step();
        EXPECT_EQ(collection->stickers(), before);
        EXPECT_EQ(collection->grid()->child_count(), children);
        for (FishCollectionSticker* s : before) EXPECT_EQ(s->c(), c);
    }
}

TEST_F(CollectionTest, StickersFollowTheRegistryWhileClosedAndOpen) {
    FishCollectionSticker* s = sticker("Zebra Danio");
    collection->show_view(FishColor::PAINTED);
    // The painted view was chosen while the screen was closed, and the sticker still picks the
    // painted picture at once. It is a silhouette because seeing a fish does not unlock a tint.
    stats->new_fish_seen("Zebra Danio");  // closed
    EXPECT_EQ(picture(s), "Sprites/Fish/Zebra Danio/Rare/Adult.png");
    EXPECT_TRUE(param(s->fish_picture(), "Silhouette"));
    open_collection();
    stats->unlock_fish_and_check_novelty("Zebra Danio", FishColor::PAINTED);  // open
    EXPECT_FALSE(param(s->fish_picture(), "Silhouette"));
    EXPECT_EQ(s->name_label()->text(), "Zebra Danio");
    EXPECT_EQ(s->c(), FishColor::PAINTED);
    // A signal about another fish leaves it alone.
    s->fish_picture()->set_shader_param("Silhouette", true);
    // The flag set by hand is a marker. This fish is unlocked in the tint shown, so a redraw would
    // turn the silhouette off; finding it still on shows that the Goldfish signal did not redraw
    // this sticker.
    stats->new_fish_seen("Goldfish");
    EXPECT_TRUE(param(s->fish_picture(), "Silhouette"));
}

TEST_F(CollectionTest, GoldenAndRainbowViewsAppearWithSuchAFishAndAResetHidesThem) {
    stats->new_fish_seen("Goldfish");
    stats->unlock_fish_and_check_novelty("Goldfish", FishColor::GOLD);
    EXPECT_TRUE(collection->tint_button(FishColor::GOLD)->visible());
    EXPECT_FALSE(collection->tint_button(FishColor::VOID)->visible());
    stats->unlock_fish_and_check_novelty("Goldfish", FishColor::VOID);
    EXPECT_TRUE(collection->tint_button(FishColor::VOID)->visible());
    collection->show_view(FishColor::GOLD);
    // The reset comes while the golden view is on, so the stickers have to return to the plain
    // view as well as lose their pictures.
    globals->reset();
    step();
    EXPECT_FALSE(collection->tint_button(FishColor::GOLD)->visible());
    EXPECT_FALSE(collection->tint_button(FishColor::VOID)->visible());
    for (FishCollectionSticker* s : collection->stickers()) {
        EXPECT_EQ(s->c(), FishColor::COMMON);
        EXPECT_EQ(picture(s), FishCollectionSticker::QUESTION_MARK);
    }
    // Which button looks pressed is left as it was.
    EXPECT_TRUE(collection->tint_button(FishColor::GOLD)->button_pressed());
}

TEST_F(CollectionTest, TheEdgeCutFollowsTheStickersPlaceOnTheCanvas) {
    // The expected values fall by 1/128 for each canvas pixel to the right. The left ones fit (126
    // - x) / 128: 62 gives 64 / 128 = 0.5 and 500 gives -374 / 128 = -2.921875. The right ones fit
    // (1796 - x) / 128: 1732 gives 64 / 128 = 0.5 and 500 gives 1296 / 128 = 10.125.
    EXPECT_DOUBLE_EQ(FishCollectionSticker::cutoff_left_at(62), 0.5);
    EXPECT_DOUBLE_EQ(FishCollectionSticker::cutoff_right_at(1732), 0.5);
    EXPECT_DOUBLE_EQ(FishCollectionSticker::cutoff_left_at(500), -2.921875);
    EXPECT_DOUBLE_EQ(FishCollectionSticker::cutoff_right_at(500), 10.125);
    open_collection();
    collection->scroll()->set_scroll_horizontal(300);
    // The cut is worked out while frames run, so the scroll needs some before the stickers' places
    // and their parameters agree.
    step(2);
    for (FishCollectionSticker* s : {collection->stickers()[0], collection->stickers()[12], collection->stickers()[25]}) {
        double x = s->global_rect().pos.x;
        for (const gf::TextureRect* p : {s->fish_picture(), s->background_picture()}) {
            EXPECT_DOUBLE_EQ(number(p, "x_cutoff_left"), FishCollectionSticker::cutoff_left_at(x));
            EXPECT_DOUBLE_EQ(number(p, "x_cutoff_right"), FishCollectionSticker::cutoff_right_at(x));
        }
    }
    // The first sticker, scrolled left of the band, is cut; the list never shows beyond the band.
    EXPECT_GT(number(collection->stickers()[0]->fish_picture(), "x_cutoff_left"), 1.0);
    gf::Rect2 band = collection->scroll()->global_rect();
    EXPECT_DOUBLE_EQ(band.pos.x, FishCollectionSticker::BAND_LEFT);
    EXPECT_DOUBLE_EQ(band.end().x, FishCollectionSticker::BAND_RIGHT);
}

TEST_F(CollectionTest, HoveringASeenFishShowsItsInfoWholeAndPlaysTheSound) {
    stats->new_fish_seen("Neon Tetra");
    open_collection();
    FishCollectionSticker* seen = sticker("Neon Tetra");
    // Cleared after opening, so that the last sound recorded is the one made by the hover.
    gf::AudioServer::get().clear_played();
    hover(seen);
    EXPECT_TRUE(seen->highlight());
    EXPECT_TRUE(seen->hover_info()->visible());
    EXPECT_EQ(seen->name_label()->text(), "???");
    EXPECT_EQ(seen->state_machine()->current_state(), "Hover");
    // Left 0 and right 1 are the values for an uncut picture, whatever the sticker's place on the
    // canvas.
    EXPECT_DOUBLE_EQ(number(seen->fish_picture(), "x_cutoff_left"), 0.0);
    EXPECT_DOUBLE_EQ(number(seen->background_picture(), "x_cutoff_right"), 1.0);
    step(3);  // the edge cut leaves a hovered sticker whole
    EXPECT_DOUBLE_EQ(number(seen->fish_picture(), "x_cutoff_right"), 1.0);
    const auto& played = gf::AudioServer::get().played();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back().path, Collection::HOVER_SOUND);
    EXPECT_GE(played.back().pitch, 0.65);
    EXPECT_LE(played.back().pitch, 0.75);
    EXPECT_DOUBLE_EQ(played.back().from_position, 0.02);

    // An unseen fish: nothing but the highlight; the one before lets go.
    FishCollectionSticker* unseen = sticker("Zebra Danio");
    gf::AudioServer::get().clear_played();
    hover(unseen);
    EXPECT_FALSE(seen->highlight());
    EXPECT_FALSE(seen->hover_info()->visible());
    EXPECT_EQ(seen->state_machine()->current_state(), "RESET");
    EXPECT_TRUE(unseen->highlight());
    EXPECT_FALSE(unseen->hover_info()->visible());
    EXPECT_NE(unseen->state_machine()->current_state(), "Hover");
    EXPECT_TRUE(gf::AudioServer::get().played().empty());
}

TEST_F(CollectionTest, TheHoverInfoStaysInsideTheList) {
    // An unseen fish shows no info when hovered, so the whole catalogue is marked as seen first.
    for (const std::string& f : game::FishCosts::instance()->fish_in_file_order()) stats->new_fish_seen(f);
    open_collection();
    gf::Rect2 band = collection->scroll()->global_rect();
    // In rows of 26 these are the four corners of 130 stickers: 0 and 25 end the first row, 4 x 26
    // = 104 starts the fifth and 129 ends it. An info box that sticks out past its sticker has the
    // least room there.
    for (size_t i : {size_t(0), size_t(25), size_t(104), size_t(129)}) {
        FishCollectionSticker* s = collection->stickers()[i];
        hover(s);
        ASSERT_TRUE(s->hover_info()->visible()) << i;
        gf::Rect2 info = s->hover_info()->global_rect();
        EXPECT_GE(info.pos.x, band.pos.x) << i;
        EXPECT_LE(info.end().x, band.end().x) << i;
        EXPECT_GE(info.pos.y, band.pos.y) << i;
        EXPECT_LE(info.end().y, band.end().y) << i;
    }
}

TEST_F(CollectionTest, TheWheelKeepsItOpenAndOtherButtonsOnTheBackdropCloseIt) {
    for (gf::MouseButton b : {gf::MouseButton::LEFT, gf::MouseButton::RIGHT}) {
        open_collection();
        for (gf::MouseButton w : {gf::MouseButton::WHEEL_UP, gf::MouseButton::WHEEL_DOWN, gf::MouseButton::WHEEL_LEFT,
                                  gf::MouseButton::WHEEL_RIGHT}) {
            click({40, 600}, w);
            EXPECT_TRUE(collection->open);
        }
        click({40, 600}, b);
        EXPECT_FALSE(collection->open);
        // The flag is checked right after the click, but visibility only after a wait, which gives
        // the closing time to finish.
        seconds(0.4);
        EXPECT_FALSE(collection->visible());
    }
    // The close button too; and a click inside the window does not.
    open_collection();
    click(collection->panel()->global_rect().pos + gf::Vec2{300, 40});
    EXPECT_TRUE(collection->open);
    click(collection->close_button());
    EXPECT_FALSE(collection->open);
}

TEST_F(CollectionTest, TheBarsButtonOpensItAndTheShopClosesIt) {
    game::Main* main = game::Main::instance();
    EXPECT_FALSE(main->collection_button()->disabled());
    click(main->collection_button());
    EXPECT_TRUE(collection->open);
    EXPECT_TRUE(main->screens().is_open(game::ScreenSlot::COLLECTION));
    main->enter_shop();
    EXPECT_FALSE(collection->open);
    EXPECT_TRUE(shop->open);
    // The collection leaves the shop open.
    main->_on_collection_button_pressed();
    EXPECT_TRUE(collection->open);
    EXPECT_TRUE(shop->open);
    // The way back closes it; zen mode hides it and shows it again.
    main->screens().back();
    main->screens().back();
    EXPECT_FALSE(collection->open);
    main->_on_collection_button_pressed();
    seconds(0.4);
    // Zen mode hides the screen without closing it, which is why it comes back without being
    // entered again.
    main->set_zen(true);
    EXPECT_FALSE(collection->visible());
    main->set_zen(false);
    EXPECT_TRUE(collection->visible());
    EXPECT_TRUE(collection->open);
}

TEST_F(CollectionTest, ANewLanguageRedrawsNamesAndLifetimes) {
    stats->new_fish_seen("Goldfish");
    stats->unlock_fish_and_check_novelty("Goldfish", FishColor::COMMON);
    FishCollectionSticker* s = sticker("Goldfish");
    ASSERT_EQ(s->lifetime_label()->text(), "5 Minutes");
    gf::TranslationServer::get().set_locale("de_DE");
    EXPECT_EQ(s->lifetime_label()->text(), game::Helpers::get_fish_time_string("Goldfish"));
    // Guards the check above, which would also pass if the language had not changed and both sides
    // were still English.
    EXPECT_NE(s->lifetime_label()->text(), "5 Minutes");
}

TEST_F(CollectionTest, ASeenFishsPicturesAreLoadedAheadAndThenTheCollectionRests) {
    // Lets any loading queued at the start drain, so that the counts below come from this test's
    // own fish.
    step(10);
    EXPECT_EQ(collection->pictures_to_preload(), 0u);
    EXPECT_FALSE(collection->is_processing());
    stats->new_fish_seen("Oranda");
    EXPECT_EQ(collection->pictures_to_preload(), 2u);  // plain and painted
    EXPECT_TRUE(collection->is_processing());
    step(3);
    EXPECT_EQ(collection->pictures_to_preload(), 0u);
    EXPECT_FALSE(collection->is_processing());
    // The Golden view appears: the golden pictures of the fish seen follow; then those of each new one.
    stats->unlock_fish_and_check_novelty("Oranda", FishColor::GOLD);
    // The one fish seen so far gives one golden picture. No frame runs before the next fish is
    // seen, which adds its plain, painted and golden pictures: 1 + 3 = 4.
    EXPECT_EQ(collection->pictures_to_preload(), 1u);
    stats->new_fish_seen("Goldfish");
    EXPECT_EQ(collection->pictures_to_preload(), 4u);
    step(5);
    EXPECT_EQ(collection->pictures_to_preload(), 0u);
    EXPECT_FALSE(collection->is_processing());
}

TEST_F(CollectionTest, AClosedCollectionCostsNothing) {
    for (FishCollectionSticker* s : collection->stickers()) EXPECT_FALSE(s->is_processing());
    open_collection();
    // An open screen has all 130 stickers working in each frame. Closing has to switch every one
    // of them off again, which is checked after the same 0.4 seconds that the other tests allow
    // for closing.
    for (FishCollectionSticker* s : collection->stickers()) EXPECT_TRUE(s->is_processing());
    collection->leave();
    seconds(0.4);
    for (FishCollectionSticker* s : collection->stickers()) EXPECT_FALSE(s->is_processing());
}

}  // namespace
