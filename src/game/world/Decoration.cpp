#include "world/Decoration.h"

#include <algorithm>
#include <cmath>

#include "interface/shop/DecorationPanel.h"
#include "world/SFX.h"
#include "interface/bar/TankSelector.h"
#include "world/Tank.h"
#include "state/SaveLoadHandler.h"
#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Area2D.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Sprite2D.h"
#include "engine/scene/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Control.h"

namespace game {
namespace {
constexpr double kCanvasWidth = 1920, kScreenMargin = 12;
constexpr double kPanelGap = 14;  // between the picture's top, the panel and the tank selector

// The pictures fit inside the selection box, so a click anywhere on one keeps it selected.
double picture_scale(gf::Vec2 size) {
    if (size.x <= 0 || size.y <= 0) return Decoration::PICTURE_SCALE;
    return std::min({Decoration::PICTURE_SCALE, (2 * Decoration::SELECT_DX - 8) / size.x,
                     (Decoration::SELECT_DY - 8) / size.y});
}

// x of a control of `width` centred over a point at canvas x `at`, kept on the canvas; local to that point.
double centred_x(double at, double width) {
    double left = std::clamp(at - width / 2, kScreenMargin, std::max(kScreenMargin, kCanvasWidth - kScreenMargin - width));
    return left - at;
}
}  // namespace

Decoration::Decoration() {
    set_name("Decoration");
    set_scene_file_path(PREFAB);
    add_to_group("Persistent_Tank_Objects");
    sprite_ = make_child<gf::Sprite2D>("Sprite");
    click_area_ = make_child<gf::Area2D>("ClickArea");
    click_area_->set_monitoring(false);
    click_area_->set_monitorable(false);
    click_area_->set_collision_layer(0);
    click_area_->set_collision_mask(0);
    click_shape_ = click_area_->add_shape(gf::Shape2D::rect({100, 100}));
    click_area_->input_event.connect(this, &Decoration::_on_click_area_input_event);
    flip_timer_ = make_child<gf::Timer>("FlipSFXTimer");
    flip_timer_->set_one_shot(true);
    flip_timer_->set_wait_time(FLIP_SFX_SECONDS);
    // Running from the start keeps a decoration that loads mirrored quiet.
    flip_timer_->set_autostart(true);

    panel_ = add_child(std::make_unique<DecorationPanel>());
    panel_->hide();
    panel_->flip_button()->pressed.connect(this, &Decoration::flip);
    panel_->move_button()->pressed.connect(this, &Decoration::toggle_moving);
    panel_->swap_button()->pressed.connect(this, &Decoration::show_tank_selector);
    panel_->delete_button()->pressed.connect(this, &Decoration::delete_decoration);
    // Every other bought tank, of either water; those full of decorations disabled.
    selector_ = add_child(std::make_unique<TankSelector>(true));
    selector_->set_name("TankSwapSelector");
    selector_->hide();
    selector_->tank_selected.connect(this, &Decoration::_on_TankSwapSelector_tank_selected);
    load_picture();
}

void Decoration::bind(gf::Binder<Decoration>& b) {
    b.prop("display_name", &Decoration::display_name, &Decoration::set_display_name);
    b.field("yval", &Decoration::yval);
    b.prop("selected", &Decoration::selected, &Decoration::set_selected);
    b.field("moving", &Decoration::moving);
    b.getter("flipped", &Decoration::flipped);
    b.method("flip", &Decoration::flip);
    b.method("delete_decoration", &Decoration::delete_decoration);
    b.method("_on_TankSwapSelector_tank_selected", &Decoration::_on_TankSwapSelector_tank_selected);
}

void Decoration::register_prefab() {
    gf::register_prefab(PREFAB, [] { return std::make_unique<Decoration>(); });
}

void Decoration::set_display_name(const std::string& name) {
    display_name_ = name;
    if (is_inside_tree()) load_picture();
}

void Decoration::load_picture() {
    bool was_flipped = flipped();
    sprite_->set_texture("Sprites/Decorations/" + display_name_ + ".png");
    picture_size_ = sprite_->shown_size();
    double s = picture_scale(picture_size_);
    gf::Vec2 shown = picture_size_ * s;
    // The picture stands on the decoration's point: its base on the floor line.
    sprite_->set_scale({was_flipped ? -s : s, s});
    sprite_->set_position({0, -shown.y / 2});
    click_shape_->set_shape(gf::Shape2D::rect(shown));
    click_shape_->set_position({0, -shown.y / 2});
    picture_size_ = shown;
    panel_->set_title(display_name_);
}

bool Decoration::flipped() const { return sprite_->scale().x < 0; }

void Decoration::_ready() {
    gf::Node2D::_ready();
    load_picture();
    set_position({position().x, double(yval)});
    set_selected(false);
    panel_->swap_button()->set_visible(SaveLoadHandler::instance() && SaveLoadHandler::instance()->other_tank_exists());
    if (SFX* sfx = SFX::instance()) {
        sfx->connect_button(panel_->flip_button());
        sfx->connect_button(panel_->move_button());
        sfx->connect_button(panel_->swap_button());
        sfx->connect_button(panel_->delete_button());
        for (int id = 0; id < TankSelector::NUM_BUTTONS; ++id) sfx->connect_button(selector_->button(id));
    }
}

void Decoration::set_selected(bool on) {
    selected_ = on;
    sprite_->set_shader_param("Highlight", on);
    set_z_index(on ? SELECTED_Z : 0);
    if (!on && selector_) selector_->hide();
    if (on) {
        // A tank bought since the decoration came can take it now.
        SaveLoadHandler* slh = SaveLoadHandler::instance();
        panel_->swap_button()->set_visible(slh && slh->other_tank_exists());
    }
    panel_->set_visible(on);
    if (on) place_panel();
}

void Decoration::flip() {
    if (flip_timer_->is_stopped()) {
        if (SFX* sfx = SFX::instance()) {
            if (flipped()) sfx->play_close();
            else sfx->play_open();
        }
    }
    gf::Vec2 s = sprite_->scale();
    sprite_->set_scale({-s.x, s.y});
}

void Decoration::delete_decoration() {
    set_selected(false);
    queue_free();
}

gf::Vec2 Decoration::floor_point(gf::Vec2 pointer) {
    return {std::clamp(pointer.x, MIN_X, MAX_X), std::clamp(pointer.y, MIN_Y, MAX_Y)};
}

bool Decoration::is_far(gf::Vec2 at, gf::Vec2 pointer) {
    return std::abs(pointer.x - at.x) > SELECT_DX || std::abs(pointer.y - at.y) > SELECT_DY;
}

void Decoration::_process(double delta) {
    gf::Node2D::_process(delta);
    if (moving) {
        gf::Vec2 at = floor_point(gf::Input::instance().mouse_position());
        if (at != global_position()) set_global_position(at);
    }
    if (selected_) place_panel();
}

void Decoration::place_panel() {
    const double x = global_position().x;
    gf::Vec2 size = panel_->combined_minimum_size();
    double top = -picture_size_.y - kPanelGap - size.y;
    gf::Vec2 at{centred_x(x, size.x), top};
    if (at != panel_->position()) panel_->set_position(at);
    if (!selector_->visible()) return;
    gf::Vec2 strip = selector_->combined_minimum_size();
    gf::Vec2 over{centred_x(x, strip.x), top - kPanelGap - strip.y};
    if (over != selector_->position()) selector_->set_position(over);
}

void Decoration::_on_click_area_input_event(gf::InputEvent& ev) {
    if (!ev.is_left_button()) return;
    if (moving) {
        // Set down where it is, at the press or the release.
        moving = false;
        set_selected(false);
    } else if (ev.pressed) {
        set_selected(!selected_);
        if (SFX* sfx = SFX::instance()) sfx->play_pressed();
    } else {
        return;
    }
    if (gf::SceneTree* t = tree()) t->set_input_as_handled();
}

void Decoration::_unhandled_input(gf::InputEvent& ev) {
    gf::Node2D::_unhandled_input(ev);
    if (!ev.is_left_button()) return;
    if (!(is_far(global_position(), ev.position) || moving)) return;
    if (!ev.pressed) {
        set_selected(false);
        moving = false;
    }
}

void Decoration::show_tank_selector() {
    selector_->show();
    selector_->set_buttons_disabled_dec();
    place_panel();
}

void Decoration::_on_TankSwapSelector_tank_selected(int tank_id) {
    SaveLoadHandler* slh = SaveLoadHandler::instance();
    if (!slh) return;
    // The selector offers only other bought tanks with room; anything else would break the limit.
    Tank* tank = Tank::instance();
    if ((tank && tank_id == tank->tank_id()) || !slh->tank_exists(tank_id) || slh->is_tank_dec_full(tank_id)) {
        gf::log_line("Decoration: tank " + std::to_string(tank_id) + " cannot take it");
        return;
    }
    set_selected(false);
    slh->swap_decoration(this, tank_id);
}

nlohmann::ordered_json Decoration::save() {
    nlohmann::ordered_json r;
    r["filename"] = prefab_resource_path(PREFAB);
    r["parent"] = parent() ? parent()->path() : std::string("/root/Main/Tank/Decorations");
    r["path"] = path();
    r["pos_x"] = position().x;
    r["pos_y"] = position().y;
    r["flipped"] = flipped();
    r["display_name"] = display_name_;
    return r;
}

}  // namespace game
