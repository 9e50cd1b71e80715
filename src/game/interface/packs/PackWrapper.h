#pragma once
// The place of one stack in the pack row: it holds the stack, rises a little while the
// pointer is on it ("Hover") and settles again when the pointer leaves ("Idle").
#include <memory>

#include "engine/scene/CanvasItem.h"

namespace gf {
class AnimationPlayer;
class AnimationStateMachine;
class Area2D;
}  // namespace gf

namespace game {

class PackStack;

class PackWrapper : public gf::Node2D {
    GF_CLASS(PackWrapper, gf::Node2D)
public:
    // The room the wrapper takes in the row and listens to the pointer in.
    static constexpr double WIDTH = 200, HEIGHT = 300;
    static constexpr double LIFT = -10;

    // Takes the stack's node; `stack` is the same object seen as a stack.
    PackWrapper(std::unique_ptr<gf::Node> stack_node, PackStack* stack);
    ~PackWrapper() override;

    // The stack, or null once it has left (or is leaving) the scene.
    PackStack* stack() const;
    // The stack rises.
    void hover();

    void _on_hover_area_mouse_exited();

    gf::AnimationStateMachine* state_machine() const { return states_; }

    void _enter_tree() override;

private:
    gf::Node2D* lift_ = nullptr;
    gf::Weak<gf::Node> stack_node_;
    PackStack* stack_ = nullptr;
    gf::Area2D* area_ = nullptr;
    gf::AnimationPlayer* anim_ = nullptr;
    gf::AnimationStateMachine* states_ = nullptr;
};

}  // namespace game
