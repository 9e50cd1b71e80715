// A stack of packs driven through the interface: the count's rules, opening the last pack
// and the removal after it, the easy-click repeat, the order of random draws of a press and
// of a timer opening, the cards' hand-over, the hover sounds, the open burst and a pack
// bought while its emptied stack is leaving. The stack stands alone with stand-in services
// around a real draw; the hover hum is the scene's SFX on its own; the last test runs a
// stack of the holder in the game scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameScene.h"
#include "app/GameSetup.h"
#include "test_card_fakes.h"
#include "test_fish_fixture.h"
#include "interface/packs/PackHolder.h"
#include "world/SFX.h"
#include "world/Tank.h"
#include "interface/packs/CardReceiver.h"
#include "interface/packs/FishCard.h"
#include "interface/packs/Pack.h"
#include "interface/packs/PackOpenParticles.h"
#include "state/FishCosts.h"
#include "state/GameRandom.h"
#include "state/PackOdds.h"
#include "state/Globals.h"
#include "state/Helpers.h"
#include "state/PlayerStats.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Light2D.h"
#include "engine/scene/Particles2D.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Timer.h"
#include "engine/text/Translation.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureRect.h"

using game::Globals;
using game::FishColor;
using game::PackSet;
using game::WaterType;
using game::Pack;
using game::PackDraw;

namespace {

using aquarium_test::kFrame;
using Card = PackDraw::Card;

// Ties references to the compared members, so two cards can be checked with one ==. The tuple
// points into the card and must not outlive it, and a member missing from this list is not
// compared at all.
auto fields(const Card& c) { return std::tie(c.pack_type, c.rarity, c.fish, c.tint, c.alt_painted_color); }

// The cards a stack deals, and what the game looked like as each arrived.
struct RecordingReceiver : game::CardReceiver {
    struct Arrival {
        Card card;
        int rainbow_counter;  // Globals.rainbow_mercy_timer at the hand-over
        int count_shown;      // the stack's count at the hand-over
    };
    std::vector<Arrival> arrivals;
    // Has to be set before the first card arrives, since deal_card reads the odds through it
    // without a check; SetUp does this.
    Globals* globals = nullptr;
    // Follows the stack made last by add_stack. While it is null, an arrival records a count of
    // -1, which no real stack shows.
    const Pack* stack = nullptr;

    void deal_card(const Card& card) override {
        // Both numbers are copied at the moment of the call. Read after the opening, they would
        // show the final state for each card and the order within an opening could not be tested.
        arrivals.push_back({card, globals->odds().rainbow_mercy_timer, stack ? stack->num_packs() : -1});
    }
    std::vector<Card> cards() const {
        std::vector<Card> out;
        for (auto& a : arrivals) out.push_back(a.card);
        return out;
    }
};

// What an opening should give when replayed from the same generator and counters.
struct Replay {
    // Stays 0 when the replay is of an opening without a press.
    double pitch = 0;
    std::vector<Card> cards;
    // Keeps its default value when no pack remains, because nothing is rolled then.
    PackDraw::StackRolls next;
};

class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        gf::set_res_root(GF_TEST_RES_DIR);
        gf::set_wall_clock(std::make_unique<gf::FakeClock>(1'700'000'000.0));
        // Pinned before the first node is made, so that each test starts from the same sequence
        // whatever ran before it.
        gf::rng().pin_seed(1234);
        gf::AudioServer::get().init(false);
        gf::Input::instance().release_all();
        game::register_game();
        gf::TranslationServer::get().set_locale("en");
        Pack::register_prefabs();
        game::PackOpenParticles::register_prefab();
        tree = std::make_unique<gf::SceneTree>();
        gf::install_gui(*tree);
        // What a real draw works with: the catalogue, the pack size and pity counters, the record.
        costs = tree->root()->add_child(std::make_unique<game::FishCosts>());
        globals = tree->root()->add_child(std::make_unique<Globals>());
        stats = tree->root()->add_child(std::make_unique<game::PlayerStats>());
        // Copied once here: a later change of the odds' pack size would not reach this number.
        fakes.draws.per_pack = globals->odds().fish_per_pack;
        // Runs when a stack asks for its draw, not here. It reads globals, costs and stats through
        // the fixture at that time, so these nodes must still be in the tree.
        fakes.draws.make = [this](PackSet set) {
            return std::make_unique<PackDraw>(set, globals->odds(), costs->catalogue(), *stats, game::GameRandom::shared());
        };
        row.globals = globals;
        step();
    }
    void TearDown() override {
        // The tree goes first, so that the stacks and their draws are torn down while the clock,
        // the generator and the fakes they may use are still in place.
        tree.reset();
        gf::set_wall_clock(nullptr);
        gf::rng().pin_seed(std::nullopt);
        gf::Input::instance().release_all();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree->step(kFrame);
    }
    // Rounds to the nearest whole frame: half is added and the rest cut off, so 2.6 frames become
    // 3 and 2.4 become 2. Times in the tests are therefore exact to about half a frame.
    void wait(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }

    // A stack of `set` in the water, fed to the recording row, with `count` packs.
    Pack* add_stack(int set = PackSet::RIVER, int count = 1) {
        auto made = gf::instantiate_as<Pack>(Pack::prefab_path(set));
        // A function that returns a value cannot use ASSERT, so a missing prefab is reported here
        // and the next line would then fail on the null pointer.
        EXPECT_TRUE(made);
        // The row and the services go in before add_child, because the stack makes its draw and
        // its first stack rolls on entering the tree. Given later, they would miss that.
        made->set_card_receiver(&row);
        made->set_pack_services(fakes.packs());
        made->set_position(kStackAt);
        Pack* p = tree->root()->add_child(std::move(made));
        // A stack starts with one pack, so the count is set only for other numbers. Raising it
        // costs no random draw, so a stack of five uses up the same two draws as a stack of one.
        if (count != 1) p->set_num_packs(count);
        row.stack = p;
        return p;
    }
    gf::Vec2 middle_of(const Pack* p) const { return p->global_position() + p->size() * 0.5; }

    void mouse(gf::InputEvent::Type type, gf::Vec2 at, bool pressed = false) {
        gf::InputEvent ev;
        ev.type = type;
        // A motion event names no button, so moving the pointer cannot be taken for a press.
        ev.button = type == gf::InputEvent::Type::MOUSE_BUTTON ? gf::MouseButton::LEFT : gf::MouseButton::NONE;
        ev.pressed = pressed;
        ev.position = at;
        tree->push_input(ev);
    }
    void point_at(gf::Vec2 at) {
        mouse(gf::InputEvent::Type::MOUSE_MOTION, at);
        step();
    }
    // A left click where the pointer is: the press acts, the release does nothing.
    void click(gf::Vec2 at) {
        mouse(gf::InputEvent::Type::MOUSE_BUTTON, at, true);
        mouse(gf::InputEvent::Type::MOUSE_BUTTON, at, false);
        step();
    }

    struct Counters {
        int mercy, rainbow;
    };
    Counters counters() const { return {globals->odds().mercy_timer(), globals->odds().rainbow_mercy_timer}; }

    // Replays an opening from the generator state `before` and the counters `c`: the click
    // pitch when `press`, the cards, and the next stack rolls when packs remain.
    Replay replay(const gf::Random& before, Counters c, int set, PackDraw::StackRolls rolls, bool press,
                  bool packs_remain) {
        // The replay overwrites the shared generator and both pity counters, so the caller must
        // first copy everything it wants to keep. The draws then have to come in the stack's own
        // order: pitch, cards, next rolls. One draw more or less shifts every later value. The
        // generator is left where the replay ended, so the caller can compare it with the real
        // one.
        gf::rng() = before;
        globals->odds().set_mercy_timer(c.mercy);
        globals->odds().rainbow_mercy_timer = c.rainbow;
        Replay r;
        if (press) r.pitch = gf::rng().randf_range(Pack::CLICK_PITCH_MIN, Pack::CLICK_PITCH_MAX);
        game::PackOdds& odds = globals->odds();
        PackDraw draw(static_cast<PackSet>(set), odds, costs->catalogue(), *stats, game::GameRandom::shared());
        // The new draw is given the rolls the real pack had on top, since they shape its cards.
        // The caller has to read them before the opening, which replaces them when packs remain.
        draw.set_rolls(rolls);
        r.cards = draw.open();
        if (packs_remain) r.next = draw.roll_stack();
        return r;
    }
    static void expect_same_cards(const std::vector<Card>& got, const std::vector<Card>& want) {
        // Leaves only this helper on a mismatch, not the test that called it; it keeps the loop
        // from reading past the shorter list.
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(fields(got[i]) == fields(want[i])) << "card " << i;
    }
    // Whether the generator has moved on by exactly `n` draws since `before`.
    static bool drawn_exactly(gf::Random before, int n) {
        // Works on a copy of the caller's generator, so the same snapshot can be used again. With
        // n = 2 the copy is moved on twice and must then agree with the current generator.
        for (int i = 0; i < n; ++i) before.randi();
        gf::Random now = gf::rng();
        // Both sides are copies, so the check uses up nothing. Two values in a row are compared to
        // make a chance match unlikely.
        return before.randi() == now.randi() && before.randi() == now.randi();
    }

    // The position is the stack's top left corner, and the stack reaches right and down from it.
    // That is why the tests use {100, 700}, far to the left, as a place off the stack.
    const gf::Vec2 kStackAt{800, 420};
    // Declared before the tree, so that they outlive every stack made with them.
    cards_test::CardFakes fakes;
    RecordingReceiver row;
    std::unique_ptr<gf::SceneTree> tree;
    game::FishCosts* costs = nullptr;
    Globals* globals = nullptr;
    game::PlayerStats* stats = nullptr;
};

// ---------------------------------------------------------------- the prefabs

TEST_F(PackTest, EverySetHasItsStackPrefabWithItsOwnPictures) {
    for (int n = PackSet::FRESHWATER_FRIENDS; n <= PackSet::GIANT; ++n) {
        const auto set = PackSet(n);
        SCOPED_TRACE(set);
        auto made = game::Helpers::pack_int_to_instance(set);
        // Gives null for a missing node as well as for one of another type, so the one check below
        // covers both. The node stays owned by made.
        auto* pack = dynamic_cast<Pack*>(made.get());
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->pack_type, set);
        // A script's number names a set or is refused.
        for (int bad : {-1, 5, 1000}) EXPECT_FALSE(pack->set("pack_type", bad)) << bad;
        // Checked again after the refused numbers: a refusal must leave the old set in place.
        EXPECT_EQ(pack->pack_type, set);
        EXPECT_EQ(pack->scene_file_path(), game::Helpers::pack_prefab_path(set));
        EXPECT_TRUE(gf::res_exists(pack->pack_background_texture)) << pack->pack_background_texture;
        EXPECT_TRUE(gf::res_exists(pack->pack_fish_texture)) << pack->pack_fish_texture;
        // Looks only at the sets before this one, so each pair is compared once and the first set
        // has nothing to compare.
        for (int other = PackSet::FRESHWATER_FRIENDS; other < set; ++other) {
            auto earlier = gf::instantiate_as<Pack>(Pack::prefab_path(other));
            EXPECT_NE(earlier->pack_background_texture, pack->pack_background_texture);
            EXPECT_FALSE(earlier->particle_color == pack->particle_color);
        }
    }
    EXPECT_TRUE(gf::res_exists(Pack::ALL_GOLD_BACKGROUND));
    // A number that names no set gives null, not some default stack, so callers have to check the
    // result.
    EXPECT_EQ(game::Helpers::pack_int_to_instance(static_cast<PackSet>(5)), nullptr);
}

TEST_F(PackTest, ANewStackPopsInWithOnePackAndOneStackRoll) {
    // Copied before the stack is made, because the rolls are drawn inside add_stack and not in a
    // later frame.
    gf::Random before = gf::rng();
    Pack* p = add_stack(PackSet::OCEAN);
    EXPECT_TRUE(drawn_exactly(before, 2)) << "the tint roll and the rare roll, nothing more";
    EXPECT_EQ(p->state_machine()->current_state(), "Create");
    EXPECT_EQ(p->count_label()->text(), "x1");
    EXPECT_EQ(p->fish_per_pack(), globals->odds().fish_per_pack);
    EXPECT_EQ(fakes.draws.made_for, std::vector<PackSet>{PackSet::OCEAN}) << "one draw, of the stack's set";
    EXPECT_EQ(p->fish_picture()->texture_path(), p->pack_fish_texture);
    // The pinned seed decides whether this pack is gold. Only the ordinary look is checked here;
    // the gold one has its own test, which sets the flag by hand.
    if (!p->all_gold()) {
        EXPECT_EQ(p->background()->texture_path(), p->pack_background_texture);
        EXPECT_TRUE(p->light()->color() == p->particle_color);
    }
    // Longer than the pop-in. Other tests wait the same 0.6 s, so that they start from a stack at
    // rest.
    wait(0.6);
    EXPECT_EQ(p->state_machine()->current_state(), "Idle");
}

TEST_F(PackTest, ThePouchStaysCentredInTheRoomItIsGiven) {
    Pack* p = add_stack(PackSet::RIVER);
    for (gf::Vec2 room : {gf::Vec2{300, 300}, Pack::STACK_SIZE, gf::Vec2{184, 400}}) {
        p->set_size(room);
        gf::Vec2 mark = p->particle_mark()->global_position() - p->global_position();
        // The mark must sit at half the width, so 300 gives 150 and 184 gives 92.
        EXPECT_NEAR(mark.x, room.x / 2, 1e-9) << room.x << " x " << room.y;
        // Vertically the mark has an offset of its own, which is added to half the height. In a
        // room 400 high it is expected at 200 plus that offset.
        EXPECT_NEAR(mark.y, room.y / 2 + p->particle_mark()->position().y, 1e-9) << room.x << " x " << room.y;
    }
}

TEST_F(PackTest, AnAllGoldPackShowsTheGoldPouchAndLight) {
    Pack* p = add_stack(PackSet::TROPICAL);
    // No frame runs between the setter and the checks, so the picture and the light have to change
    // at once, and back again below.
    p->set_all_gold(true);
    EXPECT_EQ(p->background()->texture_path(), Pack::ALL_GOLD_BACKGROUND);
    EXPECT_TRUE(p->light()->color() == gf::Color::from_hex("e9d31f"));
    // Gold and painted are separate rolls; setting one must not bring the other.
    EXPECT_FALSE(p->all_painted());
    p->set_all_gold(false);
    EXPECT_EQ(p->background()->texture_path(), p->pack_background_texture);
    EXPECT_TRUE(p->light()->color() == p->particle_color);
}

// ---------------------------------------------------------------- the count

TEST_F(PackTest, OnlyALowerCountAboveZeroBringsFreshStackRolls) {
    struct Case {
        int from, to;
        // True only when the new count is below the old one and above zero. Going from 5 to 1
        // still costs one set of two draws, not one set for each pack taken off.
        bool rolls;
    };
    const Case cases[] = {
        {3, 2, true},   // the next pack comes to the top
        {5, 1, true},
        {3, 4, false},  // a pack bought
        {1, 9, false},
        {3, 3, false},
        {3, 0, false},  // nothing left to roll for
        {1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        Pack* p = add_stack(PackSet::RIVER, c.from);
        // Copied after add_stack, so that the rolls of the new stack itself are not counted.
        gf::Random before = gf::rng();
        p->set_num_packs(c.to);
        EXPECT_TRUE(drawn_exactly(before, c.rolls ? 2 : 0));
        EXPECT_EQ(p->num_packs(), c.to);
        EXPECT_EQ(p->count_label()->text(), "x" + std::to_string(c.to));
        // Each case puts its stack in the same place, so the old one is removed before the next is
        // made.
        p->queue_free();
        step();
    }
}

TEST_F(PackTest, OpeningAStackOfThreeShowsTwoAndRollsForTheNextPack) {
    Pack* p = add_stack(PackSet::RIVER, 3);
    wait(0.6);
    gf::Random before = gf::rng();
    Counters c = counters();
    // The members are all_rare, all_gold and all_painted in that order, and must match the three
    // setters below. The setters replace whatever the seed rolled, so the all-rare rule is tested
    // for certain.
    PackDraw::StackRolls rolls{true, false, true};
    p->set_all_gold(false);
    p->set_all_rare(true);
    p->set_all_painted(true);
    p->open();
    EXPECT_EQ(p->num_packs(), 2);
    EXPECT_EQ(p->count_label()->text(), "x2");
    EXPECT_EQ(p->state_machine()->current_state(), "OpenHover");
    EXPECT_FALSE(p->is_leaving());
    EXPECT_FALSE(p->easy_click_timer()->is_stopped());
    PackDraw::StackRolls next{p->all_rare(), p->all_gold(), p->all_painted()};
    // Has to be copied before the replay, which moves the shared generator back to the start of
    // the opening.
    gf::Random after = gf::rng();

    // The opening was called directly, so there is no click pitch to replay, and two packs remain,
    // so the next rolls are included.
    Replay r = replay(before, c, PackSet::RIVER, rolls, false, true);
    expect_same_cards(row.cards(), r.cards);
    for (const Card& card : r.cards) EXPECT_NE(card.rarity, game::Rarity::COMMON) << "all-rare";
    EXPECT_EQ(next.all_rare, r.next.all_rare);
    EXPECT_EQ(next.all_gold, r.next.all_gold);
    EXPECT_EQ(next.all_painted, r.next.all_painted);
    // Replay and real opening must end at the same point of the sequence. As the snapshot was
    // taken before the setters ran, this also shows that they draw nothing.
    EXPECT_EQ(gf::rng().randi(), after.randi()) << "nothing else drew from the generator";
}

// ---------------------------------------------------------------- the last pack

TEST_F(PackTest, TheLastPackShowsZeroPopsAwayAndTheStackLeavesAfterItsTime) {
    Pack* p = add_stack(PackSet::GIANT);
    wait(0.6);
    // The stack frees itself during this test. The weak handle can be asked whether it still
    // exists, while p must not be used once it is gone.
    gf::Weak<Pack> stack(p);
    click(middle_of(p));
    ASSERT_EQ(row.arrivals.size(), 4u);
    EXPECT_EQ(p->num_packs(), 0);
    EXPECT_EQ(p->count_label()->text(), "x0");
    EXPECT_EQ(p->state_machine()->current_state(), "Destroy");
    EXPECT_TRUE(p->is_leaving());

    // Presses during the last moments open nothing, whatever the easy-click setting.
    fakes.pointer.rsi = true;
    wait(0.1);
    click(middle_of(p));
    wait(0.1);
    click(middle_of(p));
    EXPECT_EQ(row.arrivals.size(), 4u);
    EXPECT_EQ(p->num_packs(), 0);
    wait(0.05);
    ASSERT_TRUE(stack.alive()) << "still there 0.28 s after the last opening";
    wait(0.1);
    EXPECT_FALSE(stack.alive()) << "gone 0.35 s after the last opening";
    EXPECT_EQ(row.arrivals.size(), 4u);
}

TEST_F(PackTest, APackBoughtWhileTheEmptiedStackLeavesIsKept) {
    Pack* p = add_stack(PackSet::OCEAN);
    wait(0.6);
    p->open();
    ASSERT_TRUE(p->is_leaving()) << "a holder starts a new stack for a pack bought now";
    // Short enough that the emptied stack is still in the tree, waiting to be removed.
    wait(0.2);
    // A holder that adds the pack to the leaving stack all the same does not lose it.
    gf::Random before = gf::rng();
    // Going from 0 to 1 raises the count and yet brings rolls, unlike going from 1 to 9. The
    // emptied stack had no next pack to roll for, so the one that arrives now needs its own.
    p->set_num_packs(p->num_packs() + 1);
    EXPECT_TRUE(drawn_exactly(before, 2)) << "the new top pack gets its stack rolls";
    EXPECT_FALSE(p->is_leaving());
    EXPECT_EQ(p->count_label()->text(), "x1");
    EXPECT_EQ(p->state_machine()->current_state(), "Create");
    gf::Weak<Pack> stack(p);
    // Outlasts what was left of the leaving time, so the stack would be gone by now if the removal
    // had not been called off.
    wait(0.5);
    ASSERT_TRUE(stack.alive());
    p->open();
    // Four cards from the first pack and four from the pack added while leaving.
    EXPECT_EQ(row.arrivals.size(), 8u);
}

// ---------------------------------------------------------------- the cards

TEST_F(PackTest, EachCardReachesTheRowBeforeTheNextIsDrawn) {
    Pack* p = add_stack(PackSet::TROPICAL, 2);
    wait(0.6);
    globals->odds().rainbow_mercy_timer = 100;
    p->open();
    ASSERT_EQ(row.arrivals.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& a = row.arrivals[size_t(i)];
        // The counts expected below hold for a run without a VOID card, so the test stops here if
        // the seed deals one.
        ASSERT_NE(a.card.tint, FishColor::VOID);
        // The counters rise after each hand-over, so card i sees the value raised i times.
        EXPECT_EQ(a.rainbow_counter, 100 + i);
        EXPECT_EQ(a.count_shown, 2) << "the count drops after the last card";
        EXPECT_EQ(a.card.pack_type, PackSet::TROPICAL);
    }
    EXPECT_NE(row.arrivals.back().card.rarity, game::Rarity::COMMON) << "the fourth card is rare or better";
    // The fourth raise comes after the last hand-over: the cards saw 100, 101, 102 and 103, and
    // the counter ends at 104.
    EXPECT_EQ(globals->odds().rainbow_mercy_timer, 104);
}

TEST_F(PackTest, AStackWithoutItsRowOpensNothing) {
    Pack* p = add_stack(PackSet::RIVER, 2);
    // Taken away after the stack has its draw, so the missing row is the only thing that can stop
    // the opening. The refusal must come before any draw or counter, or a pack's luck would be
    // spent with no card dealt.
    p->set_card_receiver(nullptr);
    Counters c = counters();
    gf::Random before = gf::rng();
    p->open();
    EXPECT_EQ(p->num_packs(), 2);
    EXPECT_EQ(globals->odds().mercy_timer(), c.mercy);
    EXPECT_TRUE(drawn_exactly(before, 0));
}

TEST_F(PackTest, AStackMadeWithoutServicesDrawsNothingAndStaysQuiet) {
    // Made by hand, since add_stack hands over the services each time. The row is given, so only
    // the services are missing.
    auto made = gf::instantiate_as<Pack>(Pack::prefab_path(PackSet::RIVER));
    made->set_card_receiver(&row);
    Pack* p = tree->root()->add_child(std::move(made));
    wait(0.6);
    gf::Random before = gf::rng();
    p->open();
    // The hover handlers are called directly, as they too must cope with having no sounds to ask
    // for.
    p->_on_mouse_entered();
    p->_on_mouse_exited();
    EXPECT_EQ(p->num_packs(), 1);
    EXPECT_TRUE(row.arrivals.empty());
    // With no draw to ask, the stack still reports a pack size of four.
    EXPECT_EQ(p->fish_per_pack(), 4);
    EXPECT_TRUE(drawn_exactly(before, 0));
    EXPECT_TRUE(fakes.draws.made_for.empty());
}

// ---------------------------------------------------------------- order of random draws

TEST_F(PackTest, APressDrawsTheClickPitchFirstThenTheCardsThenTheNextRolls) {
    Pack* p = add_stack(PackSet::FRESHWATER_FRIENDS, 2);
    wait(0.6);
    point_at(middle_of(p));  // the bump's pitch is drawn here, before the press
    gf::Random before = gf::rng();
    Counters c = counters();
    // Read before the click, because opening the first of two packs replaces them with the rolls
    // of the second.
    PackDraw::StackRolls rolls{p->all_rare(), p->all_gold(), p->all_painted()};
    click(middle_of(p));
    gf::Random after = gf::rng();
    PackDraw::StackRolls next{p->all_rare(), p->all_gold(), p->all_painted()};
    double pitch = p->second_click_sound()->pitch_scale();
    EXPECT_GE(pitch, Pack::CLICK_PITCH_MIN);
    EXPECT_LE(pitch, Pack::CLICK_PITCH_MAX);
    // Only the second click sound varies in pitch; the first keeps its normal one, so a press
    // costs a single pitch draw.
    EXPECT_DOUBLE_EQ(p->click_sound()->pitch_scale(), 1.0);

    Replay r = replay(before, c, PackSet::FRESHWATER_FRIENDS, rolls, true, true);
    EXPECT_DOUBLE_EQ(pitch, r.pitch);
    expect_same_cards(row.cards(), r.cards);
    EXPECT_EQ(next.all_rare, r.next.all_rare);
    EXPECT_EQ(next.all_gold, r.next.all_gold);
    EXPECT_EQ(gf::rng().randi(), after.randi());
}

TEST_F(PackTest, ATimerOpeningStartsWithTheCardsAndTheLastPackRollsNothingAfter) {
    Pack* p = add_stack(PackSet::OCEAN, 2);
    wait(0.6);
    point_at(middle_of(p));
    fakes.pointer.rsi = true;
    click(middle_of(p));
    ASSERT_TRUE(p->mouse_toggle);
    ASSERT_EQ(row.arrivals.size(), 4u);
    // The press has already dealt the first pack. Its cards are dropped so that only the timer's
    // opening is compared with the replay.
    row.arrivals.clear();
    gf::Random before = gf::rng();
    Counters c = counters();
    PackDraw::StackRolls rolls{p->all_rare(), p->all_gold(), p->all_painted()};
    // Called directly, so no frame runs between the two snapshots in which something else could
    // draw.
    p->_on_easy_click_timer_timeout();
    gf::Random after = gf::rng();
    EXPECT_EQ(p->num_packs(), 0);

    // Neither a press nor a remaining pack this time, so the replay consists of the cards alone.
    Replay r = replay(before, c, PackSet::OCEAN, rolls, false, false);
    expect_same_cards(row.cards(), r.cards);
    EXPECT_EQ(gf::rng().randi(), after.randi()) << "no click pitch, no stack rolls";
}

// ---------------------------------------------------------------- easy click

TEST_F(PackTest, EasyClickOpensOnePackEvery0175sWhileThePointerStays) {
    enum class Then { NOTHING, LEAVE, PRESS_AGAIN };
    struct Case {
        const char* what;
        bool rsi_mode;
        Then then;  // after the second opening
        // Counts the press as well. Leaving gives 1 press + 1 repeat = 2, and pressing again gives
        // 1 + 1 + 1 = 3.
        size_t packs_opened;
        // The toggle is set by a press even without the setting; leaving the stack or pressing
        // again clears it.
        bool toggle_after;
    };
    const Case cases[] = {
        {"repeats until the stack is empty", true, Then::NOTHING, 5, true},
        {"without the setting one press opens one", false, Then::NOTHING, 1, true},
        {"leaving the stack stops it", true, Then::LEAVE, 2, false},
        {"a second press opens one more and stops it", true, Then::PRESS_AGAIN, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        row.arrivals.clear();
        fakes.pointer.rsi = c.rsi_mode;
        Pack* p = add_stack(PackSet::RIVER, 5);
        wait(0.6);
        gf::Weak<Pack> stack(p);
        point_at(middle_of(p));
        click(middle_of(p));
        // Kept apart from the stack, because opened() is still called after an emptied stack has
        // been freed.
        const int per_pack = p->fish_per_pack();
        auto opened = [&] { return row.arrivals.size() / size_t(per_pack); };
        EXPECT_EQ(opened(), 1u);
        if (c.rsi_mode) {
            // One opening each 0.175 s: none early, one on time.
            wait(Pack::EASY_CLICK_SECONDS - 0.03);
            EXPECT_EQ(opened(), 1u);
            // Brings the wait from 0.145 s to 0.195 s, so the two checks lie on either side of
            // 0.175 s.
            wait(0.05);
            EXPECT_EQ(opened(), 2u);
        }
        if (c.then == Then::LEAVE) point_at({100, 700});
        if (c.then == Then::PRESS_AGAIN) click(middle_of(p));
        // Far more than the three remaining packs need at 0.175 s each, about 0.53 s, so a repeat
        // that failed to stop would show.
        wait(1.5);
        EXPECT_EQ(opened(), c.packs_opened);
        // Null when the stack was emptied and has removed itself; p would dangle then.
        if (Pack* still = stack.get()) {
            EXPECT_EQ(still->num_packs(), 5 - int(c.packs_opened));
            EXPECT_EQ(still->mouse_toggle, c.toggle_after);
            still->queue_free();
        } else {
            EXPECT_EQ(c.packs_opened, 5u) << "only the emptied stack leaves";
        }
        // Takes the pointer off the spot, so that the next case's stack gets an arrival of its
        // own.
        point_at({100, 700});
        step();
    }
}

// ---------------------------------------------------------------- hover

TEST_F(PackTest, HoverPulsesTheLightBumpsAndFadesTheHumInAndOut) {
    Pack* p = add_stack(PackSet::TROPICAL, 3);
    wait(0.6);
    auto& sounds = fakes.sounds;
    EXPECT_EQ(sounds.bumps + sounds.fades_in + sounds.fades_out, 0);

    point_at(middle_of(p));
    EXPECT_EQ(p->state_machine()->current_state(), "Hover");
    EXPECT_EQ(p->light_player()->current_animation(), "Pulse");
    EXPECT_TRUE(p->hover_sound()->is_playing());
    EXPECT_EQ(sounds.bumps, 1);
    EXPECT_EQ(sounds.fades_in, 1);
    EXPECT_EQ(sounds.fades_out, 0);
    wait(0.7);
    EXPECT_EQ(sounds.fades_in, 1) << "once per arrival";

    // Set by hand, without a press, to show that the pointer leaving clears it.
    p->mouse_toggle = true;
    point_at({100, 700});
    EXPECT_EQ(p->state_machine()->current_state(), "Idle");
    EXPECT_EQ(p->light_player()->assigned_animation(), "RESET");
    EXPECT_FALSE(p->mouse_toggle);
    EXPECT_EQ(sounds.fades_out, 1);

    // A stack that leaves under the pointer takes the hum with it.
    point_at(middle_of(p));
    EXPECT_EQ(sounds.bumps, 2);
    EXPECT_EQ(sounds.fades_in, 2);
    p->queue_free();
    step();
    // A lower bound, because the test does not fix how many times a vanishing stack asks for the
    // fade. What counts is that one is asked for and no new fade in follows.
    EXPECT_GE(sounds.fades_out, 2);
    EXPECT_EQ(sounds.fades_in, 2);
}

TEST_F(PackTest, AStackLeavingTheSceneFadesTheHumOut) {
    Pack* p = add_stack(PackSet::RIVER);
    wait(0.6);
    p->queue_free();
    step();
    EXPECT_EQ(fakes.sounds.fades_out, 1) << "even without the pointer on it";
}

// The shared sounds a stack asks for, on their own.
class HoverSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gf::set_res_root(GF_TEST_RES_DIR);
        gf::rng().pin_seed(77);
        gf::AudioServer::get().init(false);
        gf::Input::instance().release_all();
        game::register_game();
        sfx = tree.root()->add_child(std::make_unique<game::SFX>());
        step();
    }
    void TearDown() override {
        gf::rng().pin_seed(std::nullopt);
        gf::Input::instance().release_all();
    }
    void wait(double seconds) { step(static_cast<int>(seconds / kFrame + 0.5)); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree.step(kFrame);
    }

    // A plain member, so unlike the tree of PackTest it is still alive during TearDown and goes
    // only after it.
    gf::SceneTree tree;
    game::SFX* sfx = nullptr;
};

TEST_F(HoverSoundsTest, TheHumRunsFromTheStartAndFadesInAndOut) {
    gf::SoundPlayer* hum = sfx->sfx_hover();
    EXPECT_TRUE(hum->is_playing()) << "the hum runs from the start";
    EXPECT_DOUBLE_EQ(hum->volume_db(), game::SFX::min_hover_volume);
    sfx->fade_in_hover();
    wait(0.3);
    EXPECT_GT(hum->volume_db(), game::SFX::min_hover_volume);
    EXPECT_LT(hum->volume_db(), game::SFX::max_hover_volume);
    wait(0.4);
    // After 0.3 + 0.4 = 0.7 s the fade is over and must rest exactly on the limit, not near it.
    EXPECT_DOUBLE_EQ(hum->volume_db(), game::SFX::max_hover_volume);
    sfx->fade_out_hover();
    wait(0.35);
    EXPECT_DOUBLE_EQ(hum->volume_db(), game::SFX::min_hover_volume);
}

TEST_F(HoverSoundsTest, TheBumpIsLouderTheFasterThePointerCame) {
    struct Case {
        gf::Vec2 velocity;
        double db;
    };
    // Silence starts at -18 dB and rises evenly with speed: along the diagonal, 1000 each way adds
    // 9 and 400 adds 3.6, giving -9 and -14.4. The direction does not matter, and the level stops
    // at 0 however fast the pointer came.
    const Case cases[] = {
        {{0, 0}, -18.0}, {{1000, 1000}, -9.0}, {{-3000, 1000}, 0.0}, {{0, 9000}, 0.0}, {{-400, -400}, -14.4},
    };
    for (const Case& c : cases) {
        gf::InputEvent ev;
        ev.type = gf::InputEvent::Type::MOUSE_MOTION;
        ev.velocity = c.velocity;
        // Fed straight to the input state with no frame in between, so the bump reads exactly this
        // velocity.
        gf::Input::instance().feed(ev);
        sfx->play_bump_sfx();
        EXPECT_TRUE(sfx->sfx_bump()->is_playing());
        // The pitch is random within a tenth of normal, so only its range can be checked.
        EXPECT_GE(sfx->sfx_bump()->pitch_scale(), 0.9);
        EXPECT_LE(sfx->sfx_bump()->pitch_scale(), 1.1);
        EXPECT_NEAR(sfx->sfx_bump()->volume_db(), c.db, 1e-9) << c.velocity.x << ", " << c.velocity.y;
    }
}

// ---------------------------------------------------------------- the burst

TEST_F(PackTest, EachOpeningSetsOffABurstAtTheStackInItsColourThatGoesByItself) {
    Pack* p = add_stack(PackSet::GIANT, 2);
    wait(0.6);
    // Lists the live bursts directly under the root. Those already queued for deletion are left
    // out, as they stay among the children for a while. The pointers are good only until the
    // bursts are freed.
    auto bursts = [&] {
        std::vector<game::PackOpenParticles*> out;
        for (const auto& c : tree->root()->children())
            if (auto* b = dynamic_cast<game::PackOpenParticles*>(c.get()); b && !b->is_queued_for_deletion())
                out.push_back(b);
        return out;
    };
    p->open();
    auto made = bursts();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(made[0]->color() == p->particle_color);
    gf::Vec2 d = made[0]->global_position() - p->particle_mark()->global_position();
    EXPECT_LT(d.length(), 1e-6);
    EXPECT_TRUE(made[0]->open_sound()->is_playing());
    // The sparkles need a few frames before any are alive.
    step(3);
    EXPECT_GT(made[0]->sparkles()->alive_count(), 0u);
    p->open();
    // The second burst joins the first, which is still running, instead of replacing it.
    EXPECT_EQ(bursts().size(), 2u);
    wait(game::PackOpenParticles::LIFETIME + 0.1);
    EXPECT_TRUE(bursts().empty());
}

TEST_F(PackTest, AStackOnALayerOfItsOwnBurstsOnThatLayer) {
    auto* layer = tree->root()->make_child<gf::CanvasLayer>("Packs_Layer", 1);
    auto made = gf::instantiate_as<Pack>(Pack::prefab_path(PackSet::OCEAN));
    made->set_card_receiver(&row);
    made->set_pack_services(fakes.packs());
    made->set_position({300, 200});
    // The stack sits two levels down, in a slot on the layer, while the burst is looked for among
    // the layer's direct children. A burst added to the stack's parent would not be found.
    Pack* p = layer->make_child<gf::Node2D>("Slot")->add_child(std::move(made));
    wait(0.6);
    p->open();
    game::PackOpenParticles* burst = nullptr;
    for (const auto& c : layer->children())
        if (auto* b = dynamic_cast<game::PackOpenParticles*>(c.get())) burst = b;
    ASSERT_NE(burst, nullptr) << "drawn over the stacks, not under their layer";
    // Compared in global positions, because stack and burst have different parents. The stack is
    // not at the origin, so a burst left at zero would fail.
    EXPECT_LT((burst->global_position() - p->particle_mark()->global_position()).length(), 1e-6);
}

// ---------------------------------------------------------------- in the game scene

class PackInGameTest : public aquarium_test::AquariumTest {
protected:
    // The pointer event below has to reach the stack through the interface, so the base fixture is
    // asked for it.
    bool with_gui() const override { return true; }
};

TEST_F(PackInGameTest, AStackOfTheHolderHumsAndOpensIntoTheRow) {
    auto* holder = dynamic_cast<game::PackHolder*>(tank->pack_holder());
    ASSERT_TRUE(holder);
    // The holder makes the stack here and supplies its row and services itself, so this covers the
    // wiring that PackTest does by hand.
    auto* p = dynamic_cast<Pack*>(holder->add_pack(PackSet::RIVER));
    ASSERT_TRUE(p);
    step(36);
    EXPECT_EQ(p->fish_per_pack(), globals->odds().fish_per_pack);
    game::SFX* sfx = game::SFX::instance();
    gf::SoundPlayer* hum = sfx->sfx_hover();
    gf::InputEvent ev;
    ev.type = gf::InputEvent::Type::MOUSE_MOTION;
    ev.position = p->global_position() + p->size() * 0.5;
    tree->push_input(ev);
    step();
    EXPECT_TRUE(sfx->sfx_bump()->is_playing());
    // Gives the real hum time to finish its fade in before the level is compared exactly.
    step(42);
    EXPECT_DOUBLE_EQ(hum->volume_db(), game::SFX::max_hover_volume);
    p->open();
    ASSERT_EQ(holder->cards().size(), 4u);
    for (const game::FishCard* c : holder->cards()) {
        EXPECT_EQ(c->pack_type, PackSet::RIVER);
        // Opening a pack must also enter each fish in the player's record, not just lay its card
        // in the row.
        EXPECT_TRUE(stats->is_fish_seen(c->fish)) << c->fish;
    }
}

}  // namespace
