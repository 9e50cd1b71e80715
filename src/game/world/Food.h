#pragma once
// A food pellet of the feeding pool: it sinks slowly, feeds every baby that touches it
// while active, and goes out after five seconds.
#include "engine/scene/CanvasItem.h"

namespace gf {
class AnimationPlayer;
class Area2D;
class Particles2D;
class SoundPlayer;
class Sprite2D;
class Timer;
}  // namespace gf

namespace game {

class Food : public gf::Node2D {
    GF_CLASS(Food, gf::Node2D)
public:
    static constexpr const char* PREFAB = "Objects/Food";
    static constexpr double LIFETIME = 5.0;
    static constexpr const char* DROP_SOUND = "Sounds/Food/food_drop.wav";
    static constexpr const char* EAT_SOUND = "Sounds/Food/food_eat.wav";

    Food();
    static void bind(gf::Binder<Food>& b);
    static void register_prefab();

    // Falling speed, pixels per second.
    double speed = 5.0;

    bool my_active() const { return my_active_; }
    // Only an active pellet shows and meets fish; activating restarts its five seconds.
    void set_my_active(bool on);
    // "Sprites/Food/Food{level + 1}.png" on the sprite and the crumbs.
    void set_sprite_by_food_level(int food_level);

    gf::Sprite2D* sprite() const { return sprite_; }
    gf::Timer* kill_timer() const { return kill_timer_; }
    gf::AnimationPlayer* animation_player() const { return anim_; }
    gf::SoundPlayer* eat_sound() const { return eat_sound_; }
    // How many meals this pellet has given since its activation.
    int meals() const { return meals_; }

    void _on_area_body_entered(gf::Area2D* body);
    void _on_kill_timer_timeout();
    void _on_animation_finished(const std::string& anim);
    void _enter_tree() override;
    void _process(double delta) override;

private:
    bool my_active_ = false;
    int meals_ = 0;
    gf::Sprite2D* sprite_ = nullptr;
    gf::Particles2D* crumbs_ = nullptr;
    gf::Area2D* area_ = nullptr;
    gf::Timer* kill_timer_ = nullptr;
    gf::AnimationPlayer* anim_ = nullptr;
    gf::SoundPlayer* drop_sound_ = nullptr;
    gf::SoundPlayer* eat_sound_ = nullptr;
};

}  // namespace game
