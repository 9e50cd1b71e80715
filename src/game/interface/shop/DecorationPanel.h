#pragma once
// The small panel over a selected decoration: its name and four buttons (flip, move,
// to another tank, delete). It only lays the buttons out; the decoration answers them.
#include <string>

#include "engine/ui/Containers.h"

namespace gf {
class Button;
class Label;
}  // namespace gf

namespace game {

class DecorationPanel : public gf::PanelContainer {
    GF_CLASS(DecorationPanel, gf::PanelContainer)
public:
    DecorationPanel();
    static void bind(gf::Binder<DecorationPanel>&) {}

    // Shows the kind's name (translated).
    void set_title(const std::string& display_name);

    gf::Button* flip_button() const { return flip_; }
    gf::Button* move_button() const { return move_; }
    gf::Button* swap_button() const { return swap_; }
    gf::Button* delete_button() const { return delete_; }

private:
    gf::Label* name_ = nullptr;
    gf::Button* flip_ = nullptr;
    gf::Button* move_ = nullptr;
    gf::Button* swap_ = nullptr;
    gf::Button* delete_ = nullptr;
};

}  // namespace game
