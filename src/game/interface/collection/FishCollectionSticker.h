#pragma once
// One fish of the collection in one tint: a question mark while never seen, a dark
// silhouette while seen but not raised in that tint, the full picture once raised. It
// follows the registry by its signals; hovering a seen fish shows its name (or "???"
// while it was never raised in any tint) and how long it takes to grow up.
#include <string>

#include "rules/Vocabulary.h"
#include "engine/core/Signal.h"
#include "engine/ui/Containers.h"

namespace gf {
class AnimationStateMachine;
class Label;
class TextureRect;
}  // namespace gf

namespace game {

class FishCollectionSticker : public gf::Panel {
    GF_CLASS(FishCollectionSticker, gf::Panel)
public:
    static constexpr const char* PREFAB = "UI/Fish_Collection_Sticker";
    static constexpr double SIZE = 128;  // width and height on the canvas
    // The band of the canvas the list shows; beyond it the pictures are cut.
    static constexpr double BAND_LEFT = 126, BAND_RIGHT = 1796;
    static constexpr const char* QUESTION_MARK = "Sprites/Icons/Question_Mark.png";

    FishCollectionSticker();
    static void bind(gf::Binder<FishCollectionSticker>& b);
    static void register_prefab();

    // The cut for a sticker whose left edge is at canvas x: the fractions of its width left
    // of which (left) and right of which (right) nothing is drawn.
    static double cutoff_left_at(double x) { return 1.0 - (x + 2.0) / SIZE; }
    static double cutoff_right_at(double x) { return (BAND_RIGHT - x) / SIZE; }

    const std::string& f() const { return f_; }
    FishColor c() const { return c_; }
    // Redraws the sticker in the new tint.
    void set_c(FishColor color);
    Rarity r() const { return r_; }
    bool highlight() const { return highlight_; }

    void set_fish(const std::string& fish, FishColor color, Rarity rarity);
    // Draws it again in `color`; nothing before a fish is set.
    void update(FishColor color);
    void update() { update(c_); }

    // The pointer came onto a seen fish.
    gf::Signal<> hovered;

    void _on_fish_unlocked(const std::string& fish, FishColor color);
    void _on_new_fish_seen(const std::string& fish);
    void _on_mouse_entered();
    void _on_mouse_exited();

    gf::TextureRect* fish_picture() const { return picture_; }
    gf::TextureRect* background_picture() const { return background_; }
    gf::Control* hover_info() const { return hover_info_; }
    gf::Label* name_label() const { return name_; }
    gf::Label* lifetime_label() const { return lifetime_; }
    gf::AnimationStateMachine* state_machine() const { return states_; }

    void _enter_tree() override;
    void _exit_tree() override;
    void _process(double delta) override;

private:
    void draw_sticker();
    void apply_cut(double left, double right);
    void place_hover_info();

    std::string f_;
    FishColor c_ = FishColor::COMMON;
    Rarity r_ = Rarity::COMMON;
    bool highlight_ = false;
    double cut_for_x_ = -1e9;  // the left edge the cut was last worked out for

    gf::TextureRect* background_ = nullptr;
    gf::TextureRect* picture_ = nullptr;
    gf::Control* hover_info_ = nullptr;
    gf::Label* name_ = nullptr;
    gf::Label* lifetime_ = nullptr;
    gf::AnimationStateMachine* states_ = nullptr;
};

}  // namespace game
