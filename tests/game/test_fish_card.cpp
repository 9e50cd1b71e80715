// A fish card: its dressing by set, tint and rarity, NEW and "???", the silhouette, the
// water and room tests before its fish goes in, hovering and the dive out of the row.
#include "test_cards_fixture.h"

#include "state/RarityColors.h"
#include "world/Tank.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Particles2D.h"
#include "engine/scene/Sprite2D.h"
#include "engine/ui/Label.h"

using cards_test::CardsTest;
using game::FishCard;
using game::Globals;
using game::FishColor;
using game::PackSet;
using game::WaterType;

namespace {

bool flag(gf::Sprite2D* s, const char* name) { return s->material().flag(name); }

std::vector<FishCard::Emitter> emitting(FishCard* c) {
    std::vector<FishCard::Emitter> on;
    for (int e = 0; e < FishCard::NUM_EMITTERS; ++e)
        if (c->emitter(FishCard::Emitter(e))->emitting()) on.push_back(FishCard::Emitter(e));
    return on;
}

TEST_F(CardsTest, TintDressesFrameBackgroundParticlesAndSounds) {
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
        FishCard* c = deal("Koi", 2, k.tint, PackSet::RIVER);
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

TEST_F(CardsTest, RarityDressesGemParticlesAndTextColours) {
    struct Case {
        int rarity;
        const char* gem;
        int particles;  // -1 none
        gf::Color colour;
    };
    const gf::Color common_name = deal("Goldfish")->name_label()->font_color();
    const Case cases[] = {
        {0, "Sprites/Rarity_Gems1.png", -1, common_name},
        {1, "Sprites/Rarity_Gems2.png", FishCard::BLUE_PARTICLES, game::RarityColors::rare},
        {2, "Sprites/Rarity_Gems3.png", FishCard::PURPLE_PARTICLES, game::RarityColors::epic},
        {3, "Sprites/Rarity_Gems4.png", FishCard::GOLDEN_PARTICLES, game::RarityColors::legendary},
        {4, "Sprites/Rarity_Gems5.png", FishCard::RED_PARTICLES, game::RarityColors::mythic},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rarity);
        FishCard* c = deal("Angelfish", k.rarity);
        EXPECT_EQ(c->gem_sprite()->texture_path(), k.gem);
        auto on = emitting(c);
        EXPECT_EQ(on, k.particles < 0 ? std::vector<FishCard::Emitter>{}
                                      : std::vector<FishCard::Emitter>{FishCard::Emitter(k.particles)});
        EXPECT_EQ(c->name_label()->font_color(), k.colour);
        if (k.rarity > 0) {
            EXPECT_EQ(c->rarity_label()->font_color(), k.colour);
            EXPECT_EQ(c->new_label()->font_color(), k.colour);
        }
    }
}

TEST_F(CardsTest, PictureLabelsAndLifetime) {
    stats->unlock_fish_and_check_novelty("Betta", FishColor::GOLD);
    stats->new_fish_seen("Betta");
    FishCard* c = deal("Betta", 2, FishColor::PAINTED, PackSet::FRESHWATER_FRIENDS, 3);
    EXPECT_EQ(c->fish_sprite()->texture_path(), "Sprites/Fish/Betta/Alt3/Adult.png");
    EXPECT_EQ(c->frame_sprite()->texture_path(), "Sprites/Card_Background/Freshwater/Card_Background3.png");
    EXPECT_EQ(c->rarity_label()->text(), "Painted Epic");
    EXPECT_EQ(c->lifetime_label()->text(), "2 Hours");  // 1.5 hours, rounded up
    EXPECT_EQ(c->name_label()->text(), "Betta");
    EXPECT_EQ(deal("Goldfish")->lifetime_label()->text(), "5 Minutes");
    // The rarity and lifetime follow the language; the tint goes last in French.
    gf::TranslationServer::get().set_locale("fr");
    EXPECT_EQ(c->rarity_label()->text(), game::Helpers::translate_color_rarity(FishColor::PAINTED, game::Rarity::EPIC));
    EXPECT_EQ(c->lifetime_label()->text(), game::Helpers::convert_time_days_to_string(1.5 / 24));
    EXPECT_NE(c->rarity_label()->text(), "Painted Epic");
}

TEST_F(CardsTest, OnlyTheFirstCardOfAnUnseenFishIsNewAndOthersReadUnknownUntilOwned) {
    FishCard* first = deal("Platy");
    FishCard* second = deal("Platy", 0, FishColor::PAINTED);
    EXPECT_TRUE(stats->is_fish_seen("Platy"));
    EXPECT_TRUE(first->is_new());
    EXPECT_TRUE(first->new_label()->visible());
    EXPECT_TRUE(first->new_sound()->is_playing());
    EXPECT_FALSE(second->is_new());
    EXPECT_FALSE(second->new_label()->visible());
    EXPECT_FALSE(second->new_sound()->is_playing());
    EXPECT_EQ(second->name_label()->text(), FishCard::UNKNOWN_NAME);
    // Raised in any tint, the fish is known by name on later cards.
    stats->unlock_fish_and_check_novelty("Platy", FishColor::GOLD);
    EXPECT_EQ(deal("Platy")->name_label()->text(), "Platy");
}

TEST_F(CardsTest, SilhouetteUntilOwnedInTheCardsTintButNeverOnRainbow) {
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
        stats->reset();
        for (int t : k.owned) stats->unlock_fish_and_check_novelty("Swordtail", FishColor(t));
        FishCard* c = deal("Swordtail", 1, k.tint);
        EXPECT_EQ(flag(c->fish_sprite(), "Silhouette"), k.silhouette) << "tint " << k.tint;
    }
}

TEST_F(CardsTest, TheFishGoesInOnlyWithTheRightWaterAndRoom) {
    struct Case {
        WaterType water;
        PackSet set;
        bool fits;
    };
    const Case cases[] = {
        {WaterType::FRESHWATER, PackSet::FRESHWATER_FRIENDS, true},
        {WaterType::FRESHWATER, PackSet::RIVER, true},
        {WaterType::FRESHWATER, PackSet::TROPICAL, false},
        {WaterType::SALTWATER, PackSet::FRESHWATER_FRIENDS, false},
        {WaterType::SALTWATER, PackSet::OCEAN, true},
        {WaterType::SALTWATER, PackSet::GIANT, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.set);
        tank->water_type = k.water;
        std::string fish = game::FishCosts::instance()->get_all_fish_from_set_rarity(k.set, game::Rarity::COMMON).front();
        FishCard* c = deal(fish, 0, FishColor::COMMON, k.set);
        int before = tank->num_tank_fishes();
        int waiting = holder->num_fish();
        step(30);
        click(c);
        EXPECT_EQ(c->fish_added(), k.fits);
        EXPECT_EQ(tank->num_tank_fishes(), before + (k.fits ? 1 : 0));
        // A card that cannot go in stays and still counts against the room.
        if (!k.fits) {
            settle();
            EXPECT_EQ(holder->num_fish(), waiting);
            EXPECT_EQ(c->state_machine()->current_state(), "Hover");
        }
        holder->clear_fish_cards();
        step();
    }
}

TEST_F(CardsTest, AFullTankTakesNoCardUntilAFishLeaves) {
    tank->set_max_num_fishes(3);
    game::Fish* a = add("Goldfish");
    add("Goldfish");
    add("Goldfish");
    FishCard* c = deal("Platy");
    step(30);
    click(c);
    EXPECT_FALSE(c->fish_added());
    a->queue_free();
    step();
    click(c);
    EXPECT_TRUE(c->fish_added());
    EXPECT_TRUE(tank->is_full());
}

TEST_F(CardsTest, AddingPutsABabyOfTheCardsKindIntoTheTankAndDivesOut) {
    FishCard* c = deal("Betta", 3, FishColor::PAINTED, PackSet::FRESHWATER_FRIENDS, 2);
    game::Fish* made = nullptr;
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
    EXPECT_EQ(holder_signals, 1);
    EXPECT_TRUE(c->add_sound()->is_playing());
    EXPECT_GE(c->add_sound()->pitch_scale(), 1.1);
    EXPECT_LE(c->add_sound()->pitch_scale(), 1.5);
    EXPECT_EQ(c->state_machine()->current_state(), "Clicked");
    EXPECT_TRUE(c->in_row());
    step(int(FishCard::CLICKED_SECONDS * 60) - 3);
    EXPECT_TRUE(c->in_row());
    settle();
    EXPECT_TRUE(holder->cards().empty());
    // It leaves the scene once its sounds have ended.
    gf::Weak<FishCard> gone(c);
    step(120);
    EXPECT_FALSE(gone.alive());
}

TEST_F(CardsTest, HoverLiftsTheCardWithOneOfFourSoundsAndLeavingSettlesIt) {
    FishCard* c = deal("Goldfish");
    step(30);
    EXPECT_EQ(c->state_machine()->current_state(), "Idle");  // after "Create"
    move_to(at(c));
    EXPECT_EQ(c->state_machine()->current_state(), "Hover");
    int playing = 0;
    for (int i = 0; i < FishCard::NUM_HOVER_SOUNDS; ++i) playing += c->hover_sound(i)->is_playing() ? 1 : 0;
    EXPECT_EQ(playing, 1);
    step(20);
    EXPECT_LT(c->visual()->position().y, 0);
    EXPECT_GT(c->visual()->scale().x, 1.0);
    move_to({960, 800});
    EXPECT_EQ(c->state_machine()->current_state(), "Idle");
    step(20);
    EXPECT_NEAR(c->visual()->position().y, 0, 1e-6);
    EXPECT_NEAR(c->visual()->scale().x, 1.0, 1e-6);
}

TEST_F(CardsTest, EveryHoverSoundIsChosenOverManyHovers) {
    FishCard* c = deal("Goldfish");
    step(30);
    std::vector<int> seen(FishCard::NUM_HOVER_SOUNDS, 0);
    for (int n = 0; n < 60; ++n) {
        move_to(at(c));
        for (int i = 0; i < FishCard::NUM_HOVER_SOUNDS; ++i)
            if (c->hover_sound(i)->is_playing()) ++seen[i], c->hover_sound(i)->stop();
        move_to({960, 800});
    }
    for (int i = 0; i < FishCard::NUM_HOVER_SOUNDS; ++i) EXPECT_GT(seen[i], 0) << i;
}

}  // namespace
