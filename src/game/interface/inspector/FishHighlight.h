#pragma once
// The fish inspector: one fish's picture, name (with renaming), growth, income per day,
// sale price, tint and rarity, and what can be done with it: sell, lock, move to another
// tank of its water. The main inspector (`highlight` on) stands on the main screen and
// shows the fish the player picked; the row form (HorizontalFishHighlight) is one line of
// the tank menu. A fish that has left the scene counts as none.
#include <string>

#include "interface/common/Screen.h"
#include "engine/core/Object.h"
#include "engine/core/Signal.h"
#include "engine/ui/Containers.h"

namespace gf {
class AnimationPlayer;
class Button;
class Label;
class SoundPlayer;
class TextureRect;
}  // namespace gf

namespace game {

class Fish;
class Main;
class LockButton;
class NameRow;
class TankSelector;
class XpBar;

class FishHighlight : public gf::PanelContainer, public Screen {
    GF_CLASS(FishHighlight, gf::PanelContainer)
public:
    static constexpr const char* INCOME_KEY = "Earning $x.yz per day.";
    static constexpr const char* SELECT_SOUND = "Sounds/UI/bump.wav";
    // A Goldfish older than this (30 days) shows its ancient picture.
    static constexpr int64_t ANCIENT_XP = 2592000;

    // highlight: the main inspector (true) or a tank menu row (false).
    explicit FishHighlight(bool highlight = true);
    ~FishHighlight() override;
    static void bind(gf::Binder<FishHighlight>& b);

    // The shown fish, or null (also once it has left the scene).
    Fish* fish() const;
    // Shows a fish, or clears the inspector with null.
    void set_fish(Fish* f);
    bool highlight() const { return highlight_; }
    void clear_fish() { set_fish(nullptr); }

    // Refreshes every part from the fish; needs a valid fish.
    void Update();
    // Sells the shown fish; it must be set and not locked.
    void sell_fish();
    // Lets go of the previous fish's look and hides.
    void clear(Fish* previous);
    void set_rarity_label_text();
    // One second of growth on the bar. The main inspector follows the clock itself; the tank
    // menu ticks the rows it shows.
    void tick();
    // The selector's texts follow the language.
    void update_language();
    // A row kept through a rebuild of the menu: as one made afresh for its fish (no rename under
    // way, the move's selector closed, every text written again in the current language).
    void refresh_as_new();

    // Puts the main inspector on the main screen and wires it: a left press on a fish shows
    // it, a left press on the water lets go, the way back and the shop let go.
    static FishHighlight* build_main_inspector(Main& main);

    // "Earning $1.23 per day." in the current language for an income in cents per second.
    static std::string income_text(double passive_income);

    // The tank changed (the inspector let go of its fish first).
    gf::Signal<> tank_changed_proxy;

    gf::TextureRect* picture() const { return picture_; }
    // "Hover" and "RESET" of the picture (a row makes them when the pointer first comes).
    gf::AnimationPlayer* picture_animation() const { return anim_; }
    NameRow* name_row() const { return name_row_; }
    XpBar* xp_bar() const { return xp_bar_; }
    gf::Label* income_label() const { return income_label_; }
    gf::Label* price_label() const { return price_label_; }
    gf::Button* sell_button() const { return sell_button_; }
    LockButton* lock_button() const { return lock_button_; }
    gf::Button* switch_tank_button() const { return switch_button_; }
    // The move's tank selector (made when first needed).
    TankSelector* selector() { return ensure_selector(); }
    gf::Label* rarity_label() const { return rarity_label_; }

    // Screen: the way back and the shop let go of the fish; zen mode hides it.
    bool is_screen_open() const override { return fish() != nullptr; }
    void open_screen() override {}
    void close_screen() override { set_fish(nullptr); }
    void set_screen_shown(bool shown) override;

    void _ready() override;
    void _exit_tree() override;
    void _process(double delta) override;

protected:
    // The row form removes itself where the main inspector hides.
    virtual void on_fish_gone();

private:
    void build_main();
    void build_row();
    void build_parts();
    void build_animations();
    void refresh_later();
    void _on_lock_pressed();
    void _on_switch_tank_pressed();
    void _on_tank_selected(int tank_id);
    void _on_new_nickname_entered(const std::string& nickname);
    void _on_evolved(Fish* which);
    void _on_fish_deleted();
    void _on_tank_changed();
    void _on_picture_input(gf::InputEvent& ev);
    void _on_picture_entered();
    void _on_picture_exited();
    void set_shown(bool on);
    TankSelector* ensure_selector();

    bool highlight_ = true;
    bool shown_ = false;      // showing a fish
    bool zen_hidden_ = false;
    gf::Weak<Fish> fish_;

    gf::TextureRect* picture_ = nullptr;
    gf::AnimationPlayer* anim_ = nullptr;
    NameRow* name_row_ = nullptr;
    XpBar* xp_bar_ = nullptr;
    gf::Label* income_label_ = nullptr;
    gf::Label* price_label_ = nullptr;
    gf::Button* sell_button_ = nullptr;
    LockButton* lock_button_ = nullptr;
    gf::Button* switch_button_ = nullptr;
    TankSelector* selector_ = nullptr;
    gf::Control* selector_holder_ = nullptr;
    gf::Label* rarity_label_ = nullptr;
    gf::SoundPlayer* select_sound_ = nullptr;
};

}  // namespace game
