#pragma once
// The root of the game's scene and the object that starts the game: it holds the
// tank and the interface layers above it, answers the hotkeys, runs zen mode, mute
// and the autosave, opens and closes the settings, and wires the main interface's
// buttons to the screens behind them. What is open over the tank lives in its screen stack.
// It is the interface's ScreenHost.
#include <functional>
#include <string>

#include "app/ScreenStack.h"
#include "interface/common/ScreenHost.h"
#include "state/InspectedFish.h"
#include "state/Singleton.h"
#include "engine/scene/CanvasItem.h"
#include "engine/scene/Timer.h"

namespace gf {
class BaseButton;
class Button;
class Control;
class Label;
}  // namespace gf

namespace game {

class FishHighlight;
class MoneyLabel;
class TankSelector;

class Main : public Singleton<Main, gf::Node2D>, public ScreenHost, public InspectedFish {
    GF_CLASS(Main, gf::Node2D)
public:
    static constexpr const char* COMMUNITY_CHAT_URL = "https://glimmerfin.game/community";
    static constexpr double AUTOSAVE_SECONDS = 60.0;

    Main();
    ~Main() override;
    static void bind(gf::Binder<Main>& b);

    std::string version = "glimmerfin v " GF_VERSION;

    bool mute() const { return mute_; }
    // Master bus at -60 dB when on, 0 dB when off, whatever the settings gave it.
    void set_mute(bool on);
    bool settings_up() const { return screens_.is_open(ScreenSlot::SETTINGS); }
    // Shows or hides the settings layer; the settings button follows.
    void set_settings_up(bool up);
    bool zen() const { return zen_; }
    // Hides (or shows again) the whole interface.
    void set_zen(bool on);

    // Opens the shop: the collection leaves first, the shop button shows pressed.
    void enter_shop();
    // Hides the change-tank button and the selector.
    void reset_tank_swap_selector();

    // What is open over the tank. A screen registers here as it is built; the bar's button
    // for it works from then on.
    ScreenStack& screens() override { return screens_; }
    const ScreenStack& screens() const { return screens_; }
    // Whether the platform's back request opens and closes the settings (on phones).
    bool back_opens_settings() const { return back_opens_settings_; }
    void set_back_opens_settings(bool on) { back_opens_settings_ = on; }
    // The autosave's work (saving the game), run before the timer starts again.
    void set_autosave_action(std::function<void()> save) { autosave_action_ = std::move(save); }
    // The save of a normal quit: the whole game, false when a file of it could not be written.
    void set_quit_save_action(std::function<bool()> save) { quit_save_action_ = std::move(save); }

    // Writes the gold pity counter into the developer readout.
    void show_mercy_timer(int value);

    // Reactions to the scene's events.
    void _on_shop_button_pressed();
    void _on_shop_closed();
    void _on_collection_button_pressed();
    void _on_tank_menu_button_pressed();
    void _on_settings_button_pressed();
    void _on_mute_button_toggled(bool pressed);
    void _on_community_button_pressed();
    void _on_tank_swap_button_pressed();
    void _on_tank_change_complete();
    void _on_settings_x_button_proxy();
    void _on_settings_zen_started();
    // A mouse button on the settings' background closes them, except the wheel (press or release).
    void _on_settings_background_input(gf::InputEvent& ev);
    void _on_autosave_timer_timeout();
    // The platform's requests: quit saves the game first (a failed write is logged and the quit
    // goes on); back closes the top popup, else flips the settings on phones.
    void _on_quit_requested();
    void _on_back_requested();

    // The scene's parts.
    gf::Node2D& scene_root() override { return *this; }
    gf::CanvasLayer* menus_layer() const override { return menus_layer_; }
    gf::CanvasLayer* tutorial_layer() const override { return tutorial_layer_; }
    gf::CanvasLayer* settings_layer() const override { return settings_layer_; }
    gf::Control* ui_container() const override { return ui_container_; }
    MoneyLabel* money_label() const { return money_label_; }
    gf::Button* shop_button() const { return shop_button_; }
    gf::Button* collection_button() const { return collection_button_; }
    gf::Button* tank_menu_button() const { return tank_menu_button_; }
    gf::Button* settings_button() const { return settings_button_; }
    gf::Button* mute_button() const { return mute_button_; }
    gf::Button* community_button() const { return community_button_; }
    gf::Button* tank_swap_button() const { return tank_swap_button_; }
    // The tank switch of the main screen (all-water mode), once the tank interface is built.
    TankSelector* tank_swap_selector() const { return tank_swap_selector_; }
    // The main fish inspector, once built; its fish is the inspected fish or none.
    FishHighlight* fish_highlight() const override;
    void set_fish_highlight(FishHighlight* h);
    // The inspector lets go of its fish (a move, a load, a reset of the tank).
    void release_inspected_fish() override;
    void set_tank_swap_selector(TankSelector* s) { tank_swap_selector_ = s; }
    gf::Label* version_label() const { return version_label_; }
    gf::Label* mercy_label() const { return mercy_label_; }
    gf::Timer* autosave_timer() const { return autosave_timer_; }

    void _enter_tree() override;
    void _exit_tree() override;
    void _ready() override;
    void _process(double delta) override;
    void _input(gf::InputEvent& ev) override;

private:
    void build_interface();
    // The bar's buttons follow the stack: disabled without their screen, pressed while it is open.
    void sync_bar_buttons();

    bool mute_ = false;
    bool zen_ = false;
    bool back_opens_settings_ = false;

    ScreenStack screens_;
    std::function<void()> autosave_action_;
    std::function<bool()> quit_save_action_;

    gf::CanvasLayer* ui_layer_ = nullptr;
    gf::CanvasLayer* menus_layer_ = nullptr;
    gf::CanvasLayer* tutorial_layer_ = nullptr;
    gf::CanvasLayer* settings_layer_ = nullptr;
    gf::Control* ui_container_ = nullptr;
    MoneyLabel* money_label_ = nullptr;
    gf::Button* shop_button_ = nullptr;
    gf::Button* collection_button_ = nullptr;
    gf::Button* tank_menu_button_ = nullptr;
    gf::Button* settings_button_ = nullptr;
    gf::Button* mute_button_ = nullptr;
    gf::Button* community_button_ = nullptr;
    gf::Button* tank_swap_button_ = nullptr;
    TankSelector* tank_swap_selector_ = nullptr;
    gf::Weak<gf::Node> fish_highlight_;
    gf::Label* version_label_ = nullptr;
    gf::Label* mercy_label_ = nullptr;
    gf::Timer* autosave_timer_ = nullptr;
};

}  // namespace game
