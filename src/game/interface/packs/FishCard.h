#pragma once
// One drawn fish waiting in the pack holder: its picture, rarity, tint and growth
// time, dressed by its set, tint and rarity. A press, a brush with the left button
// held or, in easy-click mode, a mere hover puts its fish into the tank on show as a
// baby; the card then dives into the water and leaves the row.
#include <array>
#include <string>

#include "rules/Vocabulary.h"
#include "engine/scene/CanvasItem.h"
#include "engine/core/Signal.h"

namespace gf {
class AnimationPlayer;
class AnimationStateMachine;
class Area2D;
class Label;
class Particles2D;
class SoundPlayer;
class Sprite2D;
class Tween;
}  // namespace gf

namespace game {

class FishCard : public gf::Node2D {
    GF_CLASS(FishCard, gf::Node2D)
public:
    static constexpr const char* PREFAB = "Objects/Fish_Card";
    // The card picture in canvas units at scale 1; the card's origin is its centre.
    static constexpr double WIDTH = 240, HEIGHT = 340;
    // How long the dive into the tank takes before the card leaves the row.
    static constexpr double CLICKED_SECONDS = 0.42;
    static constexpr int NUM_HOVER_SOUNDS = 4;
    // Shown as the name of a species the player has seen but never raised.
    static constexpr const char* UNKNOWN_NAME = "???";
    static constexpr const char* NEW_TEXT = "New!";

    FishCard();
    ~FishCard() override;
    static void bind(gf::Binder<FishCard>& b);
    static void register_prefab();

    // What the draw gives the card before it enters the scene.
    std::string fish;
    Rarity rarity = Rarity::COMMON;
    FishColor tint = FishColor::COMMON;
    PackSet pack_type = PackSet::FRESHWATER_FRIENDS;
    int alt_painted_color = -1;
    // Seconds the card waits, hidden, before it flips up: the cards of one pack come one by one.
    double deal_delay = 0.0;

    // The card's fish went into a tank; a card adds its fish once.
    bool fish_added() const { return fish_added_; }
    // The first card to show this species: the NEW label shows, and the NEW sound plays when set.
    bool is_new() const { return new_; }
    void set_new(bool v);
    // Until the end of "Clicked" the card counts as waiting in the row.
    bool in_row() const { return in_row_; }

    // Adds the fish when the card has not added it yet, the tank on show has the card's
    // water and is not full; otherwise nothing happens. True when the fish went in.
    bool check_tank_and_add_to_game();
    // Adds the fish without the tests and dives into the tank.
    void add_to_game();

    // The fish went into the tank.
    gf::Signal<> added_to_game;
    // "Clicked" ended: the card is out of the row (it leaves the scene when its sounds end).
    gf::Signal<FishCard*> left_row;

    void _on_pick_area_mouse_entered();
    void _on_pick_area_mouse_exited();
    void _on_pick_area_input_event(gf::InputEvent& ev);
    void _on_animation_finished(const std::string& anim);
    void _on_locale_changed(const std::string& locale);

    // Parts.
    gf::Node2D* visual() const { return visual_; }
    gf::Sprite2D* fish_sprite() const { return fish_sprite_; }
    gf::Sprite2D* frame_sprite() const { return frame_; }
    gf::Sprite2D* background_sprite() const { return background_; }
    gf::Sprite2D* gem_sprite() const { return gem_; }
    gf::Label* name_label() const { return name_label_; }
    gf::Label* rarity_label() const { return rarity_label_; }
    gf::Label* lifetime_label() const { return lifetime_label_; }
    gf::Label* new_label() const { return new_label_; }
    gf::Area2D* pick_area() const { return pick_area_; }
    gf::AnimationStateMachine* state_machine() const { return states_; }
    gf::AnimationPlayer* animation_player() const { return anim_; }
    // Emitters by their role: tints first, then rarities.
    enum Emitter { PAINTED_PARTICLES, GOLD_PARTICLES, BLUE_PARTICLES, PURPLE_PARTICLES, GOLDEN_PARTICLES,
                   RED_PARTICLES, NUM_EMITTERS };
    gf::Particles2D* emitter(Emitter e) const { return emitters_[e]; }
    gf::SoundPlayer* painted_sound() const { return painted_sound_; }
    gf::SoundPlayer* gold_sound() const { return gold_sound_; }
    gf::SoundPlayer* new_sound() const { return new_sound_; }
    gf::SoundPlayer* add_sound() const { return add_sound_; }
    gf::SoundPlayer* hover_sound(int i) const { return hover_sounds_[i]; }

    void _enter_tree() override;
    void _exit_tree() override;
    void _process(double delta) override;

private:
    void build_parts();
    void build_sounds();
    void build_animations();
    void build_create_animation(double delay);
    // The dive from where the card is to where its fish came in (canvas units).
    void build_clicked_animation(gf::Vec2 to);
    void set_up();
    void dress_tint();
    void dress_rarity();
    void refresh_texts();
    // Lifts (or lowers) the picture smoothly from wherever it is.
    void ease_visual(gf::Vec2 position, double scale, double seconds);
    // The pointer is on a control of the interface, which covers the card.
    bool pointer_over_interface() const;
    void leave_row();
    bool still_sounding() const;

    bool set_up_done_ = false;
    bool fish_added_ = false;
    bool new_ = false;
    bool in_row_ = true;
    bool leaving_ = false;
    double new_pulse_ = 0.0;
    double glow_phase_ = 0.0;

    gf::Node2D* visual_ = nullptr;
    gf::Sprite2D* glow_ = nullptr;
    gf::Sprite2D* background_ = nullptr;
    gf::Sprite2D* fish_sprite_ = nullptr;
    gf::Sprite2D* frame_ = nullptr;
    gf::Sprite2D* gem_ = nullptr;
    gf::Label* name_label_ = nullptr;
    gf::Label* rarity_label_ = nullptr;
    gf::Label* lifetime_label_ = nullptr;
    gf::Label* new_label_ = nullptr;
    std::array<gf::Particles2D*, NUM_EMITTERS> emitters_{};
    gf::Particles2D* add_burst_ = nullptr;
    gf::Area2D* pick_area_ = nullptr;
    gf::AnimationPlayer* anim_ = nullptr;
    gf::AnimationStateMachine* states_ = nullptr;
    gf::Weak<gf::Tween> ease_;
    gf::SoundPlayer* painted_sound_ = nullptr;
    gf::SoundPlayer* gold_sound_ = nullptr;
    gf::SoundPlayer* new_sound_ = nullptr;
    gf::SoundPlayer* add_sound_ = nullptr;
    std::array<gf::SoundPlayer*, NUM_HOVER_SOUNDS> hover_sounds_{};
};

}  // namespace game
