// A fish card: its dressing by set, tint and rarity, NEW and "???", the silhouette, the
// water and room tests before its fish goes in, hovering and the dive out of the row.
// Each card stands alone on a canvas layer with stand-in services; the last tests put
// cards into the game's own tank.
#include "test_cards_fixture.h"

#include "world/Fish.h"
#include "world/Tank.h"
#include "state/Globals.h"
#include "state/RarityColors.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Particles2D.h"
#include "engine/scene/Sprite2D.h"
#include "engine/ui/Label.h"

using cards_test::CardSceneTest;
using cards_test::CardsInGameTest;
using game::FishCard;
using game::FishColor;
using game::Globals;
using game::PackSet;
using game::WaterType;

namespace {

// Reads a flag straight from the sprite's material. The rainbow look and the silhouette show in no
// texture path, so this is how the tests see them.
bool flag(gf::Sprite2D* s, const char* name) { return s->material().flag(name); }

// Walks the emitters by number, so the result is always in enum order. The tests compare whole
// vectors, so an expected list must be written in that same order or it fails even with the right
// emitters in it.
std::vector<FishCard::Emitter> emitting(FishCard* c) {
    std::vector<FishCard::Emitter> on;
    for (int e = 0; e < FishCard::NUM_EMITTERS; ++e)
        if (c->emitter(FishCard::Emitter(e))->emitting()) on.push_back(FishCard::Emitter(e));
    return on;
}

class FishCardTest : public CardSceneTest {
protected:
    // A card of a drawn fish, made as the holder makes one, standing in the next of six
    // places along the row so that cards of one test stand apart.
    FishCard* card(const std::string& fish, int rarity = 0, int tint = FishColor::COMMON, int set = 0,
                   int alt = -1) {
        // Every property is set before add_child. The tests read labels, textures and sounds as
        // soon as this helper returns, with no frame run in between, so a property set later would
        // come after the dressing.
        auto c = std::make_unique<FishCard>(fakes.cards());
        c->fish = fish;
        c->rarity = game::Rarity(rarity);
        c->tint = FishColor(tint);
        c->pack_type = PackSet(set);
        c->alt_painted_color = alt;
        // The first card stands at x = 200, the sixth at 200 + 260 * 5 = 1500, and the seventh is
        // back at 200. A test that uses the pointer must not keep more than six cards at once, or
        // two would share a place.
        c->set_position({200 + 260.0 * double(made_++ % 6), game::PackHolder::ROW_Y});
        return layer->add_child(std::move(c));
    }

    // Counts the cards made so far. The test framework builds a new fixture for each test, so it
    // starts from 0 every time.
    int made_ = 0;
};

// Gold and rainbow replace the frame of the pack set, while common and painted keep the river one.
// The sounds add up: painted plays one, gold and rainbow play the painted and the gold sound
// together. Rainbow has no emitter of its own here and shares the painted one.
TEST_F(FishCardTest, TintDressesFrameBackgroundParticlesAndSounds) {
    struct Case {
        int tint;
        const char* frame;
        const char* background;
        std::vector<FishCard::Emitter> particles;
        bool painted_sound, gold_sound, rainbow;
    };
    const Case cases[] = {
        {FishColor::COMMON, "Sprites/Card_Background/River/Card_Background3.png",
         "Sprites/Fish_Card_Backgrounds/Card_Background1.png", {}, false, false, false},
        {FishColor::PAINTED, "Sprites/Card_Background/River/Card_Background3.png",
         "Sprites/Fish_Card_Backgrounds/Painted_Background.png", {FishCard::PAINTED_PARTICLES}, true, false, false},
        {FishColor::GOLD, "Sprites/Card_Background/Gold/Card_Background3.png",
         "Sprites/Fish_Card_Backgrounds/Gold_Background.png", {FishCard::GOLD_PARTICLES}, true, true, false},
        {FishColor::VOID, "Sprites/Card_Background/Rainbow/Card_Background3.png",
         "Sprites/Fish_Card_Backgrounds/Rainbow_Background.png", {FishCard::PAINTED_PARTICLES}, true, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tint);
        // An epic of the river set, so the rarity adds its purple particles.
        FishCard* c = card("Koi", 2, k.tint, PackSet::RIVER);
        // A copy, because the cases are const. Purple goes on the end since the tint's emitters
        // come before it in the enum, which is the order emitting() returns.
        auto expected = k.particles;
        expected.push_back(FishCard::PURPLE_PARTICLES);
        EXPECT_EQ(c->frame_sprite()->texture_path(), k.frame);
        EXPECT_EQ(c->background_sprite()->texture_path(), k.background);
        EXPECT_EQ(emitting(c), expected);
        EXPECT_EQ(c->painted_sound()->is_playing(), k.painted_sound);
        EXPECT_EQ(c->gold_sound()->is_playing(), k.gold_sound);
        EXPECT_EQ(flag(c->fish_sprite(), "Voidfish"), k.rainbow);
    }
}

// Each rarity above common brings one emitter and one colour shared by its labels. The cards keep
// the common tint, which adds no particles, so whatever emits here comes from the rarity alone.
TEST_F(FishCardTest, RarityDressesGemParticlesAndTextColours) {
    struct Case {
        int rarity;
        const char* gem;
        int particles;  // -1 none
        gf::Color colour;
    };
    // Common has no constant in RarityColors, so its expected colour is read from another common
    // card.
    const gf::Color common_name = card("Goldfish")->name_label()->font_color();
    const Case cases[] = {
        {0, "Sprites/Rarity_Gems1.png", -1, common_name},
        {1, "Sprites/Rarity_Gems2.png", FishCard::BLUE_PARTICLES, game::RarityColors::rare},
        {2, "Sprites/Rarity_Gems3.png", FishCard::PURPLE_PARTICLES, game::RarityColors::epic},
        {3, "Sprites/Rarity_Gems4.png", FishCard::GOLDEN_PARTICLES, game::RarityColors::legendary},
        {4, "Sprites/Rarity_Gems5.png", FishCard::RED_PARTICLES, game::RarityColors::mythic},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rarity);
        FishCard* c = card("Angelfish", k.rarity);
        EXPECT_EQ(c->gem_sprite()->texture_path(), k.gem);
        auto on = emitting(c);
        // The whole list is compared, so an emitter left on by mistake fails the case as surely as
        // a missing one.
        EXPECT_EQ(on, k.particles < 0 ? std::vector<FishCard::Emitter>{}
                                      : std::vector<FishCard::Emitter>{FishCard::Emitter(k.particles)});
        EXPECT_EQ(c->name_label()->font_color(), k.colour);
        // Only the name label's common colour was recorded above, so the other two labels are
        // checked from rare upwards. By then the first Angelfish has marked the species as seen,
        // so these cards are not new: the NEW label gets its colour even while it is hidden.
        if (k.rarity > 0) {
            EXPECT_EQ(c->rarity_label()->font_color(), k.colour);
            EXPECT_EQ(c->new_label()->font_color(), k.colour);
        }
    }
}

TEST_F(FishCardTest, PictureLabelsAndLifetime) {
    // Raised in gold but dealt as painted: owning any tint is enough for the name to be shown,
    // while the picture path follows the card's own alternative, 3 giving the folder Alt3.
    fakes.registry.raise("Betta", FishColor::GOLD);
    fakes.registry.new_fish_seen("Betta");
    FishCard* c = card("Betta", 2, FishColor::PAINTED, PackSet::FRESHWATER_FRIENDS, 3);
    EXPECT_EQ(c->fish_sprite()->texture_path(), "Sprites/Fish/Betta/Alt3/Adult.png");
    EXPECT_EQ(c->frame_sprite()->texture_path(), "Sprites/Card_Background/Freshwater/Card_Background3.png");
    EXPECT_EQ(c->rarity_label()->text(), "Painted Epic");
    EXPECT_EQ(c->lifetime_label()->text(), "2 Hours");  // 1.5 hours in the catalogue, rounded up
    EXPECT_EQ(c->name_label()->text(), "Betta");
    EXPECT_EQ(card("Goldfish")->lifetime_label()->text(), "5 Minutes");
    // The rarity and lifetime follow the language; the tint goes last in French.
    gf::TranslationServer::get().set_locale("fr");
    // The same card is read again after the change of language, so its labels must be rewritten in
    // place and not just when the card is made.
    EXPECT_EQ(c->rarity_label()->text(), game::Helpers::translate_color_rarity(FishColor::PAINTED, game::Rarity::EPIC));
    // The helper takes days while the catalogue holds hours, hence 1.5 / 24 = 0.0625.
    EXPECT_EQ(c->lifetime_label()->text(), game::Helpers::convert_time_days_to_string(1.5 / 24));
    // Without this the comparison with the helper would also pass if neither side had been
    // translated at all.
    EXPECT_NE(c->rarity_label()->text(), "Painted Epic");
}

// The order of the two cards matters: the first one marks the species as seen while it is being
// added, so the second already finds it known. Seen and owned are separate records, which is why
// the second card is not new and yet has no name to show.
TEST_F(FishCardTest, OnlyTheFirstCardOfAnUnseenFishIsNewAndOthersReadUnknownUntilOwned) {
    FishCard* first = card("Platy");
    FishCard* second = card("Platy", 0, FishColor::PAINTED);
    EXPECT_TRUE(fakes.registry.is_fish_seen("Platy"));
    EXPECT_TRUE(first->is_new());
    EXPECT_TRUE(first->new_label()->visible());
    EXPECT_TRUE(first->new_sound()->is_playing());
    EXPECT_FALSE(second->is_new());
    EXPECT_FALSE(second->new_label()->visible());
    EXPECT_FALSE(second->new_sound()->is_playing());
    EXPECT_EQ(second->name_label()->text(), FishCard::UNKNOWN_NAME);
    // Raised in any tint, the fish is known by name on later cards.
    fakes.registry.raise("Platy", FishColor::GOLD);
    EXPECT_EQ(card("Platy")->name_label()->text(), "Platy");
}

// Ownership is looked up for the exact tint. Having common and painted still leaves a gold card
// dark, and having common leaves a painted one dark. A rainbow card shows its picture even when
// nothing is owned.
TEST_F(FishCardTest, SilhouetteUntilOwnedInTheCardsTintButNeverOnRainbow) {
    struct Case {
        std::vector<int> owned;
        int tint;
        bool silhouette;
    };
    const Case cases[] = {
        {{}, FishColor::COMMON, true},
        {{}, FishColor::VOID, false},
        {{FishColor::COMMON}, FishColor::PAINTED, true},
        {{FishColor::COMMON}, FishColor::COMMON, false},
        {{FishColor::PAINTED}, FishColor::PAINTED, false},
        {{FishColor::COMMON, FishColor::PAINTED}, FishColor::GOLD, true},
        {{FishColor::VOID}, FishColor::VOID, false},
    };
    for (const Case& k : cases) {
        // All cases use the same species and the same registry, so what the case before raised has
        // to go first.
        fakes.registry.raised.clear();
        for (int t : k.owned) fakes.registry.raise("Swordtail", FishColor(t));
        FishCard* c = card("Swordtail", 1, k.tint);
        EXPECT_EQ(flag(c->fish_sprite(), "Silhouette"), k.silhouette) << "tint " << k.tint;
    }
}

// The set decides the water: the first two sets go into fresh water, and the tropical, ocean and
// giant ones belong in salt water. Both kinds of mismatch are tried, a sea fish in a freshwater
// tank and the reverse.
TEST_F(FishCardTest, TheFishGoesInOnlyWithTheRightWaterAndRoom) {
    struct Case {
        WaterType water;
        PackSet set;
        const char* fish;
        bool fits;
    };
    const Case cases[] = {
        {WaterType::FRESHWATER, PackSet::FRESHWATER_FRIENDS, "Goldfish", true},
        {WaterType::FRESHWATER, PackSet::RIVER, "Koi", true},
        {WaterType::FRESHWATER, PackSet::TROPICAL, "Clownfish", false},
        {WaterType::SALTWATER, PackSet::FRESHWATER_FRIENDS, "Goldfish", false},
        {WaterType::SALTWATER, PackSet::OCEAN, "Barreleye", true},
        {WaterType::SALTWATER, PackSet::GIANT, "Megalodon", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.set);
        fakes.tank.water = k.water;
        fakes.tank.added.clear();
        FishCard* c = card(k.fish, 0, FishColor::COMMON, k.set);
        // Thirty frames let the "Create" animation end, so the click meets a card at rest.
        step(30);
        click(c);
        EXPECT_EQ(c->fish_added(), k.fits);
        EXPECT_EQ(fakes.tank.added.size(), k.fits ? 1u : 0u);
        // A card that cannot go in stays in the row (and so still counts against the room).
        if (!k.fits) {
            settle();
            EXPECT_TRUE(c->in_row());
            // The pointer is still over the refused card, so it returns to "Hover" and not to
            // "Idle".
            EXPECT_EQ(c->state_machine()->current_state(), "Hover");
        }
        // The pointer leaves before the next card is made, and the step after queue_free lets the
        // old card be removed, so the next case starts clean.
        move_to(kAway);
        c->queue_free();
        step();
    }
}

// A refusal must leave no mark on the card. The same card is refused by a full tank and then by a
// missing one, and still goes in once there is room; only the successful add makes later calls
// return false.
TEST_F(FishCardTest, AFullTankOrNoneTakesNoCardUntilThereIsRoom) {
    FishCard* c = card("Platy");
    step(30);
    fakes.tank.full = true;
    click(c);
    EXPECT_FALSE(c->fish_added());
    fakes.tank.full = false;
    fakes.tank.present = false;
    EXPECT_FALSE(c->check_tank_and_add_to_game());
    fakes.tank.present = true;
    click(c);
    EXPECT_TRUE(c->fish_added());
    EXPECT_EQ(fakes.tank.added.size(), 1u);
    EXPECT_FALSE(c->check_tank_and_add_to_game()) << "a card adds its fish once";
    EXPECT_EQ(fakes.tank.added.size(), 1u);
}

TEST_F(FishCardTest, AddingAsksTheTankForTheCardsKindThenSignalsAndDivesTowardsTheFish) {
    auto* fish = layer->make_child<gf::Node2D>("Fish");
    fish->set_position({1500, 900});
    fakes.tank.made_fish = fish;
    FishCard* c = card("Betta", 3, FishColor::PAINTED, PackSet::FRESHWATER_FRIENDS, 2);
    step(30);
    // The -1 tells a tank that was never asked from one asked before the signal, which records 0.
    int signals = 0, signals_when_asked = -1, left = 0;
    gf::Vec2 dived_to;
    fakes.tank.on_add = [&] { signals_when_asked = signals; };
    c->added_to_game.connect(nullptr, "count", [&] { ++signals; });
    c->left_row.connect(nullptr, "count", [&](FishCard* gone) {
        EXPECT_EQ(gone, c);
        // Read inside the handler, at the moment the card leaves the row, because the card itself
        // is removed soon afterwards.
        dived_to = c->visual()->global_position();
        ++left;
    });
    c->add_to_game();
    ASSERT_EQ(fakes.tank.added.size(), 1u);
    const auto& asked = fakes.tank.added[0];
    EXPECT_EQ(asked.fish, "Betta");
    EXPECT_EQ(asked.tint, FishColor::PAINTED);
    EXPECT_EQ(asked.rarity, game::Rarity::LEGENDARY);
    EXPECT_EQ(asked.pack_type, PackSet::FRESHWATER_FRIENDS);
    EXPECT_EQ(asked.alt_painted_color, 2);
    EXPECT_EQ(signals_when_asked, 0) << "the fish goes in before the card tells of it";
    EXPECT_EQ(signals, 1);
    EXPECT_TRUE(c->add_sound()->is_playing());
    // The pitch is held to a range and not to one value, so the test does not depend on which
    // pitch a given card gets.
    EXPECT_GE(c->add_sound()->pitch_scale(), 1.1);
    EXPECT_LE(c->add_sound()->pitch_scale(), 1.5);
    EXPECT_EQ(c->state_machine()->current_state(), "Clicked");
    EXPECT_TRUE(c->in_row());
    // Stops three frames short of the end of the dive at 60 frames a second; a dive of 0.5 seconds
    // would give 30 - 3 = 27. The card must still hold its place in the row then, and give it up
    // only when the dive is over.
    step(int(FishCard::CLICKED_SECONDS * 60) - 3);
    EXPECT_TRUE(c->in_row());
    EXPECT_EQ(left, 0);
    settle();
    EXPECT_FALSE(c->in_row());
    EXPECT_EQ(left, 1);
    EXPECT_LT((dived_to - fish->global_position()).length(), 1e-6) << "the dive ends where the fish came in";
    // It leaves the scene once its sounds have ended.
    gf::Weak<FishCard> gone(c);
    // From here on the card may be deleted, so only the weak handle is asked and the raw pointer
    // is left alone.
    step(120);
    EXPECT_FALSE(gone.alive());
}

TEST_F(FishCardTest, WithoutANewFishTheCardDivesStraightDown) {
    FishCard* c = card("Goldfish");
    step(30);
    // Starts at a point the dive cannot end on, so a left_row signal that never comes fails the
    // checks below. The position is local to the card: 220 is straight below its place, as y grows
    // downwards.
    gf::Vec2 dived_to{-1, -1};
    c->left_row.connect(nullptr, "where", [&](FishCard*) { dived_to = c->visual()->position(); });
    c->add_to_game();
    settle();
    EXPECT_NEAR(dived_to.x, 0, 1e-9);
    EXPECT_NEAR(dived_to.y, 220, 1e-9);
}

TEST_F(FishCardTest, HoverLiftsTheCardWithOneOfFourSoundsAndLeavingSettlesIt) {
    FishCard* c = card("Goldfish");
    step(30);
    EXPECT_EQ(c->state_machine()->current_state(), "Idle");  // after "Create"
    move_to(at(c));
    EXPECT_EQ(c->state_machine()->current_state(), "Hover");
    int playing = 0;
    // Adds up the sounds in play, so both silence and two sounds at once fail.
    for (int i = 0; i < FishCard::NUM_HOVER_SOUNDS; ++i) playing += c->hover_sound(i)->is_playing() ? 1 : 0;
    EXPECT_EQ(playing, 1);
    // The lift is animated, so it is judged after some frames and by direction alone: y below zero
    // is up, and a scale above 1 is larger.
    step(20);
    EXPECT_LT(c->visual()->position().y, 0);
    EXPECT_GT(c->visual()->scale().x, 1.0);
    move_to(kAway);
    EXPECT_EQ(c->state_machine()->current_state(), "Idle");
    step(20);
    EXPECT_NEAR(c->visual()->position().y, 0, 1e-6);
    EXPECT_NEAR(c->visual()->scale().x, 1.0, 1e-6);
    EXPECT_TRUE(fakes.tank.added.empty()) << "hovering alone adds nothing";
}

TEST_F(FishCardTest, EveryHoverSoundIsChosenOverManyHovers) {
    FishCard* c = card("Goldfish");
    step(30);
    std::vector<int> seen(FishCard::NUM_HOVER_SOUNDS, 0);
    // If the four sounds are equally likely, one given sound stays unheard through 60 hovers with
    // a chance of 0.75 to the power 60, about 3 in 100 million, so a chance failure is not a
    // concern.
    for (int n = 0; n < 60; ++n) {
        move_to(at(c));
        // A sound is stopped once it has been counted; otherwise it could still be playing at the
        // next hover and be counted twice.
        for (int i = 0; i < FishCard::NUM_HOVER_SOUNDS; ++i)
            if (c->hover_sound(i)->is_playing()) ++seen[i], c->hover_sound(i)->stop();
        move_to(kAway);
    }
    for (int i = 0; i < FishCard::NUM_HOVER_SOUNDS; ++i) EXPECT_GT(seen[i], 0) << i;
}

// ---- in the game's tank ---------------------------------------------------------------

TEST_F(CardsInGameTest, AddingPutsABabyOfTheCardsKindIntoTheTankOnShow) {
    FishCard* c = deal("Betta", 3, FishColor::PAINTED, PackSet::FRESHWATER_FRIENDS, 2);
    game::Fish* made = nullptr;
    // The handler keeps the pointer to the new fish, and its being set also serves as the mark
    // that the tank has finished when the holder's own signal arrives.
    game::Tank::instance()->fish_added.connect(nullptr, "made", [&](game::Fish* f) { made = f; });
    int holder_signals = 0;
    holder->fish_added.connect(nullptr, "count", [&] {
        EXPECT_TRUE(made);  // Globals' signal comes first
        ++holder_signals;
    });
    c->add_to_game();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->fish_name, "Betta");
    EXPECT_EQ(made->color(), FishColor::PAINTED);
    EXPECT_EQ(made->rarity, game::Rarity::LEGENDARY);
    EXPECT_EQ(made->fish_set, PackSet::FRESHWATER_FRIENDS);
    EXPECT_EQ(made->alt_painted_color, 2);
    EXPECT_EQ(made->level(), game::Fish::BABY);
    // The fish must hang under the tank's own fish node, not merely exist.
    EXPECT_EQ(made->parent(), tank->fishes());
    EXPECT_EQ(holder_signals, 1);
    settle();
    EXPECT_TRUE(holder->cards().empty());
}

// Two Goldfish leave one place out of three. The Clownfish is refused for its water while there is
// still room, the Platy takes the last place, and the Neon Tetra is refused until a Goldfish goes.
TEST_F(CardsInGameTest, TheCardsOwnWaterAndTheTanksRoomDecide) {
    tank->set_max_num_fishes(3);
    game::Fish* a = add("Goldfish");
    add("Goldfish");
    FishCard* salt = deal("Clownfish", 0, FishColor::COMMON, PackSet::TROPICAL);
    FishCard* last = deal("Platy");
    FishCard* next = deal("Neon Tetra");
    step(30);
    EXPECT_FALSE(salt->check_tank_and_add_to_game()) << "a freshwater tank";
    EXPECT_TRUE(last->check_tank_and_add_to_game());
    EXPECT_TRUE(tank->is_full());
    EXPECT_FALSE(next->check_tank_and_add_to_game());
    a->queue_free();
    // queue_free removes the fish only as the frame runs, so its place is not free before this
    // step.
    step();
    EXPECT_TRUE(next->check_tank_and_add_to_game());
    EXPECT_EQ(tank->num_tank_fishes(), 3);
}

TEST_F(CardsInGameTest, CardsKnowTheSpeciesThePlayerHasSeenAndRaised) {
    // Two records are set up: the unlock gives the card its name and, as the tint matches, its
    // picture, while the seen mark keeps it from being new.
    stats->unlock_fish_and_check_novelty("Betta", FishColor::GOLD);
    stats->new_fish_seen("Betta");
    FishCard* known = deal("Betta", 0, FishColor::GOLD);
    FishCard* fresh = deal("Platy");
    EXPECT_EQ(known->name_label()->text(), "Betta");
    EXPECT_FALSE(known->is_new());
    EXPECT_FALSE(flag(known->fish_sprite(), "Silhouette"));
    EXPECT_EQ(known->lifetime_label()->text(), "2 Hours");
    EXPECT_TRUE(fresh->is_new());
    // Dealing the card is enough to write the species into the player's real statistics.
    EXPECT_TRUE(stats->is_fish_seen("Platy"));
    EXPECT_TRUE(flag(fresh->fish_sprite(), "Silhouette"));
}

}  // namespace
