#include "Objects/Main.h"

#include "Objects/Tank.h"
#include "VFX/MoneyLabel.h"
#include "core/Globals.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneTree.h"
#include "engine/audio/AudioServer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureRect.h"

namespace game {
namespace {
constexpr double kMargin = 28;      // from the canvas edges
constexpr double kBarTop = 22;
constexpr double kBarHeight = 92;
constexpr double kGap = 12;
const gf::Color kOutline{0.04f, 0.11f, 0.21f, 1};

// Puts a control between two offsets of the given anchors.
void place(gf::Control* c, double al, double at, double ar, double ab, double l, double t, double r, double b) {
    c->set_anchor(gf::SIDE_LEFT, al, true);
    c->set_anchor(gf::SIDE_TOP, at, true);
    c->set_anchor(gf::SIDE_RIGHT, ar, true);
    c->set_anchor(gf::SIDE_BOTTOM, ab, true);
    c->set_offset(gf::SIDE_LEFT, l);
    c->set_offset(gf::SIDE_TOP, t);
    c->set_offset(gf::SIDE_RIGHT, r);
    c->set_offset(gf::SIDE_BOTTOM, b);
}

// A bar button with a picture, and a word beside it when `text` is given.
gf::Button* make_bar_button(gf::Control* parent, const std::string& name, const std::string& text,
                            const std::string& icon, bool toggle, const std::string& tooltip) {
    std::unique_ptr<gf::Button> b = toggle ? std::make_unique<gf::ToggleButton>() : std::make_unique<gf::Button>();
    b->set_name(name);
    b->set_text(text);
    b->set_icon_path(icon);
    b->set_icon_max_size(text.empty() ? 60 : 54);
    b->set_font_size(30);
    b->set_focus_mode(gf::FocusMode::NONE);
    b->set_custom_minimum_size({text.empty() ? kBarHeight : 180, kBarHeight});
    if (!tooltip.empty()) b->set_tooltip_text(tooltip);
    b->add_to_group("Buttons");
    return parent->add_child(std::move(b));
}
}  // namespace

Main::Main() {
    set_name("Main");
    build_interface();
    autosave_timer_ = make_child<gf::Timer>("Autosave_Timer");
    autosave_timer_->set_wait_time(AUTOSAVE_SECONDS);
    autosave_timer_->set_one_shot(true);
    autosave_timer_->set_autostart(true);
    autosave_timer_->timeout.connect(this, &Main::_on_autosave_timer_timeout);
}

Main::~Main() = default;

void Main::bind(gf::Binder<Main>& b) {
    b.field("version", &Main::version);
    b.prop("mute", &Main::mute, &Main::set_mute);
    b.prop("settings_up", &Main::settings_up, &Main::set_settings_up);
    b.prop("zen", &Main::zen, &Main::set_zen);
    b.method("enter_shop", &Main::enter_shop);
    b.method("reset_tank_swap_selector", &Main::reset_tank_swap_selector);
}

void Main::build_interface() {
    // Four layers over the tank: the main interface, the screens (shop, collection, tank menu),
    // the tutorial and the settings.
    ui_layer_ = make_child<gf::CanvasLayer>("UI_Layer");
    ui_layer_->set_layer(1);
    menus_layer_ = make_child<gf::CanvasLayer>("Menus_Layer");
    menus_layer_->set_layer(2);
    tutorial_layer_ = make_child<gf::CanvasLayer>("Tutorial_Layer");
    tutorial_layer_->set_layer(3);
    settings_layer_ = make_child<gf::CanvasLayer>("Settings_Layer");
    settings_layer_->set_layer(4);
    settings_layer_->set_visible(false);

    ui_container_ = ui_layer_->make_child<gf::Control>("UI_Container");
    ui_container_->set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
    ui_container_->set_mouse_filter(gf::MouseFilter::IGNORE);

    // Top left: the money counter in its panel, then the change of tank.
    auto* left = ui_container_->make_child<gf::HBoxContainer>("Left_Bar");
    place(left, 0, 0, 0.5, 0, kMargin, kBarTop, 0, kBarTop + kBarHeight);
    left->set_separation(kGap);
    left->set_mouse_filter(gf::MouseFilter::IGNORE);
    auto* money_panel = left->make_child<gf::PanelContainer>("Money_Panel");
    money_panel->set_mouse_filter(gf::MouseFilter::IGNORE);
    auto* money_row = money_panel->make_child<gf::HBoxContainer>("Money_Row");
    money_row->set_separation(10);
    money_row->set_mouse_filter(gf::MouseFilter::IGNORE);
    auto* coin = money_row->make_child<gf::TextureRect>("Coin_Icon");
    coin->set_texture_path("Sprites/UI/Icon_Coin.png");
    coin->set_ignore_texture_size(true);
    coin->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
    coin->set_custom_minimum_size({60, 60});
    coin->set_size_flags_vertical(gf::SIZE_SHRINK_CENTER);
    coin->set_mouse_filter(gf::MouseFilter::IGNORE);
    money_label_ = money_row->add_child(std::make_unique<MoneyLabel>());
    money_label_->set_custom_minimum_size({320, 60});  // room for the usual amounts, so the panel keeps still
    money_label_->set_size_flags_vertical(gf::SIZE_SHRINK_CENTER);
    money_label_->set_vertical_alignment(gf::VAlign::CENTER);
    money_label_->set_font_size(48);
    money_label_->set_bold(true);
    money_label_->set_outline(6, kOutline);
    money_label_->set_mouse_filter(gf::MouseFilter::IGNORE);
    tank_swap_button_ = make_bar_button(left, "Tank_Swap_Button", "", "Sprites/UI/Icon_Change_Tank.png", false,
                                        "Change Tank");
    tank_swap_button_->hide();  // shown once there is another tank to go to

    // Top right: the screens, then community, sound and settings in the corner.
    auto* right = ui_container_->make_child<gf::HBoxContainer>("Right_Bar");
    place(right, 0.3, 0, 1, 0, 0, kBarTop, -kMargin, kBarTop + kBarHeight);
    right->set_alignment(gf::BoxContainer::Alignment::END);
    right->set_separation(kGap);
    right->set_mouse_filter(gf::MouseFilter::IGNORE);
    shop_button_ = make_bar_button(right, "Shop_Button", "Shop", "Sprites/UI/Icon_Shop.png", true, "");
    collection_button_ = make_bar_button(right, "Collection_Button", "Collection", "Sprites/UI/Icon_Collection.png",
                                         false, "");
    tank_menu_button_ = make_bar_button(right, "Tank_Menu_Button", "Tank Menu", "Sprites/UI/Icon_Tank_Menu.png",
                                        false, "");
    auto* spacer = right->make_child<gf::Control>("Spacer");
    spacer->set_custom_minimum_size({18, 0});
    spacer->set_mouse_filter(gf::MouseFilter::IGNORE);
    community_button_ = make_bar_button(right, "Community_Button", "", "Sprites/UI/Icon_Chat.png", false,
                                        "Community Chat");
    mute_button_ = make_bar_button(right, "Mute_Button", "", "Sprites/UI/Icon_Sound_On.png", true, "Mute");
    settings_button_ = make_bar_button(right, "Settings_Button", "", "Sprites/UI/Icon_Settings.png", true, "Settings");

    // The screens behind these come with their own parts of the game; until they are
    // attached their buttons stay disabled.
    shop_button_->set_disabled(true);
    collection_button_->set_disabled(true);
    tank_menu_button_->set_disabled(true);
    settings_button_->set_disabled(true);

    shop_button_->pressed.connect(this, &Main::_on_shop_button_pressed);
    collection_button_->pressed.connect(this, &Main::_on_collection_button_pressed);
    tank_menu_button_->pressed.connect(this, &Main::_on_tank_menu_button_pressed);
    settings_button_->pressed.connect(this, &Main::_on_settings_button_pressed);
    mute_button_->toggled.connect(this, &Main::_on_mute_button_toggled);
    community_button_->pressed.connect(this, &Main::_on_community_button_pressed);
    tank_swap_button_->pressed.connect(this, &Main::_on_tank_swap_button_pressed);

    // The version, small in the bottom right corner.
    version_label_ = ui_container_->make_child<gf::Label>("Version_Label");
    version_label_->set_auto_translate(false);
    place(version_label_, 0.5, 1, 1, 1, 0, -44, -kMargin, -10);
    version_label_->set_horizontal_alignment(gf::HAlign::RIGHT);
    version_label_->set_font_size(20);
    version_label_->set_outline(3, kOutline);
    version_label_->set_modulate({1, 1, 1, 0.7f});
    version_label_->set_mouse_filter(gf::MouseFilter::IGNORE);

    // A developer readout of the gold pity counter; hidden from players.
    mercy_label_ = make_child<gf::Label>("Mercy_Label");
    mercy_label_->set_auto_translate(false);
    mercy_label_->set_position({kMargin, kBarTop + kBarHeight + 12});
    mercy_label_->set_font_size(22);
    mercy_label_->set_mouse_filter(gf::MouseFilter::IGNORE);
    mercy_label_->hide();
}

void Main::_enter_tree() {
    gf::Node2D::_enter_tree();
    tree()->back_requested.connect(this, &Main::_on_back_requested);
    tree()->close_requested.connect(this, &Main::_on_quit_requested);
}

void Main::_exit_tree() {
    gf::Node2D::_exit_tree();
}

void Main::_ready() {
    gf::Node2D::_ready();
    // 1. One random generator for the whole run, seeded from the clock (or the pinned seed).
    gf::rng().randomize();
    // 2. The reset popup's confirm is connected by the settings and popups when they exist.
    // 3. The version label.
    version_label_->set_text(version);
    // 4. Full screen is the window's default start; the loaded settings may change it.
    // 5. Loading the saved game comes with persistence.
    // 6. On phones the back request opens and closes the settings (_on_back_requested).
    // After a change of tank the change-tank button comes back.
    if (auto* tank = get_node_as<Tank>("Tank"))
        tank->tank_change_complete.connect(this, &Main::_on_tank_change_complete);
}

void Main::_process(double delta) {
    gf::Node2D::_process(delta);
    auto& input = gf::Input::instance();
    if (input.is_action_just_pressed("ui_end")) {
        set_settings_up(false);
        if (shop_ && shop_.is_open()) {
            shop_.leave();
            release_shop_button();
        }
        if (collection_ && collection_.is_open()) collection_.leave();
    }
    if (input.is_action_just_pressed("open_shop_hotkey")) {
        if (shop_ && shop_.is_open()) {
            shop_.leave();
            release_shop_button();
        } else {
            enter_shop();
        }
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
    settings_layer_->set_visible(up && !zen_);
    settings_button_->set_pressed_no_signal(up);
    settings_up_ = up;
}

void Main::set_zen(bool on) {
    if (on == zen_) return;
    ui_container_->set_visible(!on);
    // Coming back shows the settings again when they were open (zen starts from them).
    settings_layer_->set_visible(!on && settings_up_);
    if (shop_.set_visible) shop_.set_visible(!on);
    if (collection_.set_visible) collection_.set_visible(!on);
    // The settings' zen toggle shows released again once the settings panel exists.
    zen_ = on;
}

void Main::enter_shop() {
    if (!shop_) return;
    if (collection_ && collection_.is_open()) collection_.leave();
    shop_button_->set_pressed_no_signal(true);
    // The inspector lets go of its fish here once it exists.
    shop_.enter();
}

void Main::release_shop_button() { shop_button_->set_pressed_no_signal(false); }

void Main::reset_tank_swap_selector() {
    tank_swap_button_->hide();
    // The tank selector hides and refreshes its buttons here once it exists.
}

void Main::attach_shop(Screen shop) {
    shop_ = std::move(shop);
    shop_button_->set_disabled(!shop_);
}

void Main::attach_collection(Screen collection) {
    collection_ = std::move(collection);
    collection_button_->set_disabled(!collection_);
}

void Main::attach_tank_menu(std::function<void()> open) {
    open_tank_menu_ = std::move(open);
    tank_menu_button_->set_disabled(!open_tank_menu_);
}

void Main::show_mercy_timer(int value) {
    if (mercy_label_) mercy_label_->set_text("Mercy Timer: " + std::to_string(value));
}

void Main::_on_shop_button_pressed() { enter_shop(); }
void Main::_on_shop_closed() { release_shop_button(); }

void Main::_on_collection_button_pressed() {
    if (collection_) collection_.enter();
}

void Main::_on_tank_menu_button_pressed() {
    if (open_tank_menu_) open_tank_menu_();
}

void Main::_on_settings_button_pressed() { set_settings_up(true); }

void Main::_on_mute_button_toggled(bool) { set_mute(!mute_); }

void Main::_on_community_button_pressed() { gf::open_url(COMMUNITY_CHAT_URL); }

void Main::_on_tank_swap_button_pressed() {
    // The selector refreshes its buttons and shows here once it exists.
    tank_swap_button_->hide();
}

void Main::_on_tank_change_complete() {
    tank_swap_button_->show();
    // The selector hides here once it exists.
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
    if (gf::SceneTree* t = tree()) t->quit(0);
}

void Main::_on_back_requested() {
    if (gf::is_mobile_os()) set_settings_up(!settings_up_);
}

}  // namespace game
