#include "app/Main.h"

#include "world/Tank.h"
#include "interface/bar/InterfaceBar.h"
#include "interface/inspector/FishHighlight.h"
#include "interface/common/LayerScreen.h"
#include "interface/bar/TankSelector.h"
#include "interface/bar/MoneyLabel.h"
#include "state/Globals.h"
#include "state/SaveLoadHandler.h"
#include "engine/core/Binder.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneTree.h"
#include "engine/audio/AudioServer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

namespace game {
namespace {
// One of the canvas layers over the tank, drawn in the order of `layer`.
gf::CanvasLayer* add_layer(gf::Node& parent, const std::string& name, int layer) {
    auto* l = parent.make_child<gf::CanvasLayer>(name);
    l->set_layer(layer);
    return l;
}
}  // namespace

Main::Main() {
    set_name("Main");
    Seam<ScreenHost>::offer_while_in_tree(*this, [this]() -> ScreenHost& { return *this; });
    Seam<InspectedFish>::offer_while_in_tree(*this, [this]() -> InspectedFish& { return *this; });
    build_interface();
    screens_.changed.connect(this, &Main::sync_bar_buttons);
    // Until the settings panel registers, the settings are the bare layer.
    screens_.set_stand_in(ScreenSlot::SETTINGS, std::make_unique<LayerScreen>(settings_layer_));
    back_opens_settings_ = gf::is_mobile_os();
    autosave_timer_ = make_child<gf::Timer>("Autosave_Timer");
    autosave_timer_->set_wait_time(AUTOSAVE_SECONDS);
    autosave_timer_->set_one_shot(true);
    autosave_timer_->set_autostart(true);
    autosave_timer_->timeout.connect(this, &Main::_on_autosave_timer_timeout);
}

Main::~Main() { Seam<ScreenHost>::withdraw(*this); }

void Main::bind(gf::Binder<Main>& b) {
    b.field("version", &Main::version);
    b.prop("mute", &Main::mute, &Main::set_mute);
    b.prop("settings_up", &Main::settings_up, &Main::set_settings_up);
    b.prop("zen", &Main::zen, &Main::set_zen);
    b.method("enter_shop", &Main::enter_shop);
    b.method("reset_tank_swap_selector", &Main::reset_tank_swap_selector);
}

void Main::build_interface() {
    using Bar = InterfaceBar;
    // Four layers over the tank: the main interface, the screens (shop, collection, tank menu),
    // the tutorial and the settings.
    ui_layer_ = add_layer(*this, "UI_Layer", 1);
    menus_layer_ = add_layer(*this, "Menus_Layer", 2);
    tutorial_layer_ = add_layer(*this, "Tutorial_Layer", 3);
    settings_layer_ = add_layer(*this, "Settings_Layer", 4);
    settings_layer_->set_visible(false);

    ui_container_ = build<gf::Control>(*ui_layer_, "UI_Container").fill_parent().click_through();

    // Top left, to the middle: the money counter in its panel, then the change of tank.
    gf::HBoxContainer* left = Bar::top_left(*ui_container_, "Left_Bar", 0.5);
    gf::HBoxContainer* money_row =
        Bar::add_icon_panel(*left, {"Money_Panel", "Money_Row", "Coin_Icon", "Sprites/UI/Icon_Coin.png"});
    money_label_ = build(*money_row, std::make_unique<MoneyLabel>())
                       .min_size(320, 60)  // room for the usual amounts, so the panel keeps still
                       .center_vertically()
                       .text_centered_vertically()
                       .font(48)
                       .bold()
                       .outline(6, Bar::OUTLINE)
                       .click_through();
    tank_swap_button_ = Bar::add_button(
        *left, {.name = "Tank_Swap_Button", .icon = "Sprites/UI/Icon_Change_Tank.png", .tooltip = "Change Tank"});
    tank_swap_button_->hide();  // shown once there is another tank to go to

    // Top right, from 30 % of the width: the screens, then community, sound and settings in the corner.
    gf::HBoxContainer* right = Bar::top_right(*ui_container_, "Right_Bar", 0.3);
    shop_button_ = Bar::add_button(
        *right, {.name = "Shop_Button", .text = "Shop", .icon = "Sprites/UI/Icon_Shop.png", .toggle = true});
    collection_button_ = Bar::add_button(
        *right, {.name = "Collection_Button", .text = "Collection", .icon = "Sprites/UI/Icon_Collection.png"});
    tank_menu_button_ = Bar::add_button(
        *right, {.name = "Tank_Menu_Button", .text = "Tank Menu", .icon = "Sprites/UI/Icon_Tank_Menu.png"});
    Bar::add_spacer(*right, "Spacer", 18);
    community_button_ = Bar::add_button(
        *right, {.name = "Community_Button", .icon = "Sprites/UI/Icon_Chat.png", .tooltip = "Community Chat"});
    mute_button_ = Bar::add_button(
        *right, {.name = "Mute_Button", .icon = "Sprites/UI/Icon_Sound_On.png", .tooltip = "Mute", .toggle = true});
    settings_button_ = Bar::add_button(
        *right,
        {.name = "Settings_Button", .icon = "Sprites/UI/Icon_Settings.png", .tooltip = "Settings", .toggle = true});

    // The screens behind these come with their own parts of the game; until they are
    // attached their buttons stay disabled.
    for (gf::Button* b : {shop_button_, collection_button_, tank_menu_button_, settings_button_}) b->set_disabled(true);

    shop_button_->pressed.connect(this, &Main::_on_shop_button_pressed);
    collection_button_->pressed.connect(this, &Main::_on_collection_button_pressed);
    tank_menu_button_->pressed.connect(this, &Main::_on_tank_menu_button_pressed);
    settings_button_->pressed.connect(this, &Main::_on_settings_button_pressed);
    mute_button_->toggled.connect(this, &Main::_on_mute_button_toggled);
    community_button_->pressed.connect(this, &Main::_on_community_button_pressed);
    tank_swap_button_->pressed.connect(this, &Main::_on_tank_swap_button_pressed);

    // The version, small in the bottom right corner.
    version_label_ = build<gf::Label>(*ui_container_, "Version_Label")
                         .untranslated()
                         .anchors(0.5, 1, 1, 1)
                         .offsets(0, -44, -Bar::MARGIN, -10)
                         .text_right()
                         .font(20)
                         .outline(3, Bar::OUTLINE)
                         .opacity(0.7f)
                         .click_through();

    // A developer readout of the gold pity counter, under the left bar; hidden from players.
    mercy_label_ = build<gf::Label>(*this, "Mercy_Label")
                       .untranslated()
                       .at(Bar::MARGIN, Bar::TOP + Bar::HEIGHT + 12)
                       .font(22)
                       .click_through()
                       .hidden();
}

void Main::_enter_tree() {
    gf::Node2D::_enter_tree();
    // Popups take the input through the interface, and "ui_end" asks the top one to close.
    if (gf::Gui* gui = gf::Gui::of(tree())) {
        gui->set_cancel_action("ui_end");
        // Tab is the shop's key on the main screen; in popups and fields it walks the focus.
        gui->set_tab_needs_focus(true);
        screens_.attach_gui(gui);
    }
    tree()->back_requested.connect(this, &Main::_on_back_requested);
    tree()->close_requested.connect(this, &Main::_on_quit_requested);
}

void Main::_exit_tree() {
    gf::Node2D::_exit_tree();
}

void Main::_ready() {
    gf::Node2D::_ready();
    // One random generator for the whole run, seeded from the clock (or the pinned seed).
    gf::rng().randomize();
    // The reset popup's confirm is connected by the settings and popups when they exist.
    version_label_->set_text(version);
    // Full screen is the window's default start; the loaded settings may change it.
    // The saved game; the autosave saves it again every minute.
    if (SaveLoadHandler* slh = SaveLoadHandler::instance()) {
        slh->load_game();
        // The change-tank button is there once another tank has been bought.
        if (slh->other_tank_exists()) tank_swap_button_->show();
    }
    set_autosave_action([] {
        if (SaveLoadHandler* slh = SaveLoadHandler::instance()) slh->save_game();
    });
    // On phones the back request opens and closes the settings (_on_back_requested).
    // After a change of tank the change-tank button comes back.
    if (auto* tank = get_node_as<Tank>("Tank"))
        tank->tank_change_complete.connect(this, &Main::_on_tank_change_complete);
}

void Main::_process(double delta) {
    gf::Node2D::_process(delta);
    auto& input = gf::Input::instance();
    // Made once: asked every frame.
    static const std::string kEnd = "ui_end", kShopHotkey = "open_shop_hotkey";
    // Behind a modal popup the interface takes these keys, so they only come here without one.
    if (input.is_action_just_pressed(kEnd)) screens_.back();
    if (input.is_action_just_pressed(kShopHotkey)) {
        if (screens_.is_open(ScreenSlot::SHOP)) screens_.close(ScreenSlot::SHOP);
        else enter_shop();
    }
}

void Main::_input(gf::InputEvent& ev) {
    gf::Node2D::_input(ev);
    // Any key ends zen mode; the mouse does not.
    if (zen_ && ev.is_key() && ev.pressed) set_zen(false);
}

void Main::set_mute(bool on) {
    auto& audio = gf::AudioServer::get();
    int master = audio.get_bus_index("Master");
    if (master >= 0) audio.set_bus_volume_db(master, on ? -60.0 : 0.0);
    mute_ = on;
    if (mute_button_) {
        mute_button_->set_pressed_no_signal(on);
        mute_button_->set_icon_path(on ? "Sprites/UI/Icon_Sound_Off.png" : "Sprites/UI/Icon_Sound_On.png");
    }
}

void Main::set_settings_up(bool up) {
    // The stack shows or hides them (kept hidden in zen mode); the settings button follows.
    screens_.set_open(ScreenSlot::SETTINGS, up);
}

void Main::set_zen(bool on) {
    if (on == zen_) return;
    ui_container_->set_visible(!on);
    // Coming back shows again exactly what was open, the settings too (zen starts from them).
    screens_.set_hidden(on);
    // The settings' zen toggle shows released again once the settings panel exists.
    zen_ = on;
}

void Main::enter_shop() {
    // The collection leaves and the inspector lets go first; the shop button follows.
    screens_.open(ScreenSlot::SHOP);
}

void Main::sync_bar_buttons() {
    if (!shop_button_) return;
    shop_button_->set_disabled(!screens_.has_screen(ScreenSlot::SHOP));
    collection_button_->set_disabled(!screens_.has_screen(ScreenSlot::COLLECTION));
    tank_menu_button_->set_disabled(!screens_.has_screen(ScreenSlot::TANK_MENU));
    settings_button_->set_disabled(!screens_.has_screen(ScreenSlot::SETTINGS));
    shop_button_->set_pressed_no_signal(screens_.is_open(ScreenSlot::SHOP));
    settings_button_->set_pressed_no_signal(screens_.is_open(ScreenSlot::SETTINGS));
}

void Main::reset_tank_swap_selector() {
    tank_swap_button_->hide();
    if (tank_swap_selector_) {
        tank_swap_selector_->hide();
        tank_swap_selector_->set_buttons_disabled();
    }
}

FishHighlight* Main::fish_highlight() const { return dynamic_cast<FishHighlight*>(fish_highlight_.get()); }
void Main::set_fish_highlight(FishHighlight* h) { fish_highlight_.reset(h); }

void Main::release_inspected_fish() { screens_.close(ScreenSlot::INSPECTOR); }

void Main::show_mercy_timer(int value) {
    if (mercy_label_) mercy_label_->set_text("Mercy Timer: " + std::to_string(value));
}

void Main::_on_shop_button_pressed() { enter_shop(); }
void Main::_on_shop_closed() { shop_button_->set_pressed_no_signal(false); }

void Main::_on_collection_button_pressed() { screens_.open(ScreenSlot::COLLECTION); }

void Main::_on_tank_menu_button_pressed() { screens_.open(ScreenSlot::TANK_MENU); }

void Main::_on_settings_button_pressed() { set_settings_up(true); }

void Main::_on_mute_button_toggled(bool) { set_mute(!mute_); }

void Main::_on_community_button_pressed() { gf::open_url(COMMUNITY_CHAT_URL); }

void Main::_on_tank_swap_button_pressed() {
    if (tank_swap_selector_) tank_swap_selector_->set_buttons_disabled();
    tank_swap_button_->hide();
    if (tank_swap_selector_) tank_swap_selector_->show();
}

void Main::_on_tank_change_complete() {
    tank_swap_button_->show();
    if (tank_swap_selector_) tank_swap_selector_->hide();
}

void Main::_on_settings_x_button_proxy() { set_settings_up(false); }
void Main::_on_settings_zen_started() { set_zen(true); }

void Main::_on_settings_background_input(gf::InputEvent& ev) {
    if (ev.is_mouse_button() && !gf::is_wheel(ev.button)) set_settings_up(false);
}

void Main::_on_autosave_timer_timeout() {
    if (autosave_action_) autosave_action_();
    autosave_timer_->start(AUTOSAVE_SECONDS);
}

void Main::_on_quit_requested() {
    // The previous save stays whole when this one fails, so the player is not held back.
    if (quit_save_action_ && !quit_save_action_()) gf::log_line("The game could not be saved before quitting");
    if (gf::SceneTree* t = tree()) t->quit(0);
}

void Main::_on_back_requested() {
    // A modal popup took the request in the interface already; one that is not modal closes here.
    if (screens_.close_top_popup()) return;
    if (back_opens_settings_) set_settings_up(!settings_up());
}

}  // namespace game
