#pragma once
// One stack of unopened packs of a set, as it waits above the tank: the pouch of the pack
// on top with its count, glow and sparkles. A press opens the top pack into four cards that
// go to the stack's card receiver (the holder); in easy-click mode one press keeps opening, one pack every
// 0.175 s, while the pointer stays. The emptied stack pops away and leaves 0.35 s later.
// The five prefabs "Objects/Pack_Types/{set name}" are stacks of the five sets; whoever makes
// one hands it its services before it enters the scene (without them it draws nothing).
#include <memory>
#include <optional>
#include <string>

#include "rules/PackDraw.h"
#include "interface/packs/PackHolder.h"
#include "interface/packs/PackServices.h"
#include "engine/ui/Control.h"

namespace gf {
class AnimationPlayer;
class AnimationStateMachine;
class Label;
class Light2D;
class Particles2D;
class SoundPlayer;
class TextureRect;
class Timer;
class Tween;
}  // namespace gf

namespace game {

class CardReceiver;

class Pack : public gf::Control, public PackStack {
    GF_CLASS(Pack, gf::Control)
public:
    static constexpr const char* PREFAB_FOLDER = "Objects/Pack_Types";
    // The back picture and light colour of an all-gold pack.
    static constexpr const char* ALL_GOLD_BACKGROUND = "Sprites/Packs_Background6.png";
    static constexpr const char* ALL_GOLD_LIGHT_COLOR = "e9d31f";
    // From the last opening to the removal of the emptied stack.
    static constexpr double DESTROY_SECONDS = 0.35;
    // Between two openings of the easy-click repeat.
    static constexpr double EASY_CLICK_SECONDS = 0.175;
    // The second click sound's pitch band.
    static constexpr double CLICK_PITCH_MIN = 0.9, CLICK_PITCH_MAX = 1.1;
    // The pouch as shown, and the room the stack asks for around it.
    static constexpr gf::Vec2 POUCH_SIZE{168, 224};
    static constexpr gf::Vec2 STACK_SIZE{184, 244};

    Pack();
    ~Pack() override;
    static void bind(gf::Binder<Pack>& b);
    // Registers the five pack prefabs.
    static void register_prefabs();
    // The prefab path of a set's stack; empty for a number that names no set.
    static std::string prefab_path(int pack_type);

    // Filled by the prefab before the stack enters the scene.
    PackSet pack_type = PackSet::FRESHWATER_FRIENDS;
    std::string pack_background_texture;
    std::string pack_fish_texture;
    // The colour of the stack's sparkles, its light and its open burst.
    gf::Color particle_color{1, 1, 1, 1};

    // The set of the stack's packs.
    PackSet stack_pack_type() const override { return pack_type; }
    int num_packs() const override { return num_packs_; }
    // A lower count (not 0) brings the next pack to the top with fresh stack rolls; a higher
    // one rolls nothing. The label shows "x{count}". Raising the count of an emptied stack
    // that is about to leave keeps it, with fresh rolls for its new top pack.
    void set_num_packs(int v) override;

    // The stack rolls of the pack on top. Setting them changes the look at once (all-gold).
    bool all_rare() const;
    bool all_gold() const;
    bool all_painted() const;
    void set_all_rare(bool on);
    void set_all_gold(bool on);
    void set_all_painted(bool on);

    // On while this stack's easy-click repeat runs.
    bool mouse_toggle = false;
    // Cards per pack, from the draws when the stack first enters the scene.
    int fish_per_pack() const;

    // Where opened cards go; set by whoever holds the stack, which must outlive it.
    void set_card_receiver(CardReceiver* receiver) override { card_receiver_ = receiver; }
    // The draws, pointer flags and hover sounds; the stack takes its draw from them as it
    // first enters the scene.
    void set_pack_services(const PackServices& services) override { services_.emplace(services); }

    // The prefab's pictures and colours, then fresh stack rolls for the pack on top.
    void init_visuals();
    // Opens the pack on top: its cards go to the card receiver one by one, the burst goes
    // off, the count drops. Does nothing while no pack is left or without a receiver.
    void open();
    // -1 or an alternative painted colour from 1 to num, each as likely.
    static int alt_paint_roll(int num);

    // The last pack is open and the stack is on its way out: a pack bought now belongs on a new stack.
    bool is_leaving() const { return leaving_ || is_being_removed(); }

    // Pointer reactions (the interface calls them; tests may too).
    void _on_mouse_entered();
    void _on_mouse_exited();
    void _on_pressed();
    void _on_destroy_timer_timeout();
    void _on_easy_click_timer_timeout();

    // Parts, for the holder's layout and for tests.
    gf::AnimationStateMachine* state_machine() const { return state_machine_; }
    gf::AnimationPlayer* light_player() const { return light_anim_; }
    gf::Timer* easy_click_timer() const { return easy_click_timer_; }
    gf::Label* count_label() const { return count_label_; }
    gf::TextureRect* background() const { return background_; }
    gf::TextureRect* fish_picture() const { return fish_; }
    gf::Light2D* light() const { return light_; }
    // Where the open burst starts.
    gf::Node2D* particle_mark() const { return particle_mark_; }
    gf::SoundPlayer* hover_sound() const { return hover_sound_; }
    gf::SoundPlayer* click_sound() const { return click_sound_; }
    gf::SoundPlayer* second_click_sound() const { return click_sound2_; }

    void _gui_input(gf::InputEvent& ev) override;
    void _enter_tree() override;
    void _exit_tree() override;
    // The name in the new language is fitted to the banner again.
    void _locale_changed() override;

protected:
    void _resized() override;

private:
    void build_parts();
    void build_animations();
    // The back picture and the light colour, for the pack on top.
    void apply_look();
    void show_count(int v, bool pop);
    void fit_name();
    void lift(bool up);
    void spawn_open_particles();
    void revive();
    PackDraw::StackRolls rolls() const;
    void set_rolls(const PackDraw::StackRolls& r);

    int num_packs_ = 1;
    bool leaving_ = false;
    bool set_up_ = false;
    CardReceiver* card_receiver_ = nullptr;
    std::optional<PackServices> services_;
    std::unique_ptr<PackDraw> draw_;

    gf::Control* center_ = nullptr;
    gf::Control* lift_ = nullptr;
    gf::Control* visual_ = nullptr;
    gf::TextureRect* halo_ = nullptr;
    gf::TextureRect* shadow_ = nullptr;
    gf::TextureRect* stack_back_[2] = {nullptr, nullptr};
    gf::TextureRect* background_ = nullptr;
    gf::TextureRect* fish_ = nullptr;
    gf::Label* name_label_ = nullptr;
    gf::Control* badge_ = nullptr;
    gf::Label* count_label_ = nullptr;
    gf::Light2D* light_ = nullptr;
    gf::Particles2D* particles_ = nullptr;
    gf::Node2D* particle_mark_ = nullptr;
    gf::AnimationPlayer* anim_ = nullptr;
    gf::AnimationStateMachine* state_machine_ = nullptr;
    gf::AnimationPlayer* light_anim_ = nullptr;
    gf::Timer* destroy_timer_ = nullptr;
    gf::Timer* easy_click_timer_ = nullptr;
    gf::SoundPlayer* hover_sound_ = nullptr;
    gf::SoundPlayer* click_sound_ = nullptr;
    gf::SoundPlayer* click_sound2_ = nullptr;
    gf::SoundPlayer* appear_sound_ = nullptr;
    gf::Weak<gf::Tween> lift_tween_;
    gf::Weak<gf::Tween> badge_tween_;
};

}  // namespace game
