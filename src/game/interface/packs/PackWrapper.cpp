/*
 * Wraps one stack of packs in a node that lifts it under the pointer. The constructor builds a
 * lift node holding the stack, a hover area and a two-state animation machine; the area's signals
 * then switch between the states.
 */
#include "interface/packs/PackWrapper.h"

#include "interface/packs/PackHolder.h"
#include "engine/core/Json.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Area2D.h"

namespace game {

PackWrapper::PackWrapper(std::unique_ptr<gf::Node> stack_node, PackStack* stack) : stack_(stack) {
    set_name("Pack_Wrapper");
    // Only this inner node is animated. The hover area stays put under the pointer, and the
    // wrapper's own position stays free for the row.
    lift_ = make_child<gf::Node2D>("Lift");
    if (stack_node) stack_node_.reset(lift_->add_child(std::move(stack_node)));

    // Listens only: presses go on to the stack itself.
    area_ = make_child<gf::Area2D>("Hover_Area");
    area_->set_pointer_only();
    area_->add_shape(gf::Shape2D::rect({WIDTH, HEIGHT}));
    area_->mouse_entered.connect(this, &PackWrapper::hover);
    area_->mouse_exited.connect(this, &PackWrapper::_on_hover_area_mouse_exited);

    anim_ = make_child<gf::AnimationPlayer>("AnimationPlayer");
    gf::Animation up;
    up.length = 0.12;
    up.track("Lift", "position", {{0.0, gf::json_vec2(0, 0)}, {0.12, gf::json_vec2(0, LIFT)}}, gf::Trans::CUBIC, gf::Ease::OUT);
    anim_->add_animation("Hover", std::move(up));
    gf::Animation down;
    down.length = 0.16;
    down.track("Lift", "position", {{0.0, gf::json_vec2(0, LIFT)}, {0.16, gf::json_vec2(0, 0)}}, gf::Trans::CUBIC, gf::Ease::OUT);
    anim_->add_animation("Idle", std::move(down));
    states_ = make_child<gf::AnimationStateMachine>("AnimationTree");
    states_->set_player(anim_);
    states_->add_state("Idle", "Idle");
    states_->add_state("Hover", "Hover");
}

PackWrapper::~PackWrapper() = default;

void PackWrapper::_enter_tree() {
    gf::Node2D::_enter_tree();
    // A wrapper that enters the tree again keeps the state it had.
    if (!states_->current_state().empty()) return;
    // At rest from the start: Idle begins at its end.
    states_->start("Idle");
    // Idle runs from LIFT down to 0, so without the seek a new stack would visibly drop by 10
    // units.
    anim_->seek(anim_->current_animation_length(), true);
}

// The weak node reference guards the raw stack_ pointer, which is handed out only while the node
// lives and is not being removed.
PackStack* PackWrapper::stack() const {
    gf::Node* n = stack_node_.get();
    return n && !n->is_being_removed() ? stack_ : nullptr;
}

void PackWrapper::hover() {
    if (states_->current_state() != "Hover") states_->travel("Hover");
}

void PackWrapper::_on_hover_area_mouse_exited() {
    if (states_->current_state() == "Hover") states_->travel("Idle");
}

}  // namespace game
