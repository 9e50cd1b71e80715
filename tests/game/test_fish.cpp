// A fish's growth, value, income and sale, and how it swims.
#include <cmath>

#include "state/MoneyLedger.h"
#include "world/Fish.h"
#include "world/SFX.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Light2D.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/scene/Sprite2D.h"
#include "engine/scene/Timer.h"
#include "test_fish_fixture.h"

using game::Fish;
using aquarium_test::AquariumTest;

namespace {

TEST_F(AquariumTest, BabyGrowsUpOnTheTickWhereXpPassesItsLifetime) {
    // The threshold comes from 0.0833 * 3600 = 299.88, while xp is a whole number. At 299 the fish
    // is still a baby, and the next tick makes it 300, the first whole number past the threshold.
    // A grown fish has no time limit left, hence the infinite threshold afterwards.
    Fish* f = add("Goldfish");  // 0.0833 hours: 299.88 seconds
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->level(), Fish::BABY);
    EXPECT_EQ(f->xp(), 0);
    EXPECT_NEAR(f->next_level_threshold(), 299.88, 1e-9);
    int evolved = 0;
    f->evolved.connect(nullptr, "count", [&](Fish*) { ++evolved; });
    f->set_xp(299);
    EXPECT_EQ(f->level(), Fish::BABY);
    tick();
    EXPECT_EQ(f->xp(), 300);
    EXPECT_EQ(f->level(), Fish::ADULT_ONE_STAR);
    EXPECT_EQ(evolved, 1);
    EXPECT_TRUE(std::isinf(f->next_level_threshold()));
    EXPECT_TRUE(f->sprite()->get_shader_param("Adult").get<bool>());
    // The income, the evolve animation and the adult picture come at the end of the frame and in its course.
    EXPECT_EQ(f->passive_income, 0.0);
    // One frame is enough for the deferred income and for the animation to start. The picture
    // changes later in the animation, so it is checked only after 40 more frames.
    step();
    EXPECT_GT(f->passive_income, 0.0);
    EXPECT_EQ(f->level_up_player()->current_animation(), "Evolve");
    step(40);
    EXPECT_EQ(f->sprite()->texture_path(), "Sprites/Fish/Goldfish/Adult.png");
    // With one fish in the tank, the ledger's sum has to equal that fish's own income.
    EXPECT_DOUBLE_EQ(globals->ledger().foreground_passive_income, f->passive_income);
    EXPECT_TRUE(stats->is_fish_unlocked("Goldfish", game::FishColor::COMMON));
}

TEST_F(AquariumTest, StoredXpChangesNoLevelUntilTheFirstTickInTheTank) {
    // The fish is made outside the tree on purpose. There set_xp() stores the number without a
    // change of level, whereas for a fish already in the tank it can raise the level at once, as
    // the evolve sound test shows.
    auto made = gf::instantiate_as<Fish>("Fish/Goldfish");
    made->set_level(Fish::BABY);
    made->set_xp(100000);  // far beyond the lifetime, as a load sets it
    EXPECT_EQ(made->level(), Fish::BABY);
    Fish* f = tank->fishes()->add_child(std::move(made));
    // A plain frame must not raise the level, nor unlock the species. Both wait for the tick, so
    // entering the tank and growing up stay two separate moments.
    step();
    EXPECT_EQ(f->level(), Fish::BABY);
    EXPECT_FALSE(stats->is_fish_unlocked("Goldfish"));
    tick();
    EXPECT_EQ(f->level(), Fish::ADULT_ONE_STAR);
    step();
    EXPECT_EQ(f->level_up_player()->current_animation(), "Evolve");
    EXPECT_TRUE(stats->is_fish_unlocked("Goldfish", game::FishColor::COMMON));
}

TEST_F(AquariumTest, StoredEggHatchesOnItsFirstTick) {
    // The level and the picture change within the tick itself, and the animation is looked at one
    // frame later. Hatching makes a baby, which doesn't unlock the species; in the tests above
    // that comes with the first adult level.
    Fish* f = place("Goldfish", {900, 500}, Fish::EGG);
    step();
    EXPECT_EQ(f->z_index(), -1);
    EXPECT_EQ(f->sprite()->texture_path(), "Sprites/Fish/Goldfish/Egg.png");
    tick();
    EXPECT_EQ(f->level(), Fish::BABY);
    EXPECT_EQ(f->sprite()->texture_path(), "Sprites/Fish/Goldfish/Baby.png");
    step();
    EXPECT_EQ(f->level_up_player()->current_animation(), "Hatch");
    EXPECT_FALSE(stats->is_fish_unlocked("Goldfish"));
}

// The values are in cents and may have fractions; income_per_second is what passive_income must
// hold once the fish is grown.
struct ValueCase {
    const char* species;
    game::PackSet set;
    game::FishColor color;
    game::Rarity rarity;
    double baby_value, adult_value, income_per_second;
};

TEST_F(AquariumTest, ValueAndIncomeOfTheWorkedExamples) {
    const ValueCase cases[] = {
        {"Goldfish", game::PackSet::FRESHWATER_FRIENDS, game::FishColor::COMMON, game::Rarity::COMMON, 25, 500.4958333,
         0.000020105759508},
        {"Emperor Angelfish", game::PackSet::TROPICAL, game::FishColor::GOLD, game::Rarity::EPIC, 500000,
         267142857.142857, 3030.0925926},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.species);
        Fish* f = add(c.species, c.color, c.rarity, c.set);
        EXPECT_DOUBLE_EQ(f->get_value(), c.baby_value);
        // Ten million xp is far past the lifetime, so the fish counts as an adult without a tick.
        // The tolerances below scale with the expected number, because the two rows lie many
        // powers of ten apart and one fixed tolerance could not suit both.
        f->set_xp(10'000'000);
        EXPECT_NEAR(f->get_value(), c.adult_value, c.adult_value * 1e-9);
        // passive_income is brought up to date at the end of a frame, so it can't be read straight
        // after set_xp().
        step();
        EXPECT_NEAR(f->passive_income, c.income_per_second, c.income_per_second * 1e-6);
        // Every adult of the species, tint and rarity is worth the same, whatever its age.
        Fish* g = add(c.species, c.color, c.rarity, c.set);
        g->set_xp(f->xp() * 3);
        EXPECT_DOUBLE_EQ(g->get_value(), f->get_value());
    }
}

TEST_F(AquariumTest, SellingPaysWholeCentsAndLeavesAfterAQuarterSecond) {
    Fish* f = add("Goldfish");
    f->set_xp(400);
    step();
    // The second fish stays unsold. It shows that a sale takes away the income of the sold fish
    // alone and leaves the other in the tank.
    Fish* keep = add("Goldfish");
    keep->set_xp(400);
    step();
    double both = globals->ledger().foreground_passive_income;
    ASSERT_GT(both, 0.0);
    globals->ledger().money = 1000;
    // A locked fish ignores sell(): no money, no sold mark. The same fish is then unlocked, so the
    // lock is the only difference between the two attempts.
    f->set_locked(true);
    f->sell();
    EXPECT_EQ(globals->ledger().money, 1000);
    EXPECT_FALSE(f->sold());

    f->set_locked(false);
    int sold_signals = 0;
    f->just_sold.connect(nullptr, "count", [&] { ++sold_signals; });
    double announced = 0;
    globals->ledger().money_changed.connect(nullptr, "amount", [&](double v) { announced = v; });
    f->sell();
    // 1000 + 500.4958 is stored as 1500, while the signal carries the uncut 500.4958. A listener
    // that adds up the announced amounts will therefore drift from the ledger.
    EXPECT_EQ(globals->ledger().money, 1500);  // 500.4958 cents, the fraction lost
    EXPECT_NEAR(announced, 500.4958333, 1e-6);
    EXPECT_EQ(sold_signals, 1);
    // The income drops within sell() itself, with no frame in between, although the fish stays in
    // the tree until its animation is over.
    EXPECT_DOUBLE_EQ(globals->ledger().foreground_passive_income, keep->passive_income);
    EXPECT_FALSE(f->can_animate());

    // The node is deleted during the steps below, so a weak reference is needed to ask whether it
    // still exists; f must not be used after that. 14 frames are 0.233 s, short of the quarter
    // second, and 16 frames are 0.267 s, past it.
    gf::Weak<Fish> w(f);
    step(14);  // 0.233 s
    ASSERT_TRUE(w.alive());
    f->swim();
    EXPECT_EQ(f->animation_player()->current_animation(), "Sell");  // no swim stroke while sold
    step(2);
    EXPECT_FALSE(w.alive());
    EXPECT_EQ(tank->num_tank_fishes(), 1);
}

TEST_F(AquariumTest, ASoldFishIsPaidOnlyOnce) {
    // The ways are plain function pointers, which a lambda converts to only when it captures
    // nothing, so the fish is passed in as an argument.
    struct Way { const char* name; void (*sell)(Fish*); };
    const Way ways[] = {
        {"sell()", [](Fish* f) { f->sell(); }},
        {"the script hook", [](Fish* f) { ASSERT_TRUE(f->call("sell", {})); }},
        {"sold by the inspector first", [](Fish* f) { f->set_sold(true); }},
    };
    for (const auto& w : ways) {
        Fish* f = add("Goldfish");
        f->set_xp(400);
        step();
        globals->ledger().money = 1000;
        int announced = 0;
        globals->ledger().money_changed.connect(nullptr, "count", [&](double) { ++announced; });
        // Each way is followed by a direct call and a script call, so a payment that slips past
        // the sold mark on either path would show as more than 1500 or a second signal.
        w.sell(f);
        f->sell();
        f->call("sell", {});
        bool paid = std::string(w.name) != "sold by the inspector first";
        EXPECT_EQ(globals->ledger().money, paid ? 1500 : 1000) << w.name;
        EXPECT_EQ(announced, paid ? 1 : 0) << w.name;
        // The ledger outlives this round of the loop, but the lambda refers to the local
        // announced. Left connected, the next sale would write to a variable that is gone.
        globals->ledger().money_changed.disconnect(nullptr, "count");
    }
}

TEST_F(AquariumTest, TintRaritySetAndWaterTakeOnlyNumbersThatNameAMember) {
    // As the save loader and scripts set them: by name, with numbers.
    Fish* f = add("Goldfish");
    struct Case { gf::Object* target; const char* property; int number; bool taken; };
    const Case cases[] = {
        {f, "color", 3, true},       {f, "color", 4, false},     {f, "color", -1, false},
        {f, "rarity", 4, true},      {f, "rarity", 5, false},    {f, "fish_set", 2, true},
        {f, "fish_set", 7, false},   {tank, "water_type", 1, true}, {tank, "water_type", 2, false},
    };
    for (const auto& c : cases) {
        // The value is read anew for each case because taken cases change it. After color 3 is
        // taken, the refused 4 and -1 must both leave 3, which is why the fish ends up as VOID.
        gf::json before = *c.target->get(c.property);
        EXPECT_EQ(c.target->set(c.property, c.number), c.taken) << c.property << " " << c.number;
        EXPECT_EQ(*c.target->get(c.property), c.taken ? gf::json(c.number) : before) << c.property << " " << c.number;
    }
    EXPECT_EQ(f->color(), game::FishColor::VOID);
    EXPECT_EQ(tank->water_type, game::WaterType::SALTWATER);
    // After the species come tint, rarity, set and alternative picture. One number out of range
    // makes the whole call fail, and the second call shows that the same form works with valid
    // ones.
    EXPECT_FALSE(globals->call("add_fish_from_game", {"Goldfish", 4, 0, 0, -1}));
    EXPECT_TRUE(globals->call("add_fish_from_game", {"Goldfish", 2, 1, 0, -1}));
}

// Growth values from a script or a save: outside their range they are refused with a line;
// inside the game they stop at their ends instead of wrapping.
TEST_F(AquariumTest, XpLevelAndCardValuesOutsideTheirRangeAreRefused) {
    Fish* f = add("Goldfish");
    const struct {
        const char* property;
        const char* value;
    } refused[] = {
        {"xp", "9223372036854775807"}, {"xp", "-1"},    {"xp", "1e300"},  {"level", "2147483647"},
        {"level", "5"},                {"level", "-1"}, {"rarity", "-7"}, {"color", "99"},
        {"alt_painted_color", "1e10"},
    };
    // A refusal has two halves: set() returns false, and the property reads the same as before,
    // neither clamped nor partly changed.
    for (const auto& c : refused) {
        gf::json before = *f->get(c.property);
        EXPECT_FALSE(f->set(c.property, gf::json::parse(c.value))) << c.property << " " << c.value;
        EXPECT_EQ(*f->get(c.property), before) << c.property;
    }
    // At the top of the range three whole seconds must add nothing, where a plain addition would
    // go beyond the limit.
    f->set_xp(Fish::MAX_XP);
    for (int i = 0; i < 3; ++i) tree->step(1.0);
    EXPECT_EQ(f->xp(), Fish::MAX_XP);
    EXPECT_TRUE(f->is_adult());
    // The C++ setter clamps 1000 to the highest level, whereas the property of the same name
    // refused 5 above. Code inside the game gets the nearest valid level, and scripts and saves
    // get a refusal.
    f->set_level(1000);
    EXPECT_EQ(f->level(), Fish::ADULT_THREE_STAR);
    // Each call spoils one thing at a time: tint, rarity, set, and last the number of arguments,
    // six instead of five.
    EXPECT_FALSE(globals->call("add_fish_from_game", {"Goldfish", 99, 0, 0, -1}));
    EXPECT_FALSE(globals->call("add_fish_from_game", {"Goldfish", 0, -7, 0, -1}));
    EXPECT_FALSE(globals->call("add_fish_from_game", {"Goldfish", 0, 0, 1000, -1}));
    EXPECT_FALSE(globals->call("add_fish_from_game", {"Goldfish", 0, 0, 0, -1, "extra"}));
    // A tank number with no file behind it.
    for (int id : {-1, 6, 1000}) EXPECT_FALSE(tank->set("tank_id", id)) << id;
    EXPECT_EQ(tank->tank_id(), 0);
}

TEST_F(AquariumTest, GoldfishShowsItsAncientPictureAfterThirtyDays) {
    auto made = gf::instantiate_as<Fish>("Fish/Goldfish");
    made->set_level(Fish::ADULT_ONE_STAR);
    // Thirty days are 30 * 86,400 = 2,592,000 seconds, and the fish is one past that. The picture
    // is right as soon as it joins the tank, with no frame or tick needed. The tetra has the same
    // age but keeps its adult picture, so age alone doesn't choose the ancient one.
    made->set_xp(2'592'001);
    made->set_color(game::FishColor::GOLD);
    Fish* f = tank->fishes()->add_child(std::move(made));
    EXPECT_EQ(f->sprite()->texture_path(), "Sprites/Fish/Goldfish/Gold/Ancient.png");
    Fish* other = place("Neon Tetra", {500, 500}, Fish::ADULT_ONE_STAR);
    other->set_xp(2'592'001);
    EXPECT_EQ(other->picture_path(), "Sprites/Fish/Neon Tetra/Adult.png");
}

TEST_F(AquariumTest, PicturesByTint) {
    struct Case { game::FishColor color; int alt; const char* path; bool voidfish; };
    // The alternative number picks a folder of its own for a painted fish, and -1 means the usual
    // Rare folder. A void fish has no folder: it uses the common picture and gets its look from
    // the shader.
    const Case cases[] = {
        {game::FishColor::COMMON, -1, "Sprites/Fish/Betta/Baby.png", false},
        {game::FishColor::PAINTED, -1, "Sprites/Fish/Betta/Rare/Baby.png", false},
        {game::FishColor::PAINTED, 2, "Sprites/Fish/Betta/Alt2/Baby.png", false},
        {game::FishColor::GOLD, -1, "Sprites/Fish/Betta/Gold/Baby.png", false},
        {game::FishColor::VOID, -1, "Sprites/Fish/Betta/Baby.png", true},
    };
    for (const auto& c : cases) {
        Fish* f = globals->add_fish_from_game("Betta", c.color, game::Rarity::COMMON,
                                              game::PackSet::FRESHWATER_FRIENDS, c.alt);
        EXPECT_EQ(f->texture_path, c.path);
        // The parameter may be unset for other tints. Asking is_boolean() first matters, since
        // get<bool>() throws on a JSON value of another type.
        EXPECT_EQ(f->sprite()->get_shader_param("Voidfish").is_boolean() &&
                      f->sprite()->get_shader_param("Voidfish").get<bool>(),
                  c.voidfish);
    }
}

TEST_F(AquariumTest, EatingAddsXpMovesBirthBackAndFloatsTheGain) {
    Fish* f = add("Goldfish");
    int64_t born = f->birth_time;
    stats->set_food_level(2);
    f->eat();
    EXPECT_EQ(f->xp(), 15);
    // Food level 2 is worth 15 xp here. The birth time moves back by the same 15, so the fish's
    // age by the clock grows in step with its xp.
    EXPECT_EQ(f->birth_time, born - 15);
    EXPECT_EQ(f->animation_player()->current_animation(), "Egg_Roll");
    bool floated = false;
    // The floating label is found by its text property, since children without one give nothing
    // back and are passed over.
    for (auto& c : f->children())
        if (auto t = c->get("text")) floated |= *t == "+15xp";
    EXPECT_TRUE(floated);
}

TEST_F(AquariumTest, HighlightRaisesTheFishAndLightsIt) {
    Fish* f = add("Goldfish");
    Fish* snail = place("Mystery Snail", {600, 900});
    f->set_highlight(true);
    EXPECT_EQ(f->z_index(), 2);
    EXPECT_TRUE(f->highlight_light()->is_visible_in_tree());
    f->set_highlight(false);
    EXPECT_EQ(f->z_index(), 0);
    EXPECT_FALSE(f->highlight_light()->visible());
    snail->set_highlight(true);
    snail->set_highlight(false);
    // Taking the highlight off restores the layer of the kind of fish, 0 for the goldfish but -1
    // for the snail, so a fixed reset to 0 would be wrong.
    EXPECT_EQ(snail->z_index(), -1);
}

// ---- swimming ---------------------------------------------------------------------

TEST_F(AquariumTest, KinAreSameSpeciesWithinThreeHundredFiftyPixelsEitherWay) {
    Fish* me = place("Neon Tetra", {900, 500});
    struct Case { gf::Vec2 offset; const char* species; bool kin; };
    // The limit holds for each axis on its own, so the area is a square and not a circle: {340,
    // 340} is about 481 pixels away and still counts. 350 is inside and 351 outside, in either
    // direction.
    const Case cases[] = {
        {{350, 200}, "Neon Tetra", true},   {{-200, -350}, "Neon Tetra", true},
        {{351, 0}, "Neon Tetra", false},    {{0, 351}, "Neon Tetra", false},
        {{340, 340}, "Neon Tetra", true},   {{10, 10}, "Goldfish", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset.x);
        Fish* other = place(c.species, gf::Vec2{900, 500} + c.offset);
        me->get_fish_near_me();
        bool found = false;
        for (auto& w : me->fish_near_me) found |= w.get() == other;
        EXPECT_EQ(found, c.kin);
        bool self = false;
        for (auto& w : me->fish_near_me) self |= w.get() == me;
        EXPECT_TRUE(self);
        // The neighbour leaves before the next case, so each one is judged with just two fish
        // placed.
        tank->fishes()->remove_child(other);
    }
}

// The largest angle between a drawn push and straight up, over many draws.
double widest_angle_from_up(Fish* f) {
    double widest = 0;
    for (int i = 0; i < 400; ++i) {
        gf::Vec2 v = f->generate_swim_direction_vector(true);
        // y grows downwards, so {0, -1} is up. The dot product of two unit vectors can come out
        // slightly above 1 through rounding, and acos would then give NaN; the clamp prevents
        // that.
        widest = std::max(widest, std::acos(std::clamp(v.dot({0, -1}), -1.0, 1.0)));
    }
    return widest;
}

TEST_F(AquariumTest, SchoolingBabiesFollowTheirKinCloserThanAdults) {
    // Kin above, all heading up.
    Fish* baby = place("Neon Tetra", {900, 600});
    Fish* adult = place("Neon Tetra", {1300, 600}, Fish::ADULT_ONE_STAR);
    Fish* k1 = place("Neon Tetra", {900, 400});
    Fish* k2 = place("Neon Tetra", {1300, 400});
    k1->velocity = k2->velocity = {0, -100};
    baby->velocity = adult->velocity = {0, -100};
    // The lists are filled by hand, so neither pair sees the other, and each fish is in its own
    // list as get_fish_near_me() would put it. The middle of each pair lies 100 pixels straight
    // above the lower fish, so place and heading both pull up, with weights 1 and 2 adding up to
    // 3.
    baby->fish_near_me = {k1, baby};
    adult->fish_near_me = {k2, adult};
    double baby_widest = widest_angle_from_up(baby);
    double adult_widest = widest_angle_from_up(adult);
    // Noise 0.4 against 3 keeps a baby within 14 degrees; an adult's 1 against 3 reaches 39.
    EXPECT_LT(baby_widest, 14.5 * gf::PI / 180);
    // The lower limit matters as much as the upper one: it proves that adults do stray further
    // than any baby may.
    EXPECT_GT(adult_widest, 25.0 * gf::PI / 180);
    EXPECT_LT(adult_widest, 39.0 * gf::PI / 180);
}

TEST_F(AquariumTest, DrawnDirectionWeighsNoiseAgainstKinAndStretchesSidewaysTwice) {
    struct Case { const char* species; int level; bool with_kin; double noise_weight; };
    const Case cases[] = {
        {"Goldfish", Fish::BABY, false, 6.0},
        {"Goldfish", Fish::ADULT_ONE_STAR, true, 6.0},
        {"Neon Tetra", Fish::ADULT_ONE_STAR, true, 1.0},
        {"Neon Tetra", Fish::BABY, true, 0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.species) + " level " + std::to_string(c.level));
        Fish* f = place(c.species, {900, 500}, c.level);
        Fish* k = place(c.species, {1000, 300}, c.level);
        f->velocity = {30, 40};
        k->velocity = {-90, 10};
        f->fish_near_me.clear();
        // The fish is part of its own group, so the averages run over both. The middle is (950,
        // 400), which gives a pull along (50, -100), and the mean velocity is (-30, 25).
        if (c.with_kin) f->fish_near_me = {f, k};
        ASSERT_DOUBLE_EQ(f->noise_weight(), c.noise_weight);
        double hb = f->horizontal_bias;
        for (uint64_t seed : {3u, 11u, 29u}) {
            // The seed is set twice, once for this calculation and once for the fish, so both use
            // the same numbers. The draws must keep their order and count: three for the average,
            // then one for the side. An extra draw in the fish's code would break the comparison.
            gf::rng().seed(seed);
            double u = (gf::rng().randf() + gf::rng().randf() + gf::rng().randf()) / 3.0;
            double side = gf::rng().randf() < 0.5 ? -1.0 : 1.0;
            // u = 0 points down, 0.5 sideways and 1 up. The mean of three draws gathers around
            // 0.5, so sideways pushes are the common ones.
            double theta = gf::PI / 2 + side * gf::PI * u;
            gf::Vec2 n = gf::Vec2{std::cos(theta) * hb, std::sin(theta)}.normalized();
            gf::Vec2 toward, along;
            if (c.with_kin) {
                toward = ((f->position() + k->position()) * 0.5 - f->position()).normalized();
                along = ((f->velocity + k->velocity) * 0.5).normalized();
            }
            gf::Vec2 want = n * c.noise_weight + toward + along * 2.0;
            // This is the second stretch, applied to the whole sum; the first one above touched
            // the noise alone. The result is made a unit vector again afterwards, so the bias
            // changes the direction and not the strength.
            want.x *= hb;
            want = want.normalized();
            gf::rng().seed(seed);
            gf::Vec2 got = f->generate_swim_direction_vector(true);
            EXPECT_NEAR(got.x, want.x, 1e-12);
            EXPECT_NEAR(got.y, want.y, 1e-12);
        }
        tank->fishes()->remove_child(f);
        tank->fishes()->remove_child(k);
    }
}

TEST_F(AquariumTest, LoneFishSwimMostlySideways) {
    Fish* f = place("Goldfish", {900, 500});
    ASSERT_FALSE(f->schooling);
    f->get_fish_near_me();  // a species that does not school still finds itself here...
    f->fish_near_me.clear();  // ...but never keeps a list: only the noise steers
    int sideways = 0;
    for (int i = 0; i < 500; ++i) {
        gf::Vec2 v = f->generate_swim_direction_vector(true);
        EXPECT_NEAR(v.length(), 1.0, 1e-9);
        sideways += std::abs(v.x) > std::abs(v.y) ? 1 : 0;
    }
    EXPECT_GT(sideways, 450);
    // The noise itself: u = 0.5 gives a straight sideways push, u = 0 or 1 straight down or up.
    EXPECT_NEAR(Fish::noise_direction(0.5, 1, 1.6).y, 0.0, 1e-9);
    EXPECT_NEAR(Fish::noise_direction(0.0, 1, 1.6).y, 1.0, 1e-9);
}

TEST_F(AquariumTest, ReturnToTheMiddleStopsDeadAndPushesToTheTarget) {
    struct Case { const char* species; bool top, bottom; double target_y; };
    // With both flags set, the bottom wins. The old velocity in each case is not zero, so a stop
    // that didn't happen would be seen.
    const Case cases[] = {
        {"Goldfish", false, false, 400}, {"Goldfish", true, false, 110},
        {"Goldfish", false, true, 850},  {"Goldfish", true, true, 850},
    };
    for (const auto& c : cases) {
        Fish* f = place(c.species, {1700, 700});
        f->top_dweller = c.top;
        f->bottom_dweller = c.bottom;
        f->velocity = {300, 40};
        f->return_to_center();
        EXPECT_EQ(f->velocity, gf::Vec2{});
        gf::Vec2 want = (gf::Vec2{960, c.target_y} - f->position()).normalized();
        // Two unit vectors have a dot product of 1 only when they point the same way; the strength
        // is checked separately in the next line.
        EXPECT_NEAR(f->acceleration.normalized().dot(want), 1.0, 1e-9);
        EXPECT_NEAR(f->acceleration.length(), f->accel_speed, 1e-9);
    }
}

TEST_F(AquariumTest, LeavingTheSwimAreaSendsAFishBack) {
    Fish* f = place("Goldfish", {1700, 500});
    step(2);
    f->swim(0.0);  // straight right, out of the water
    f->velocity = {400, 0};
    // The loop ends on the first frame whose push points left, and gives up after 120 frames,
    // which is two seconds.
    for (int i = 0; i < 120 && f->acceleration.x >= 0; ++i) step();
    EXPECT_LT(f->acceleration.x, 0);  // pushing back towards x 960
    EXPECT_LT(f->position().x, 1960);
}

TEST_F(AquariumTest, FoodCutsABabysWaitToAQuarterButNotAnAdults) {
    Fish* baby = place("Goldfish", {900, 500});
    Fish* adult = place("Goldfish", {900, 700}, Fish::ADULT_ONE_STAR);
    step();
    for (Fish* f : {baby, adult}) f->swim_timer()->start(3.0);
    baby->notice_food({1000, 500});
    adult->notice_food({1000, 700});
    EXPECT_NEAR(baby->swim_timer()->time_left(), 0.75, 1e-9);
    EXPECT_NEAR(adult->swim_timer()->time_left(), 3.0, 1e-9);
    // The cut applies to the time that is left and adds up: 3 becomes 0.75, and a second pellet
    // makes it 0.1875.
    baby->notice_food({1000, 500});
    EXPECT_NEAR(baby->swim_timer()->time_left(), 0.1875, 1e-9);
    // The next push aims at the pellet, then the fish forgets it.
    baby->swim();
    EXPECT_NEAR(baby->acceleration.normalized().x, 1.0, 1e-6);
    EXPECT_EQ(baby->food_angle, Fish::ANGLE_NONE);
}

TEST_F(AquariumTest, PushGlideAndTurning) {
    Fish* f = place("Goldfish", {900, 500});
    f->velocity = {};
    f->acceleration = {400, 0};
    for (int i = 0; i < 30; ++i) f->move(1.0 / 60);
    // Without friction, half a second at 400 would give 200. Each frame divides the speed by 1 +
    // dt / 2, which over 30 frames leaves about 176.
    EXPECT_NEAR(f->velocity.length(), 176, 2);
    EXPECT_TRUE(f->sprite()->flip_h());  // pictures face left; moving right mirrors them
    // Slow and steep: the tilt reaches its limit, nose down when sinking.
    f->acceleration = {};
    f->velocity = {5, 50};
    f->move(1.0 / 60);
    EXPECT_NEAR(f->sprite()->rotation(), 0.2, 1e-12);
    f->velocity = {-5, 50};
    f->move(1.0 / 60);
    EXPECT_NEAR(f->sprite()->rotation(), -0.2, 1e-12);
    EXPECT_FALSE(f->sprite()->flip_h());
    // Straight down keeps the last tilt.
    f->velocity = {0, 80};
    // With no sideways speed there is no side to lean to, so the -0.2 from the move to the left
    // stays.
    f->move(1.0 / 60);
    EXPECT_NEAR(f->sprite()->rotation(), -0.2, 1e-12);
    // One long frame: the position moves with the pushed speed before the limit and the friction.
    struct Step { gf::Vec2 v0, a; gf::Vec2 moved, v1; };
    // In the third row -480 - 40 = -520, so the fish moves -52 in the 0.1 s. Only then is the
    // speed cut to 500 and divided by 1.05. Limiting before moving would give -50.
    const Step steps[] = {
        {{0, 0}, {400, 0}, {4, 0}, {40 / 1.05, 0}},
        {{600, 0}, {0, 0}, {60, 0}, {500 / 1.05, 0}},
        {{0, -480}, {0, -400}, {0, -52}, {0, -500 / 1.05}},
    };
    for (const auto& s : steps) {
        gf::Vec2 from = f->position();
        f->velocity = s.v0;
        f->acceleration = s.a;
        f->move(0.1);
        EXPECT_NEAR((f->position() - from).x, s.moved.x, 1e-9);
        EXPECT_NEAR((f->position() - from).y, s.moved.y, 1e-9);
        EXPECT_NEAR(f->velocity.x, s.v1.x, 1e-9);
        EXPECT_NEAR(f->velocity.y, s.v1.y, 1e-9);
    }
}

TEST_F(AquariumTest, SnailsCreepAlongTheBottomAndEggsStayPut) {
    Fish* snail = place("Mystery Snail", {600, 900});
    snail->acceleration = {0, -300};
    Fish* egg = place("Goldfish", {700, 900}, Fish::EGG);
    // 50 frames are 0.83 s. The snail's upward push of 300 must have no effect on its height in
    // that time, hence the exact comparison.
    step(50);  // before the first tick, which hatches the egg
    EXPECT_DOUBLE_EQ(snail->position().y, 900);
    EXPECT_EQ(egg->position(), (gf::Vec2{700, 900}));
}

TEST_F(AquariumTest, EvolveSoundPlaysWhenAFishGrowsUp) {
    Fish* f = add("Goldfish");
    auto* sfx = game::SFX::instance();
    ASSERT_NE(sfx, nullptr);
    EXPECT_FALSE(sfx->sfx_evolve()->is_playing());
    // 301 is past the 299.88 seconds of a goldfish's lifetime, so the level changes inside
    // set_xp() and the sound starts with no frame or tick. The check before it shows that nothing
    // else had started the sound.
    f->set_xp(301);
    EXPECT_TRUE(sfx->sfx_evolve()->is_playing());
}

}  // namespace
