#pragma once
// A fish of the tank: it ages by the one-second clock and by food, grows from baby
// to adult, has a sale value and, as an adult, a passive income; it swims in bursts,
// schools with its kin, turns to food and faces the way it moves.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "rules/Vocabulary.h"
#include "state/FieldTable.h"
#include "state/Persistent.h"
#include "engine/scene/CanvasItem.h"
#include "engine/core/Signal.h"

namespace gf {
class AnimationPlayer;
class Area2D;
class CollisionShape2D;
class Light2D;
class Particles2D;
class Sprite2D;
class Timer;
}  // namespace gf

namespace game {

class Fish : public gf::Node2D, public Persistent {
    GF_CLASS(Fish, gf::Node2D)
public:
    enum FishLevel : int { EGG = 0, BABY = 1, ADULT_ONE_STAR = 2, ADULT_TWO_STAR = 3, ADULT_THREE_STAR = 4 };
    // The most experience a fish holds: 285 million years of seconds, and room to add to it.
    static constexpr int64_t MAX_XP = 9'000'000'000'000'000;
    static constexpr double ANGLE_NONE = 999.0;
    static constexpr double INF = std::numeric_limits<double>::infinity();
    // Adult pictures are this wide; a species is drawn at display_length / this.
    static constexpr double ADULT_PICTURE_WIDTH = 384.0;
    static constexpr double KIN_DISTANCE = 350.0;
    // Widest body (canvas pixels) that food and the swim area see, whatever the species' size.
    static constexpr double BODY_MAX_WIDTH = 180.0;
    static constexpr double SELL_SECONDS = 0.25;
    static constexpr double SMALL_CLICK_SCALE = 0.6;
    // Collision layers: fish bodies, food pellets.
    static constexpr uint32_t LAYER_FISH_BODY = 1u << 1;
    static constexpr uint32_t LAYER_FOOD = 1u << 2;

    Fish();
    ~Fish() override;
    static void bind(gf::Binder<Fish>& b);

    // ---- identity -----------------------------------------------------------------
    std::string fish_name;
    PackSet fish_set = PackSet::FRESHWATER_FRIENDS;
    Rarity rarity = Rarity::COMMON;
    int alt_painted_color = -1;
    int64_t birth_time = 0;
    double passive_income = 0.0;
    std::string texture_path;

    // The tint; a fish given none is COMMON.
    FishColor color() const { return color_; }
    void set_color(FishColor c) { color_ = c; }

    // ---- growth -------------------------------------------------------------------
    int64_t xp() const { return xp_; }
    // Stores xp, then raises the level while xp is above the next threshold.
    void set_xp(int64_t v);
    int level() const { return level_; }
    // Stores the level, emits evolved, then plays the level's effects.
    void set_level(int v);
    const std::array<double, 4>& level_xp_thresholds() const { return thresholds_; }
    double next_level_threshold() const;
    double previous_level_threshold() const;
    bool is_adult() const { return level_ >= ADULT_ONE_STAR; }

    // ---- money --------------------------------------------------------------------
    // The sale price in cents (a real number for adults).
    double get_value() const;
    // An adult's income; asks Globals to add up the tank again.
    void init_passive_income();
    // Pays the value unless the fish is locked or already sold.
    void sell();

    bool sold() const { return sold_; }
    void set_sold(bool v);
    bool locked() const { return locked_; }
    void set_locked(bool v);
    const std::string& nickname() const { return nickname_; }
    // Cut to MAX_NICKNAME_LENGTH characters.
    void set_nickname(const std::string& n);
    static constexpr size_t MAX_NICKNAME_LENGTH = 32;
    bool highlight() const { return highlight_; }
    void set_highlight(bool v);
    // False while "Sell" plays.
    bool can_animate() const;

    // A food pellet reached this fish.
    void eat();
    // The fields of a fish's record.
    static const FieldTable<Fish>& fields();
    nlohmann::ordered_json save() override { return fields().write(*this); }
    const SavedFields& saved_fields() const override { return fields(); }
    // Its species' prefab, "Fish/{fish_name}".
    std::string prefab_path() const override;

    // ---- swimming -----------------------------------------------------------------
    double friction = 0.5;
    double horizontal_bias = 1.6;
    double mean_swim_time = 3.0;
    double var_swim_time = 2.0;
    double accel_speed = 400.0;
    double accel_duration = 0.5;
    double max_speed = 500.0;
    bool snail = false;
    bool schooling = false;
    bool top_dweller = false;
    bool bottom_dweller = false;
    // Drawn length of an adult in canvas pixels.
    double display_length = 110.0;

    gf::Vec2 velocity;
    gf::Vec2 acceleration;
    double food_angle = ANGLE_NONE;
    std::vector<gf::Weak<Fish>> fish_near_me;

    // Starts a push (direction in radians, or ANGLE_NONE to choose one).
    void swim(double direction = ANGLE_NONE);
    void return_to_center();
    void get_fish_near_me(double max_distance = KIN_DISTANCE);
    gf::Vec2 generate_swim_direction_vector(bool boid);
    // The noise part of a direction, from a uniform u (mean of three) and a side s (+1 / -1).
    static gf::Vec2 noise_direction(double u, double s, double horizontal_bias);
    // The weight of the noise in a push: 6 alone, 1 for a schooling adult, 0.4 for a schooling baby.
    double noise_weight() const;
    // A pellet entered the food-awareness area.
    void notice_food(gf::Vec2 food_position);

    // One frame of movement and turning (what _process does).
    void move(double delta);

    // ---- signals ------------------------------------------------------------------
    gf::Signal<Fish*> evolved;
    gf::Signal<> highlighted;
    gf::Signal<> nickname_changed;
    gf::Signal<> lock_changed;
    gf::Signal<> just_sold;

    // What a left press on a fish does (the inspector takes the fish); run at the end of the frame.
    using PickHandler = std::function<void(Fish*)>;
    static void set_pick_handler(PickHandler h);

    // ---- parts --------------------------------------------------------------------
    gf::Sprite2D* sprite() const { return sprite_; }
    gf::Light2D* highlight_light() const { return light_; }
    gf::AnimationPlayer* animation_player() const { return anim_; }
    gf::AnimationPlayer* level_up_player() const { return level_anim_; }
    gf::Timer* swim_timer() const { return swim_timer_; }

    // The picture path for the current level and tint.
    virtual std::string picture_path() const;
    // Puts the pictures of the current level on the sprites and sizes the shapes.
    void update_pictures();
    // Sizes the drawing and the shapes from display_length (called by the prefab builder).
    void apply_display_length();

    void _enter_tree() override;
    void _ready() override;
    void _process(double delta) override;

    void _on_second_elapsed();
    void _on_accel_timer_timeout();
    void _on_swim_timer_timeout();
    void _on_egg_roll_timer_timeout();
    void _on_kill_timer_timeout();
    void _on_click_area_mouse_entered();
    void _on_click_area_input_event(gf::InputEvent& ev);
    void _on_food_awareness_area_entered(gf::Area2D* area);

private:
    void build_parts();
    void build_animations();
    void set_click_scale(double s);
    void turn_sprite();
    void set_material_flag(const std::string& flag, bool on);

    FishColor color_ = FishColor::COMMON;
    int64_t xp_ = 0;
    int level_ = EGG;
    std::array<double, 4> thresholds_{INF, INF, INF, INF};
    std::string nickname_;
    bool locked_ = false;
    bool sold_ = false;
    bool highlight_ = false;

    gf::Node2D* visual_ = nullptr;
    gf::Node2D* wiggle_ = nullptr;
    gf::Sprite2D* sprite_ = nullptr;
    gf::Sprite2D* hybrid_sprite_ = nullptr;
    gf::Light2D* light_ = nullptr;
    gf::Light2D* flash_ = nullptr;
    gf::Particles2D* sparkles_ = nullptr;
    gf::AnimationPlayer* anim_ = nullptr;
    gf::AnimationPlayer* level_anim_ = nullptr;
    gf::Area2D* click_area_ = nullptr;
    gf::CollisionShape2D* click_shape_ = nullptr;
    gf::Area2D* body_ = nullptr;
    gf::CollisionShape2D* body_shape_ = nullptr;
    gf::Area2D* awareness_ = nullptr;
    gf::Timer* kill_timer_ = nullptr;
    gf::Timer* accel_timer_ = nullptr;
    gf::Timer* swim_timer_ = nullptr;
    gf::Timer* egg_roll_timer_ = nullptr;
};

}  // namespace game
