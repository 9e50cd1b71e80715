/*
 * Runs a decoration from its picture to its record: it loads and scales the sprite, follows the
 * pointer while moving, and reacts to clicks in two places. Clicks on the picture arrive through
 * the click area, the others through _unhandled_input, and both change the shared state moving and
 * selected. set_selected is the one place that changes the highlight, the drawing order and the
 * panel together. The controls are optional, so each use of them is guarded.
 */
#include "world/Decoration.h"

#include <algorithm>
#include <cmath>

#include "world/SFX.h"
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

namespace game {
namespace {
// The pictures fit inside the selection box, so a click anywhere on one keeps it selected.
double picture_scale(gf::Vec2 size) {
    // A picture without a size would divide by zero below. Otherwise the smallest of three scales
    // wins, with 248 units as the limit both ways: a 500 x 300 picture gets min(0.62, 0.496,
    // 0.827) = 0.496 and is shown 248 wide.
    if (size.x <= 0 || size.y <= 0) return Decoration::PICTURE_SCALE;
    return std::min({Decoration::PICTURE_SCALE, (2 * Decoration::SELECT_DX - 8) / size.x,
                     (Decoration::SELECT_DY - 8) / size.y});
}
}  // namespace

Decoration::Decoration() {
    set_name("Decoration");
    set_scene_file_path(PREFAB);
    add_to_group("Persistent_Tank_Objects");
    sprite_ = make_child<gf::Sprite2D>("Sprite");
    click_area_ = make_child<gf::Area2D>("ClickArea");
    click_area_->set_pointer_only();
    click_shape_ = click_area_->add_shape(gf::Shape2D::rect({100, 100}));
    click_area_->input_event.connect(this, &Decoration::_on_click_area_input_event);
    flip_timer_ = make_child<gf::Timer>("FlipSFXTimer");
    flip_timer_->set_one_shot(true);
    flip_timer_->set_wait_time(FLIP_SFX_SECONDS);
    // Running from the start keeps a decoration that loads mirrored quiet.
    flip_timer_->set_autostart(true);
    load_picture();
}

void Decoration::bind(gf::Binder<Decoration>& b) {
    fields().bind(b);
    b.field("yval", &Decoration::yval);
    b.prop("selected", &Decoration::selected, &Decoration::set_selected);
    b.field("moving", &Decoration::moving);
    b.getter("flipped", &Decoration::flipped);
    b.method("flip", &Decoration::flip);
    b.method("delete_decoration", &Decoration::delete_decoration);
    b.method("_on_TankSwapSelector_tank_selected", &Decoration::_on_TankSwapSelector_tank_selected);
}

void Decoration::register_prefab(std::function<void(Decoration&)> dress) {
    gf::register_prefab(PREFAB, [dress = std::move(dress)] {
        auto d = std::make_unique<Decoration>();
        if (dress) dress(*d);
        return d;
    });
}

// Controls must be set before _ready for their button sounds to be connected, as that happens only
// there.
void Decoration::set_controls(std::unique_ptr<DecorationControls> controls) {
    controls_ = std::move(controls);
    if (controls_) controls_->set_title(display_name_);
}

void Decoration::set_display_name(const std::string& name) {
    display_name_ = name;
    // Outside the scene only the name is kept; _ready loads the picture for it.
    if (is_inside_tree()) load_picture();
}

void Decoration::load_picture() {
    // The mirroring lives only in the sign of the sprite's x scale, so it is read before the scale
    // is replaced and put back with the new one.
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
    // From here on the size is the one on screen, which place_panel needs to clear the top of the
    // picture.
    picture_size_ = shown;
    if (controls_) controls_->set_title(display_name_);
}

bool Decoration::flipped() const { return sprite_->scale().x < 0; }

void Decoration::_ready() {
    gf::Node2D::_ready();
    load_picture();
    // Keeps x but replaces any y set before with the floor line.
    set_position({position().x, double(yval)});
    set_selected(false);
    if (!controls_) return;
    controls_->set_tank_move_offered(SaveLoadHandler::instance() && SaveLoadHandler::instance()->other_tank_exists());
    if (SFX* sfx = SFX::instance()) controls_->connect_sounds(*sfx);
}

void Decoration::set_selected(bool on) {
    selected_ = on;
    sprite_->set_shader_param("Highlight", on);
    set_z_index(on ? SELECTED_Z : 0);
    if (!controls_) return;
    if (!on) controls_->hide_tank_choice();
    if (on) {
        // A tank bought since the decoration came can take it now.
        SaveLoadHandler* slh = SaveLoadHandler::instance();
        controls_->set_tank_move_offered(slh && slh->other_tank_exists());
    }
    controls_->set_panel_visible(on);
    if (on) place_panel();
}

void Decoration::flip() {
    if (flip_timer_->is_stopped()) {
        if (SFX* sfx = SFX::instance()) {
            // Asked before the scale changes, so a mirrored picture is on its way back and gets
            // the close sound.
            if (flipped()) sfx->play_close();
            else sfx->play_open();
        }
    }
    gf::Vec2 s = sprite_->scale();
    sprite_->set_scale({-s.x, s.y});
}

void Decoration::delete_decoration() {
    // The node lives on until the end of the frame, so its panel and highlight are taken away now.
    set_selected(false);
    queue_free();
}

// Each axis is clamped on its own: a pointer at (100, 500) gives (150, 860), so the decoration
// slides along the edge of the band.
gf::Vec2 Decoration::floor_point(gf::Vec2 pointer) {
    return {std::clamp(pointer.x, MIN_X, MAX_X), std::clamp(pointer.y, MIN_Y, MAX_Y)};
}

// One axis beyond its limit is enough, and a distance of exactly 128 or 256 still counts as near.
// It is measured from the base point, not the middle of the picture.
bool Decoration::is_far(gf::Vec2 at, gf::Vec2 pointer) {
    return std::abs(pointer.x - at.x) > SELECT_DX || std::abs(pointer.y - at.y) > SELECT_DY;
}

void Decoration::_process(double delta) {
    gf::Node2D::_process(delta);
    if (moving) {
        gf::Vec2 at = floor_point(gf::Input::instance().mouse_position());
        if (at != global_position()) set_global_position(at);
    }
    // Placed after the move, so the panel stays with a decoration that is selected while it
    // follows the pointer.
    if (selected_) place_panel();
}

void Decoration::place_panel() {
    if (controls_) controls_->place(global_position().x, picture_size_.y);
}

void Decoration::_on_click_area_input_event(gf::InputEvent& ev) {
    if (!ev.is_left_button()) return;
    // Moving is tested first, so a click that sets the decoration down does not also toggle its
    // selection. Otherwise only the press toggles; its release returns without being marked as
    // handled.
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
    // While moving, the distance does not matter: the decoration is held to the floor band, so the
    // pointer can be off the picture and the click area gets no event. Only the release acts,
    // whether it sets the decoration down or deselects it.
    if (!(is_far(global_position(), ev.position) || moving)) return;
    if (!ev.pressed) {
        set_selected(false);
        moving = false;
    }
}

void Decoration::show_tank_selector() {
    if (!controls_) return;
    controls_->show_tank_choice();
    // Placed again because the choice has just appeared and its position depends on the panel's.
    place_panel();
}

void Decoration::_on_TankSwapSelector_tank_selected(int tank_id) {
    SaveLoadHandler* slh = SaveLoadHandler::instance();
    if (!slh) return;
    // The selector offers only other bought tanks with room; anything else would break the limit.
    Tank* tank = Tank::instance();
    // A refused tank leaves the decoration selected and where it was. The first test is skipped
    // when no tank is on show.
    if ((tank && tank_id == tank->tank_id()) || !slh->tank_exists(tank_id) || slh->is_tank_dec_full(tank_id)) {
        gf::log_line("Decoration: tank " + std::to_string(tank_id) + " cannot take it");
        return;
    }
    set_selected(false);
    slh->swap_decoration(this, tank_id);
}

// Built once, at the first call, and shared by bind, save and saved_fields, so a field added here
// reaches all three. display_name goes through its setter, which reloads the picture when the
// decoration is in the scene.
const FieldTable<Decoration>& Decoration::fields() {
    using F = FieldTable<Decoration>;
    using Record = nlohmann::ordered_json;
    using Load = SavedFields::Load;
    static const F table({
        F::written("filename", [](const Decoration&) { return Record(prefab_resource_path(PREFAB)); }, Load::OWN),
        F::written("parent",
                   [](const Decoration& d) {
                       // A decoration without a parent still gets a usable place in its record:
                       // the tank's own decoration node.
                       return Record(d.parent() ? d.parent()->path() : std::string("/root/Main/Tank/Decorations"));
                   },
                   Load::OWN),
        F::written("path", [](const Decoration& d) { return Record(d.path()); }, Load::OWN),
        // The placement, applied by the loader itself.
        F::written("pos_x", [](const Decoration& d) { return Record(d.position().x); }, Load::OWN,
                   FieldCheck::number(-1e6, 1e6)),
        F::written("pos_y", [](const Decoration& d) { return Record(d.position().y); }, Load::OWN,
                   FieldCheck::number(-1e6, 1e6)),
        F::written("flipped", [](const Decoration& d) { return Record(d.flipped()); }, Load::OWN, FieldCheck::truth()),
        F::property("display_name", &Decoration::display_name, &Decoration::set_display_name, FieldCheck::plain_name()),
    });
    return table;
}

}  // namespace game
