#pragma once
// The announcement of a newly raised fish: a panel with the fish's adult picture, its
// name with its tint and its rarity in the rarity's colour, a fanfare and a pop. It shows
// one fish at a time; fish raised while it shows wait in a queue and follow one by one as
// the player accepts (the button, or a left press anywhere on the panel). It is not modal:
// the tank stays usable around it. It listens to the registry only from the end of its
// start timer on, so the fish registered while the save loads are not announced; then it
// first announces the fish that grew up while the game was closed, in the order they grew up.
#include <deque>
#include <string>
#include <utility>

#include "rules/Vocabulary.h"
#include "engine/ui/Control.h"

namespace gf {
class AnimationPlayer;
class Button;
class Label;
class SoundPlayer;
class TextureRect;
class Timer;
}  // namespace gf

namespace game {

class NewFishPopup : public gf::Control {
    GF_CLASS(NewFishPopup, gf::Control)
public:
    static constexpr const char* SOUND = "Sounds/Announcement/fanfare.wav";
    // Long enough for the save to have loaded (it loads while the scene starts).
    static constexpr double START_SECONDS = 1.0;
    static constexpr double WIDTH = 620, HEIGHT = 640;

    NewFishPopup();
    ~NewFishPopup() override;
    static void bind(gf::Binder<NewFishPopup>& b);

    // The fish waiting behind the one shown, first in first out; empty while hidden.
    std::deque<std::pair<std::string, FishColor>> fish_queue;

    // Announces a fish now, or after those already waiting.
    void new_fish_seen(const std::string& fish, FishColor tint);
    // Dismisses the fish shown: the next waiting one follows, or the announcement hides.
    void accept();

    // The fish on show, for the inspector of tests and scripts.
    const std::string& shown_fish() const { return shown_fish_; }

    gf::TextureRect* picture() const { return picture_; }
    gf::Label* name_label() const { return name_label_; }
    gf::Label* rarity_label() const { return rarity_label_; }
    gf::Button* accept_button() const { return accept_button_; }
    gf::SoundPlayer* sound() const { return sound_; }
    // "Open" each time a fish is shown.
    gf::AnimationPlayer* fish_animation() const { return fish_anim_; }
    // "Open" when the announcement comes up, "Next" when it moves on to a waiting fish.
    gf::AnimationPlayer* panel_animation() const { return panel_anim_; }

    void _on_start_timer_timeout();
    void _on_fish_unlocked(const std::string& fish, FishColor color);
    void _gui_input(gf::InputEvent& ev) override;
    void _process(double delta) override;
    // The name is built from translated pieces; the rarity label follows by itself.
    void _locale_changed() override;

private:
    void build_panel();
    void build_animations();
    void show_fish(const std::string& fish, FishColor tint);
    // The script runner's view of new_fish_seen.
    void script_new_fish_seen(std::string fish, FishColor tint);

    std::string shown_fish_;
    FishColor shown_tint_ = FishColor::COMMON;
    double glow_phase_ = 0;
    bool listening_ = false;  // subscribed to the registry
    gf::Control* card_ = nullptr;
    gf::TextureRect* glow_ = nullptr;
    gf::TextureRect* picture_ = nullptr;
    gf::Label* name_label_ = nullptr;
    gf::Label* rarity_label_ = nullptr;
    gf::Button* accept_button_ = nullptr;
    gf::SoundPlayer* sound_ = nullptr;
    gf::AnimationPlayer* fish_anim_ = nullptr;
    gf::AnimationPlayer* panel_anim_ = nullptr;
    gf::Timer* start_timer_ = nullptr;
};

}  // namespace game
