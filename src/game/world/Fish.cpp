/*
 * Grows, moves and sells one tank fish, assembled in code from sprites, shapes, timers and two
 * animation players. Clock seconds and food both go through set_xp, which compares the total with
 * the thresholds and calls set_level; that stores the level, emits evolved and defers the visible
 * effects. Those thresholds are infinite until _enter_tree first fills them from the species'
 * lifetime, so experience set earlier is kept but raises no level. Movement runs beside this: swim
 * sets an acceleration and two timers, move applies it each frame, and the swim timer calls swim
 * again. The sold flag guards payment, and the "Sell" animation must not be replaced while it
 * plays.
 */
#include "world/Fish.h"

#include "engine/text/Utf8.h"

#include "world/ShineEffect.h"

#include <algorithm>
#include <cmath>

#include "world/SFX.h"
#include "world/MoneyEffect.h"
#include "world/ShineEffect.h"
#include "rules/FishCatalogue.h"
#include "rules/FishValue.h"
#include "state/FishCosts.h"
#include "state/GlobalClock.h"
#include "state/PackOdds.h"
#include "state/Globals.h"
#include "state/MoneyLedger.h"
#include "state/Helpers.h"
#include "state/PlayerStats.h"
#include "engine/core/Json.h"
#include "engine/core/Binder.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Area2D.h"
#include "engine/scene/Light2D.h"
#include "engine/core/Log.h"
#include "engine/scene/Particles2D.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Sprite2D.h"
#include "engine/scene/Timer.h"

namespace game {
namespace {
// One handler serves every fish, because it lives in a function-local static. It is empty until
// set_pick_handler runs, so the caller tests it before use.
Fish::PickHandler& pick_handler() {
    static Fish::PickHandler h;
    return h;
}

// This radius is the same for all species: apply_display_length resizes the click and body shapes
// but leaves the awareness circle alone.
constexpr double kAwarenessRadius = 280.0;
// The picture age of a level: egg, baby or adult.
int picture_age(int level) { return level <= Fish::EGG ? 0 : level == Fish::BABY ? 1 : 2; }

}  // namespace

Fish::Fish() {
    set_name("Fish");
    add_to_group("Persistent_Tank_Objects");
    // The parts come first: the animations are added to players that build_parts creates, and
    // apply_display_length writes to its sprites, shapes and lights. The sizes set here use the
    // default display_length, so a later change to that field needs another apply_display_length
    // call.
    build_parts();
    build_animations();
    apply_display_length();
}

Fish::~Fish() = default;

// Replaces the handler for all fish at once; an empty function makes presses do nothing.
void Fish::set_pick_handler(PickHandler h) { pick_handler() = std::move(h); }

const FieldTable<Fish>& Fish::fields() {
    using F = FieldTable<Fish>;
    using Record = nlohmann::ordered_json;
    using Load = SavedFields::Load;
    // Built once, on the first call, and shared by all fish. save() writes through this table and
    // bind() exposes it, so changing a key here changes the record and the script name together.
    static const F table({
        F::written("filename", [](const Fish& f) { return Record(prefab_resource_path(f.prefab_path())); }, Load::OWN),
        F::written("parent",
                   [](const Fish& f) { return Record(f.parent() ? f.parent()->path() : std::string("/root/Main/Tank/Fishes")); },
                   Load::OWN),
        // From scripts and saves: a value outside the range is refused, not clamped.
        F::property(
             "xp", &Fish::xp,
             [](Fish& f, int64_t v) {
                 // set_xp would clamp silently, so the range is tested before the call. MAX_XP
                 // equals the 9e15 of the check below.
                 if (v < 0 || v > MAX_XP)
                     throw std::out_of_range("xp runs from 0 to " + std::to_string(MAX_XP) + ", not " + std::to_string(v));
                 f.set_xp(v);
             },
             FieldCheck::number(0, 9e15))
            .own(),
        F::property("nickname", &Fish::nickname, &Fish::set_nickname, FieldCheck::text()),
        F::property(
             "level", &Fish::level,
             [](Fish& f, int v) {
                 // Thrown before set_level, which would otherwise clamp the number, emit evolved
                 // and play effects for a level nobody asked for.
                 if (v < EGG || v > ADULT_THREE_STAR)
                     throw std::out_of_range("level runs from " + std::to_string(EGG) + " to " +
                                             std::to_string(ADULT_THREE_STAR) + ", not " + std::to_string(v));
                 f.set_level(v);
             },
             FieldCheck::number(0, 4))
            .own(),
        F::member("birth_time", &Fish::birth_time, FieldCheck::number(0, 9e15)),
        F::member("passive_income", &Fish::passive_income, FieldCheck::number(0, 1e12)),
        // The time of saving: the fish grows by the time away.
        F::written("current_time", [](const Fish&) { return Record(gf::wall_clock().unix_time()); }, Load::OWN,
                   FieldCheck::number(0, 9e15)),
        F::property("color", &Fish::color, &Fish::set_color, FieldCheck::number(0, 3)).own(),
        F::member("fish_set", &Fish::fish_set, FieldCheck::number(0, 4)),
        F::member("rarity", &Fish::rarity, FieldCheck::number(0, 4)),
        F::property("locked", &Fish::locked, &Fish::set_locked, FieldCheck::truth()),
        F::member("alt_painted_color", &Fish::alt_painted_color, FieldCheck::number(-1, 1e6)),
    });
    return table;
}

void Fish::bind(gf::Binder<Fish>& b) {
    // The recorded fields are bound from the table. The names added below are for scripts alone
    // and do not enter the record.
    fields().bind(b);
    b.field("fish_name", &Fish::fish_name);
    b.prop("sold", &Fish::sold, &Fish::set_sold);
    b.prop("highlight", &Fish::highlight, &Fish::set_highlight);
    b.field("texture_path", &Fish::texture_path);
    b.getter("value", &Fish::get_value);
    b.getter("next_level_threshold", &Fish::next_level_threshold);
    b.getter("previous_level_threshold", &Fish::previous_level_threshold);
    b.getter("can_animate", &Fish::can_animate);
    b.getter("level_xp_thresholds", [](const Fish& f) {
        // Infinite thresholds read as -1: JSON has no infinity.
        gf::json out = gf::json::array();
        for (double t : f.level_xp_thresholds()) out.push_back(std::isinf(t) ? -1.0 : t);
        return out;
    });
    b.field("friction", &Fish::friction);
    b.field("horizontal_bias", &Fish::horizontal_bias);
    b.field("mean_swim_time", &Fish::mean_swim_time);
    b.field("var_swim_time", &Fish::var_swim_time);
    b.field("accel_speed", &Fish::accel_speed);
    b.field("accel_duration", &Fish::accel_duration);
    b.field("max_speed", &Fish::max_speed);
    b.field("snail", &Fish::snail);
    b.field("schooling", &Fish::schooling);
    b.field("top_dweller", &Fish::top_dweller);
    b.field("bottom_dweller", &Fish::bottom_dweller);
    b.field("display_length", &Fish::display_length);
    b.field("velocity", &Fish::velocity);
    b.field("acceleration", &Fish::acceleration);
    b.field("food_angle", &Fish::food_angle);
    // Counts the entries of the last look around, which include the fish itself and may include
    // kin freed since then.
    b.getter("num_fish_near_me", [](const Fish& f) { return f.fish_near_me.size(); });
    b.getter("facing_right", [](const Fish& f) { return f.sprite()->flip_h(); });
    b.method("sell", &Fish::sell);
    b.method("eat", &Fish::eat);
    b.method("swim", &Fish::swim);
    b.method("return_to_center", &Fish::return_to_center);
    b.method("init_passive_income", &Fish::init_passive_income);
    b.method("get_value", &Fish::get_value);
}

// ---- parts ------------------------------------------------------------------------

void Fish::build_parts() {
    // Two nested nodes let two animations run together: the level player scales Visual while the
    // other player scales and turns Wiggle inside it. The animation tracks find the nodes by these
    // names, so a renamed node needs its tracks renamed too.
    visual_ = make_child<gf::Node2D>("Visual");
    wiggle_ = visual_->make_child<gf::Node2D>("Wiggle");
    sprite_ = wiggle_->make_child<gf::Sprite2D>("Sprite");
    hybrid_sprite_ = wiggle_->make_child<gf::Sprite2D>("HybridSprite");
    hybrid_sprite_->set_shader_param("mask_mode", true);
    hybrid_sprite_->set_shader_param("blend_mode", false);
    hybrid_sprite_->set_shader_param("mask_texture", "Sprites/Hybrid_Masks/Mask10.png");
    hybrid_sprite_->hide();  // a tint blend the game keeps ready; it is never shown

    flash_ = visual_->make_child<gf::Light2D>("EvolveFlash");
    flash_->set_color({1.0f, 0.97f, 0.8f, 1});
    flash_->set_energy(0);

    light_ = make_child<gf::Light2D>("HighlightLight");
    light_->set_color({1.0f, 0.93f, 0.62f, 1});
    light_->set_energy(0.75);
    light_->set_enabled(false);

    sparkles_ = make_child<gf::Particles2D>("EvolveSparkles");
    sparkles_->set_texture("Sprites/VFX/Sparkle.png");
    sparkles_->amount = 16;
    sparkles_->lifetime = 0.9;
    sparkles_->one_shot = true;
    sparkles_->explosiveness = 0.9;
    sparkles_->direction = {0, -1};
    sparkles_->spread = 180;
    sparkles_->initial_velocity_min = 70;
    sparkles_->initial_velocity_max = 170;
    sparkles_->gravity = {0, -25};
    sparkles_->damping = 1.2;
    sparkles_->scale_min = 0.35;
    sparkles_->scale_max = 0.8;
    sparkles_->angular_velocity_min = -180;
    sparkles_->angular_velocity_max = 180;
    sparkles_->color_start = {1, 0.96f, 0.7f, 1};
    sparkles_->color_end = {1, 1, 1, 0};
    sparkles_->emission_shape = gf::Particles2D::Shape::SPHERE;
    sparkles_->local_coords = false;
    sparkles_->set_z_index(3);
    sparkles_->set_emitting(false);

    anim_ = make_child<gf::AnimationPlayer>("AnimationPlayer");
    level_anim_ = make_child<gf::AnimationPlayer>("LevelUpAnimationPlayer");

    click_area_ = make_child<gf::Area2D>("ClickArea");
    click_area_->set_pointer_only();
    click_shape_ = click_area_->add_shape(gf::Shape2D::rect({100, 50}));
    click_area_->mouse_entered.connect(this, &Fish::_on_click_area_mouse_entered);
    click_area_->input_event.connect(this, &Fish::_on_click_area_input_event);

    body_ = make_child<gf::Area2D>("Body");
    body_->set_is_body(true);
    // The body is there to be found by other areas. It watches for nothing itself, hence no
    // monitoring and an empty mask.
    body_->set_monitoring(false);
    body_->set_input_pickable(false);
    body_->set_collision_layer(LAYER_FISH_BODY);
    body_->set_collision_mask(0);
    body_shape_ = body_->add_shape(gf::Shape2D::rect({60, 30}));

    awareness_ = make_child<gf::Area2D>("FoodAwareness");
    awareness_->set_monitorable(false);
    awareness_->set_input_pickable(false);
    // The reverse of the body: on no layer, so nothing finds it, while its mask picks out food
    // pellets alone.
    awareness_->set_collision_layer(0);
    awareness_->set_collision_mask(LAYER_FOOD);
    awareness_->add_shape(gf::Shape2D::circle(kAwarenessRadius));
    awareness_->area_entered.connect(this, &Fish::_on_food_awareness_area_entered);

    kill_timer_ = make_child<gf::Timer>("KillTimer");
    kill_timer_->set_one_shot(true);
    // As long as the "Sell" animation, so the fish is freed just as it has faded out.
    kill_timer_->set_wait_time(SELL_SECONDS);
    kill_timer_->timeout.connect(this, &Fish::_on_kill_timer_timeout);
    // No wait time is set for this timer or the swim timer here, because swim() passes one with
    // each start.
    accel_timer_ = make_child<gf::Timer>("AccelTimer");
    accel_timer_->set_one_shot(true);
    accel_timer_->timeout.connect(this, &Fish::_on_accel_timer_timeout);
    swim_timer_ = make_child<gf::Timer>("SwimTimer");
    swim_timer_->set_one_shot(true);
    swim_timer_->timeout.connect(this, &Fish::_on_swim_timer_timeout);
    egg_roll_timer_ = make_child<gf::Timer>("EggRollTimer");
    egg_roll_timer_->set_one_shot(true);
    egg_roll_timer_->set_wait_time(3.0);
    egg_roll_timer_->set_autostart(true);
    egg_roll_timer_->timeout.connect(this, &Fish::_on_egg_roll_timer_timeout);
}

void Fish::build_animations() {
    using gf::Animation;
    using gf::Ease;
    using gf::Trans;
    // A swim stroke: the body squashes and stretches once with a small tail flick.
    Animation swim;
    swim.length = 0.56;
    // Starts and ends at scale 1 and rotation 0, so the body rests in its neutral pose between
    // strokes.
    swim.track("Visual/Wiggle", "scale",
               {{0.0, gf::json_vec2(1, 1)}, {0.12, gf::json_vec2(1.08, 0.93)}, {0.28, gf::json_vec2(0.95, 1.05)}, {0.42, gf::json_vec2(1.02, 0.985)}, {0.56, gf::json_vec2(1, 1)}},
               Trans::SINE, Ease::IN_OUT);
    swim.track("Visual/Wiggle", "rotation",
               {{0.0, 0.0}, {0.1, 0.07}, {0.25, -0.06}, {0.4, 0.03}, {0.56, 0.0}}, Trans::SINE, Ease::IN_OUT);
    anim_->add_animation("Swim", std::move(swim));

    // A wiggle from side to side: an egg rocking, a baby shaking with its food.
    Animation roll;
    roll.length = 0.7;
    roll.track("Visual/Wiggle", "rotation",
               {{0.0, 0.0}, {0.12, 0.34}, {0.3, -0.28}, {0.45, 0.17}, {0.58, -0.07}, {0.7, 0.0}}, Trans::SINE,
               Ease::IN_OUT);
    roll.track("Visual/Wiggle", "scale", {{0.0, gf::json_vec2(1, 1)}, {0.2, gf::json_vec2(1.06, 0.95)}, {0.45, gf::json_vec2(0.97, 1.03)}, {0.7, gf::json_vec2(1, 1)}},
               Trans::SINE, Ease::IN_OUT);
    anim_->add_animation("Egg_Roll", std::move(roll));

    // Sold: a hop, then it shrinks and fades away.
    Animation sell;
    sell.length = SELL_SECONDS;
    // Ends small and transparent and does not return to the neutral pose. Another animation
    // started on this player would bring the sold fish back into view, which is why the others ask
    // can_animate() first.
    sell.track("Visual/Wiggle", "scale", {{0.0, gf::json_vec2(1, 1)}, {0.06, gf::json_vec2(1.12, 1.12)}, {SELL_SECONDS, gf::json_vec2(0.25, 0.25)}},
               Trans::QUAD, Ease::IN);
    sell.track("Visual/Wiggle", "modulate_a", {{0.0, 1.0}, {0.08, 1.0}, {SELL_SECONDS, 0.0}});
    sell.track("Visual/Wiggle", "rotation", {{0.0, 0.0}, {SELL_SECONDS, -0.35}});
    anim_->add_animation("Sell", std::move(sell));

    // Hatched: the baby pops out and settles.
    Animation hatch;
    hatch.length = 0.55;
    hatch.track("Visual", "scale",
                {{0.0, gf::json_vec2(0.2, 0.2)}, {0.2, gf::json_vec2(1.22, 1.22)}, {0.34, gf::json_vec2(0.9, 0.9)}, {0.46, gf::json_vec2(1.04, 1.04)}, {0.55, gf::json_vec2(1, 1)}},
                Trans::QUAD, Ease::OUT);
    hatch.call(0.0, [this] {
        sparkles_->amount = 8;
        sparkles_->restart();
    });
    level_anim_->add_animation("Hatch", std::move(hatch));

    // Grown up: the baby swells in a flash of light, turns into the adult and settles.
    Animation evolve;
    evolve.length = 1.0;
    evolve.track("Visual", "scale",
                 {{0.0, gf::json_vec2(1, 1)}, {0.36, gf::json_vec2(1.38, 1.38)}, {0.4, gf::json_vec2(0.82, 0.82)}, {0.62, gf::json_vec2(1.1, 1.1)}, {0.8, gf::json_vec2(0.97, 0.97)},
                  {1.0, gf::json_vec2(1, 1)}},
                 Trans::QUAD, Ease::OUT);
    evolve.track("Visual/EvolveFlash", "energy", {{0.0, 0.0}, {0.38, 1.4}, {0.55, 0.7}, {1.0, 0.0}});
    // The picture changes at 0.4 s, just after the flash peaks at 0.38 s and while the body snaps
    // from 1.38 down to 0.82, so the swap is covered. set_level leaves the adult picture to this
    // call.
    evolve.call(0.4, [this] {
        update_pictures();
        sparkles_->amount = 18;
        sparkles_->restart();
    });
    level_anim_->add_animation("Evolve", std::move(evolve));
}

void Fish::apply_display_length() {
    // Among fish of the same drawing order the larger species draw first, so small fish stay in front.
    set_z_order_key(-display_length);
    // With a display_length of 192 the scale is 192 / 384 = 0.5; the default 110 gives about 0.29.
    double s = display_length / ADULT_PICTURE_WIDTH;
    sprite_->set_scale({s, s});
    hybrid_sprite_->set_scale({s, s});
    // Shapes follow the adult's outline; the young use a part of it (set_click_scale).
    click_shape_->set_shape(gf::Shape2D::rect({display_length * 0.95, display_length * 0.55}));
    // The body that the swim area watches stays modest on giants, so they turn back while most of
    // them is still in view instead of swimming all the way out of the tank first.
    body_shape_->set_shape(gf::Shape2D::rect({std::min(display_length * 0.7, BODY_MAX_WIDTH),
                                              std::min(display_length * 0.35, BODY_MAX_WIDTH * 0.5)}));
    flash_->set_texture_scale(display_length * 1.8 / 128.0);
    light_->set_texture_scale(display_length * 2.0 / 128.0);
    sparkles_->emission_radius = display_length * 0.35;
}

// Scales the shape nodes and not the rectangles, so it combines with apply_display_length in
// either order. At 0.6 a 77-wide body becomes 46.2 wide.
void Fish::set_click_scale(double s) {
    click_shape_->set_scale({s, s});
    body_shape_->set_scale({s, s});
}

// Both sprites get each flag, so the hidden one stays in step with the visible one.
void Fish::set_material_flag(const std::string& flag, bool on) {
    sprite_->set_shader_param(flag, on);
    hybrid_sprite_->set_shader_param(flag, on);
}

// ---- entering the scene -------------------------------------------------------------

void Fish::_enter_tree() {
    gf::Node2D::_enter_tree();
    // Adults are recorded in the registry.
    if (PlayerStats* ps = PlayerStats::instance())
        evolved.connect(ps, "registry", [ps](Fish* which) {
            // The signal fires after the level is stored, so level() is already the new one. Only
            // the exact first adult level counts; a later star does not record the fish again.
            if (which && which->level() == ADULT_ONE_STAR) ps->unlock_fish_and_check_novelty(which->fish_name, which->color());
        });
    // A sparkle when it grows up and when the player picks it.
    ShineEffect::attach_to(*this);
    // The name must be settled before the pictures and the lifetime are looked up, since both are
    // found by it. A fish without a scene path keeps the name it was given.
    if (!scene_file_path().empty()) fish_name = gf::prefab_basename(scene_file_path());
    // set_color only stores the tint, so a colour has to be set before the fish enters the tree
    // for this flag to follow it.
    if (color_ == FishColor::VOID) set_material_flag("Voidfish", true);
    update_pictures();
    if (GlobalClock* gc = GlobalClock::instance()) gc->second_elapsed.connect(this, &Fish::_on_second_elapsed);
    FishCosts* fc = FishCosts::instance();
    // Lifetimes are in hours and experience grows by one a second, hence the 3600: 2 hours is 7200
    // points.
    double s = fc ? fc->get_lifetime(fish_name) * 3600.0 : 0.0;
    if (!fc || !fc->has_fish(fish_name)) gf::log_line("Fish: " + fish_name + " is not in the catalogue");
    // Indexed by the level to be reached. With a lifetime of 7200, an egg hatches at 1 xp (above
    // 0), a baby grows up at 7201 (above 7200), and the infinite last entry stops growth by
    // experience at the first adult level.
    thresholds_ = {0.0, 0.0, s, INF};
    // Starts the chain of pushes, which the swim timer then keeps going. Eggs run it too, but
    // move() holds them still.
    swim();
}

void Fish::_ready() { gf::Node2D::_ready(); }

std::string Fish::picture_path() const {
    return Helpers::get_fish_texture_path(fish_name, color_, picture_age(level_), false, alt_painted_color);
}

void Fish::update_pictures() {
    texture_path = picture_path();
    sprite_->set_texture(texture_path);
    // Picks another of tints 0 to 2: 0 gives 1, 1 gives 2, 2 gives 0, and 3 gives 1.
    auto other = static_cast<FishColor>((color_ + 1) % 3);
    hybrid_sprite_->set_texture(Helpers::get_fish_texture_path(fish_name, other, picture_age(level_)));
    set_material_flag("Adult", level_ >= ADULT_ONE_STAR);
}

// ---- growth -------------------------------------------------------------------------

double Fish::next_level_threshold() const {
    // Levels whose next index lies past the four entries get infinity, so the loop in set_xp ends
    // for the highest stars as well.
    int i = level_ + 1;
    return i >= 0 && i < int(thresholds_.size()) ? thresholds_[i] : INF;
}

double Fish::previous_level_threshold() const {
    return level_ >= 0 && level_ < int(thresholds_.size()) ? thresholds_[level_] : INF;
}

void Fish::set_xp(int64_t v) {
    // The clamp leaves room for the additions of the clock and of food without overflow. MAX_XP is
    // also below 2^53, so the conversion to double for the comparison is exact.
    xp_ = std::clamp<int64_t>(v, 0, MAX_XP);
    while (double(xp_) > next_level_threshold()) set_level(level_ + 1);
}

// Leaves the experience as it is. Calling it with the current level still emits evolved and
// repeats the effects. Listeners run inside this call, before the deferred animation, push and
// click size.
void Fish::set_level(int v) {
    v = std::clamp<int>(v, EGG, ADULT_THREE_STAR);
    level_ = v;
    evolved.emit(this);
    if (v == EGG) {
        if (is_inside_tree()) update_pictures();
        set_z_index(-1);
        call_deferred([this] { set_click_scale(SMALL_CLICK_SCALE); });
    } else if (v == BABY) {
        if (is_inside_tree()) update_pictures();
        call_deferred([this] {
            level_anim_->play("Hatch");
            swim();
            set_click_scale(SMALL_CLICK_SCALE);
        });
    } else if (v >= ADULT_ONE_STAR) {
        if (SFX* sfx = SFX::instance()) sfx->play_evolve();
        // Deferred work reads the fish as it is when the queue runs, so the income uses whatever
        // fields have been set by then. One jump in xp can cross two thresholds; the hatching work
        // is then queued ahead of this.
        call_deferred([this] {
            level_anim_->play("Evolve");
            swim();
            init_passive_income();
            set_click_scale(1.0);
        });
    }
    set_material_flag("Adult", v >= ADULT_ONE_STAR);
}

void Fish::_on_second_elapsed() {
    set_xp(xp_ + 1);
    // Kin are looked up only when the next push will need them. A noticed pellet decides that push
    // instead, and swim() clears the angle once it is used.
    if (schooling && food_angle == ANGLE_NONE) get_fish_near_me();
}

// ---- money --------------------------------------------------------------------------

double Fish::get_value() const {
    const PackOdds* odds = PackOdds::instance();
    const Money cost = FishCatalogue::fish_cost(fish_set, odds ? odds->fish_per_pack : 0);
    const bool adult = level_ >= ADULT_ONE_STAR;
    FishCosts* fc = adult ? FishCosts::instance() : nullptr;
    // The young are valued with 0 hours and adult false; the lifetime is looked up for adults
    // alone.
    const double hours = fc ? fc->get_lifetime(fish_name) : 0.0;
    return FishValue::sale_value(cost, fish_set, color_, rarity, hours, adult);
}

void Fish::init_passive_income() {
    // The income is derived from the sale value, so it has to be worked out again when a field
    // behind that value changes.
    if (level_ < ADULT_ONE_STAR) return;
    FishCosts* fc = FishCosts::instance();
    const double hours = fc ? fc->get_lifetime(fish_name) : 0.0;
    passive_income = FishValue::passive_income(get_value(), fish_set, hours);
    if (Globals* g = Globals::instance()) g->update_foreground_passive_income();
}

void Fish::sell() {
    // A fish is paid for once, however it was sold.
    if (locked_ || sold_) return;
    // The flag is set before the payment, so a just_sold listener that calls sell() again returns
    // at the guard and the fish is paid for once. The fish stays in the tree for SELL_SECONDS
    // more, so code that walks the tank in that time must look at sold().
    set_sold(true);
    if (MoneyLedger* ledger = MoneyLedger::instance()) ledger->set_money(double(ledger->money) + get_value(), true);
    if (Globals* g = Globals::instance()) g->update_foreground_passive_income();
}

// Marks and removes the fish without paying; payment belongs to sell(). Passing false only stores
// the flag.
void Fish::set_sold(bool v) {
    sold_ = v;
    if (!v) return;
    anim_->play("Sell");
    just_sold.emit();
    kill_timer_->start(SELL_SECONDS);
}

void Fish::_on_kill_timer_timeout() { queue_free(); }

void Fish::set_locked(bool v) {
    locked_ = v;
    lock_changed.emit();
}

void Fish::set_nickname(const std::string& n) {
    // As long as a typed one at most, never cut inside a character.
    nickname_ = gf::utf8::prefix(gf::utf8::sanitize(n), MAX_NICKNAME_LENGTH);
    nickname_changed.emit();
}

// The drawing order runs from -1 for eggs and snails, through 0 at rest and 1 under the pointer,
// to 2 when highlighted.
void Fish::set_highlight(bool v) {
    highlight_ = v;
    light_->set_enabled(v);
    set_material_flag("Highlight", v);
    if (v) {
        highlighted.emit();
        set_z_index(2);
    } else {
        set_z_index(snail ? -1 : 0);
    }
}

// Asked before each start of "Swim" or "Egg_Roll". A fish outside the tree always answers true.
bool Fish::can_animate() const {
    if (!is_inside_tree()) return true;
    return !(anim_->is_playing() && anim_->current_animation() == "Sell");
}

void Fish::eat() {
    int e = 5;
    if (Globals* g = Globals::instance()) e = g->xp_per_food;
    // With 5 xp per food and food level 3, a pellet gives 5 + 5 * 3 = 20.
    if (PlayerStats* ps = PlayerStats::instance()) e += 5 * ps->food_level();
    set_xp(xp_ + e);
    // The birth moves back by the same number of seconds, so an age counted from birth_time gains
    // as much as the experience does.
    birth_time -= e;
    if (auto fx = gf::instantiate(MoneyEffect::PREFAB)) {
        if (auto* me = dynamic_cast<MoneyEffect*>(fx.get())) me->set_text_maker([e] { return MoneyEffect::xp_text(e); });
        // Negative y is up, so the text starts above the middle of the fish: 33 pixels for a
        // length of 110. The effect must be set up before add_child takes ownership of it.
        if (auto* n2 = dynamic_cast<gf::Node2D*>(fx.get())) n2->set_position({0, -display_length * 0.3});
        add_child(std::move(fx));
    }
    if (can_animate()) anim_->play("Egg_Roll");
}

std::string Fish::prefab_path() const {
    // The path it was loaded from wins; the name is the fallback, and a fish with neither gives an
    // empty string.
    if (!scene_file_path().empty()) return scene_file_path();
    return fish_name.empty() ? std::string() : "Fish/" + fish_name;
}

// ---- swimming -----------------------------------------------------------------------

gf::Vec2 Fish::noise_direction(double u, double s, double hb) {
    // A u of 0.5 points level, left for s = 1 and right for s = -1, while 0 and 1 point straight
    // down or up. The bias then flattens the rest: u = 0.25 with s = -1 is 45 degrees, and a bias
    // of 1.6 makes it about 32.
    double theta = gf::PI / 2 + s * gf::PI * u;
    return gf::Vec2{std::cos(theta) * hb, std::sin(theta)}.normalized();
}

double Fish::noise_weight() const {
    if (!schooling) return 6.0;
    return level_ == BABY ? 0.4 : 1.0;
}

gf::Vec2 Fish::generate_swim_direction_vector(bool boid) {
    auto& r = gf::rng();
    // The mean of three draws gathers around 0.5, so level headings are more common than steep
    // ones.
    double u = (r.randf() + r.randf() + r.randf()) / 3.0;
    double s = r.randf() - 0.5 < 0 ? -1.0 : 1.0;
    gf::Vec2 n = noise_direction(u, s, horizontal_bias);
    gf::Vec2 c, a;
    if (boid && !fish_near_me.empty()) {
        gf::Vec2 sum_pos, sum_vel;
        int count = 0;
        for (auto& w : fish_near_me) {
            Fish* f = w.get();
            // The list can be up to a second old or more, and a fish in it may have been freed.
            // The count covers live ones only, which also keeps the division below from meeting
            // zero.
            if (!f) continue;
            sum_pos += f->position();
            sum_vel += f->velocity;
            ++count;
        }
        if (count > 0) {
            c = sum_pos / count - position();
            a = sum_vel / count;
        }
    }
    c = c.normalized();
    a = a.normalized();
    // Each part is a unit vector at most, so the weights decide. A loner's noise of 6 outweighs
    // the 3 that kin can add, while a schooling adult's noise of 1 and a baby's 0.4 let the school
    // lead.
    gf::Vec2 v = n * noise_weight() + c * 1.0 + a * 2.0;
    v.x *= horizontal_bias;
    return v.normalized();
}

void Fish::swim(double direction) {
    // One push is short and the rest is coasting: at 400 for 0.5 s it adds about 200 to the speed
    // before friction. A duration of zero or less becomes 0.01 s.
    accel_timer_->start(accel_duration > 0 ? accel_duration : 0.01);
    gf::Vec2 dir;
    // A given direction comes first, then noticed food, then a free choice. A given direction
    // leaves food_angle stored, so the food is still sought on the following push.
    if (direction != ANGLE_NONE) {
        dir = gf::Vec2::from_angle(direction);
    } else if (food_angle != ANGLE_NONE) {
        dir = gf::Vec2::from_angle(food_angle);
        food_angle = ANGLE_NONE;
    } else {
        dir = generate_swim_direction_vector(true);
    }
    acceleration = dir * accel_speed;
    // With a mean of 3 and a variation of 2 the next push comes after 2 to 4 seconds. The floor of
    // 0.05 keeps the wait positive whatever the species' numbers are.
    double t = mean_swim_time + var_swim_time * (gf::rng().randf() - 0.5);
    swim_timer_->start(std::max(t, 0.05));
    if (level_ != EGG && can_animate()) anim_->play("Swim");
}

void Fish::_on_accel_timer_timeout() { acceleration = {}; }
void Fish::_on_swim_timer_timeout() { swim(); }

void Fish::return_to_center() {
    double ty = 400.0;
    if (top_dweller) ty = 110.0;
    if (bottom_dweller) ty = 850.0;
    // The old speed is dropped first, or it would go on carrying the fish outward against the new
    // push. If both dweller flags are set, the bottom depth is used.
    velocity = {};
    swim(position().angle_to_point({960.0, ty}));
}

void Fish::get_fish_near_me(double max_distance) {
    // Clearing keeps the vector's memory, so the reserve below allocates only when the tank has
    // grown.
    fish_near_me.clear();
    gf::Node* container = parent();
    if (!container) return;
    gf::Vec2 me = position();
    // Room for every sibling once, so the once-a-second look around does not grow the list.
    if (fish_near_me.capacity() < container->child_count()) fish_near_me.reserve(container->child_count());
    for (auto& c : container->children()) {
        auto* f = dynamic_cast<Fish*>(c.get());
        if (!f || f->is_queued_for_deletion() || f->fish_name != fish_name) continue;
        gf::Vec2 d = f->position() - me;
        // The larger of the two offsets is compared, so the reach is a square: at 350, a fish 340
        // across and 340 down counts although it is about 481 away. The fish itself always passes
        // and so joins its own averages.
        if (std::max(std::abs(d.x), std::abs(d.y)) <= max_distance) fish_near_me.emplace_back(f);
    }
}

void Fish::notice_food(gf::Vec2 food_position) {
    food_angle = global_position().angle_to_point(food_position);
    // A quarter of the wait makes the fish turn sooner: 2 s left becomes 0.5 s, and a second
    // pellet makes it 0.125 s. The newest pellet's angle replaces the earlier one. First-level
    // adults finish their wait unhurried.
    if (level_ != ADULT_ONE_STAR && !swim_timer_->is_stopped()) swim_timer_->start(swim_timer_->time_left() / 4.0);
}

void Fish::_on_food_awareness_area_entered(gf::Area2D* area) {
    if (!area || !area->is_in_group("Food_Area")) return;
    notice_food(area->global_position());
}

void Fish::move(double delta) {
    if (level_ == EGG) return;
    if (snail) acceleration.y = 0;
    // Speed changes before position, so the step uses the new velocity. The cap and the friction
    // come afterwards and act on the next frame's step.
    velocity += acceleration * delta;
    set_position(position() + velocity * delta);
    double speed = velocity.length();
    if (speed > max_speed && speed > 0) velocity *= max_speed / speed;
    // Dividing keeps the factor between 0 and 1 however long the frame is, so friction slows the
    // fish but cannot reverse it. A friction of 0.5 over 0.02 s gives 1 / 1.01.
    velocity *= 1.0 / (1.0 + friction * delta);
    turn_sprite();
}

void Fish::turn_sprite() {
    // The pictures face left as drawn, so moving right needs the flip. No sideways speed counts as
    // left.
    bool right = velocity.x > 0;
    sprite_->set_flip_h(right);
    hybrid_sprite_->set_flip_h(right);
    bool rolling = anim_->is_playing() && anim_->current_animation() == "Egg_Roll";
    if (!rolling && velocity.x != 0) {
        // Dividing by x times its own size keeps the sign and levels the fish out as it speeds up.
        // A velocity of (100, 50) tilts it by 0.005, while (10, 30) gives 0.29, cut to 0.2. The
        // test above keeps zero out of the divisor.
        double r = std::atan(velocity.y / (velocity.x * std::abs(velocity.x)));
        sprite_->set_rotation(std::clamp(r, -0.2, 0.2));
        hybrid_sprite_->set_rotation(sprite_->rotation());
    }
}

void Fish::_process(double delta) {
    gf::Node2D::_process(delta);
    move(delta);
}

void Fish::_on_egg_roll_timer_timeout() {
    // Returning without a restart ends the one-shot chain once the egg has hatched. Until then the
    // next roll follows in 1 to 11 seconds.
    if (level_ != EGG) return;
    if (can_animate()) anim_->play("Egg_Roll");
    egg_roll_timer_->start(1.0 + 10.0 * gf::rng().randf());
}

// ---- pointer ------------------------------------------------------------------------

void Fish::_on_click_area_mouse_entered() { set_z_index(1); }

void Fish::_on_click_area_input_event(gf::InputEvent& ev) {
    if (!ev.is_left_button() || !ev.pressed) return;
    if (gf::SceneTree* t = tree()) t->set_input_as_handled();
    // The press is marked as handled at once, but the handler waits for the deferred call, so it
    // does not run in the middle of input delivery. It is looked up at that point, and the one set
    // by then is used.
    call_deferred([this] {
        if (pick_handler()) pick_handler()(this);
    });
}

}  // namespace game
