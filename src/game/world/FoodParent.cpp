/*
 * Turns presses on the water into pellets taken from a fixed pool. A press drops one at once and
 * marks the button as held; _process then counts ac_timer down and drops more at the pointer until
 * a release. Releases are heard both by the water area and by _input, and either path ends the
 * hold and rearms the timer.
 */
#include "world/FoodParent.h"

#include "world/Food.h"
#include "world/SFX.h"
#include "state/InputFlags.h"
#include "engine/core/Binder.h"
#include "engine/scene/Area2D.h"
#include "engine/input/Input.h"
#include "engine/scene/Prefab.h"

namespace game {
namespace {
// The water below the interface bar, where a press feeds.
const gf::Rect2 kWater{0, 130, 1920, 950};
}  // namespace

FoodParent::FoodParent() {
    set_name("FoodParent");
    foods_ = make_child<gf::Node2D>("Foods");
    water_ = make_child<gf::Area2D>("WaterArea");
    water_->set_pointer_only();
    // Behind the fish when picking, so that a press on a fish picks the fish.
    water_->set_z_index(-20);
    // The shape is placed by its centre, here (960, 605), so that it covers the water from y 130
    // to 1080.
    water_->add_shape(gf::Shape2D::rect(kWater.size), kWater.center());
    water_->input_event.connect(this, &FoodParent::_on_water_area_input_event);
}

void FoodParent::bind(gf::Binder<FoodParent>& b) {
    b.field("pool_size", &FoodParent::pool_size);
    b.field("idx", &FoodParent::idx);
    b.field("rc_held", &FoodParent::rc_held);
    b.field("rc_toggled", &FoodParent::rc_toggled);
    b.field("ac_fps", &FoodParent::ac_fps);
    b.field("ac_timer", &FoodParent::ac_timer);
    b.getter("num_active", &FoodParent::num_active);
    b.method("add_food", &FoodParent::script_add_food);
}

void FoodParent::_enter_tree() {
    gf::Node2D::_enter_tree();
    // The pool is filled on the first entry only; entering the tree again keeps the pellets, and
    // changing pool_size afterwards has no effect.
    if (!pool_.empty()) return;
    for (int i = 0; i < pool_size; ++i) {
        auto made = gf::instantiate_as<Food>(Food::PREFAB);
        if (!made) made = std::make_unique<Food>();
        made->set_name("Food" + std::to_string(i));
        // The Foods node owns the pellets; pool_ only points at them, so they must not be freed
        // singly.
        pool_.push_back(foods_->add_child(std::move(made)));
    }
}

int FoodParent::num_active() const {
    int n = 0;
    for (Food* f : pool_) n += f->my_active() ? 1 : 0;
    return n;
}

void FoodParent::add_food(gf::Vec2 pos) {
    if (pool_.empty()) return;
    // Goes round the pool without looking for a free pellet. At eight a second the 32 pellets last
    // four seconds, less than a pellet's five, so long holding takes back the oldest ones while
    // they are still active.
    idx = (idx + 1) % int(pool_.size());
    Food* f = pool_[idx];
    f->set_my_active(true);
    // The position arrives in screen coordinates, while the pellet's own is relative to the Foods
    // node.
    f->set_position(pos - foods_->global_position());
    if (SFX* sfx = SFX::instance()) sfx->play_mouth_flick();
}

void FoodParent::_input(gf::InputEvent& ev) {
    gf::Node2D::_input(ev);
    // Left-button events clear the toggle, so only another button's press can leave it switched
    // on.
    if (ev.is_left_button()) rc_toggled = false;
    // A release anywhere ends holding, also over the interface or outside the water,
    // where the water area would not hear of it.
    if (ev.is_mouse_button() && !ev.pressed && rc_held) {
        rc_held = false;
        // Sets a full interval, 0.125 seconds at eight a second, so the next hold does not start
        // with a used-up timer.
        ac_timer = 1.0 / ac_fps;
    }
}

void FoodParent::_on_water_area_input_event(gf::InputEvent& ev) {
    if (!ev.is_mouse_button()) return;
    if (ev.pressed) {
        rc_held = true;
        add_food(ev.position);
        rc_toggled = !rc_toggled;
    } else {
        rc_held = false;
        ac_timer = 1.0 / ac_fps;
    }
}

void FoodParent::_process(double delta) {
    gf::Node2D::_process(delta);
    const InputFlags* input = InputFlags::instance();
    // The toggle flips in every mode but feeds only in this one.
    bool rsi = input && input->rsi_mode;
    if (rc_held || (rc_toggled && rsi)) {
        ac_timer -= delta;
        if (ac_timer <= 0) {
            add_food(gf::Input::instance().mouse_position());
            ac_timer = 1.0 / ac_fps;
        }
    }
}

}  // namespace game
