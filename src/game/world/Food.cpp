/*
 * Runs one reusable food pellet, which is switched on and off rather than created and freed.
 * Activation resets its look and meal count and starts the kill timer. While it is active, each
 * baby fish whose area touches it gets a meal, and the first meal starts the "Get_Eaten"
 * animation. The end of that animation or the timer, whichever comes first, switches the pellet
 * off through set_my_active, the one place where its state changes.
 */
#include "world/Food.h"

#include "world/Fish.h"
#include "state/PlayerStats.h"
#include "engine/core/Json.h"
#include "engine/core/Binder.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Area2D.h"
#include "engine/scene/Particles2D.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Sprite2D.h"
#include "engine/scene/Timer.h"
#include "engine/audio/SoundPlayer.h"

namespace game {
namespace {
constexpr double kPelletScale = 0.48;  // 64-pixel pictures, about 30 pixels in the water
}  // namespace

Food::Food() {
    set_name("Food");
    add_to_group("Food");
    sprite_ = make_child<gf::Sprite2D>("Sprite");
    crumbs_ = make_child<gf::Particles2D>("Crumbs");
    crumbs_->amount = 10;
    crumbs_->lifetime = 0.9;
    crumbs_->one_shot = true;
    crumbs_->explosiveness = 0.85;
    crumbs_->direction = {0, 1};
    crumbs_->spread = 160;
    crumbs_->initial_velocity_min = 25;
    crumbs_->initial_velocity_max = 70;
    crumbs_->gravity = {0, 45};
    crumbs_->damping = 1.5;
    crumbs_->scale_min = 0.075;
    crumbs_->scale_max = 0.16;
    crumbs_->angular_velocity_min = -200;
    crumbs_->angular_velocity_max = 200;
    crumbs_->color_start = {1, 1, 1, 1};
    crumbs_->color_end = {1, 1, 1, 0};
    crumbs_->local_coords = false;
    crumbs_->set_emitting(false);

    area_ = make_child<gf::Area2D>("Area");
    area_->add_to_group("Food_Area");
    area_->set_input_pickable(false);
    // The pellet sits on the food layer and looks for fish bodies only, so pellets do not react to
    // one another.
    area_->set_collision_layer(Fish::LAYER_FOOD);
    area_->set_collision_mask(Fish::LAYER_FISH_BODY);
    area_->add_shape(gf::Shape2D::circle(14));
    area_->body_entered.connect(this, &Food::_on_area_body_entered);

    kill_timer_ = make_child<gf::Timer>("KillTimer");
    kill_timer_->set_one_shot(true);
    kill_timer_->set_wait_time(LIFETIME);
    kill_timer_->timeout.connect(this, &Food::_on_kill_timer_timeout);

    anim_ = make_child<gf::AnimationPlayer>("AnimationPlayer");
    gf::Animation eaten;
    eaten.length = 0.9;  // the crumbs settle after the pellet has shrunk away
    // The pellet swells from 0.48 to 0.624 in the first 0.08 seconds and has shrunk to nothing at
    // 0.4; the remaining half second belongs to the crumbs.
    eaten.track("Sprite", "scale",
                {{0.0, gf::json_vec2(kPelletScale, kPelletScale)},
                 {0.08, gf::json_vec2(kPelletScale * 1.3, kPelletScale * 1.3)},
                 {0.4, gf::json_vec2(0, 0)}},
                gf::Trans::QUAD, gf::Ease::IN);
    eaten.call(0.0, [this] { crumbs_->restart(); });
    anim_->add_animation("Get_Eaten", std::move(eaten));
    anim_->animation_finished.connect(this, &Food::_on_animation_finished);

    drop_sound_ = make_child<gf::SoundPlayer>("DropSound", DROP_SOUND, "Effects", -12.0);
    eat_sound_ = make_child<gf::SoundPlayer>("EatSound", EAT_SOUND, "Effects", -6.0);

    sprite_->set_scale({kPelletScale, kPelletScale});
    // Gives the pellet "Food1.png" until it enters the tree and can ask PlayerStats for the real
    // level.
    set_sprite_by_food_level(0);
    // Has to stay behind the creation of the children, because it uses the area, the animation
    // player and the sprite.
    set_my_active(false);
}

void Food::bind(gf::Binder<Food>& b) {
    b.field("speed", &Food::speed);
    b.prop("my_active", &Food::my_active, &Food::set_my_active);
    b.getter("meals", &Food::meals);
    b.method("set_sprite_by_food_level", &Food::set_sprite_by_food_level);
}

void Food::register_prefab() {
    gf::register_prefab(PREFAB, [] { return std::make_unique<Food>(); });
}

void Food::_enter_tree() {
    gf::Node2D::_enter_tree();
    // Pitch of the drop, once per pellet.
    drop_sound_->set_pitch_scale(0.8 + 0.4 * gf::rng().randf());
    if (PlayerStats* ps = PlayerStats::instance()) {
        // The signal reports later changes only, so the present level is fetched once by hand.
        set_sprite_by_food_level(ps->food_level());
        ps->food_level_changed.connect(this, &Food::set_sprite_by_food_level);
    }
}

void Food::set_my_active(bool on) {
    my_active_ = on;
    set_visible(on);
    area_->set_monitoring(on);
    area_->set_monitorable(on);
    anim_->stop(true);
    // "Get_Eaten" leaves the sprite at scale 0; without this reset a reused pellet would be
    // invisible.
    sprite_->set_scale({kPelletScale, kPelletScale});
    if (on) {
        meals_ = 0;
        crumbs_->restart();
        crumbs_->set_emitting(false);
        // Switching off does not stop this timer. A timeout that reaches an inactive pellet merely
        // switches it off again, and a new activation begins with the full wait.
        kill_timer_->start(LIFETIME);
        if (is_inside_tree()) drop_sound_->play(0.0);
    }
}

void Food::set_sprite_by_food_level(int food_level) {
    // File names count from 1 and levels from 0, so level 2 shows "Food3.png".
    std::string path = "Sprites/Food/Food" + std::to_string(food_level + 1) + ".png";
    sprite_->set_texture(path);
    crumbs_->set_texture(path);
}

void Food::_on_kill_timer_timeout() { set_my_active(false); }

void Food::_on_area_body_entered(gf::Area2D* body) {
    if (!my_active_ || !body) return;
    // The area that touches the pellet is a child of the fish, hence the step to its parent. Other
    // parents give null and are ignored.
    auto* fish = dynamic_cast<Fish*>(body->parent());
    if (!fish || fish->level() != Fish::BABY) return;
    fish->eat();
    ++meals_;
    // The pellet stays active during the 0.9 seconds of the animation, so further babies are still
    // fed and counted. They must not restart the animation, or the pellet would last longer with
    // every meal.
    if (!(anim_->is_playing() && anim_->current_animation() == "Get_Eaten")) {
        anim_->play("Get_Eaten");
        eat_sound_->set_pitch_scale(0.8 + 0.4 * gf::rng().randf());
        eat_sound_->play(0.15);
    }
}

void Food::_on_animation_finished(const std::string& anim) {
    // An eaten pellet is gone; the babies around it have had their share.
    if (anim == "Get_Eaten") set_my_active(false);
}

void Food::_process(double delta) {
    gf::Node2D::_process(delta);
    // At the default speed a pellet sinks 25 pixels in its five seconds. Inactive pellets move
    // too, which does not show: they are hidden, and add_food places them afresh.
    set_position(position() + gf::Vec2{0, speed * delta});
}

}  // namespace game
