#pragma once
// A picture of an object standing on the tank's floor. A bought one follows the pointer
// along the floor until a click sets it down; a click on it selects it and shows its
// panel (flip, move, to another tank, delete). Saved with its tank.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "world/DecorationControls.h"
#include "state/FieldTable.h"
#include "state/Persistent.h"
#include "engine/scene/CanvasItem.h"

namespace gf {
class Area2D;
class CollisionShape2D;
class Sprite2D;
class Timer;
}  // namespace gf

namespace game {

class Decoration : public gf::Node2D, public Persistent {
    GF_CLASS(Decoration, gf::Node2D)
public:
    static constexpr const char* PREFAB = "Decorations/Decoration";
    static constexpr const char* DEFAULT_NAME = "Treasure Chest";
    // While moving, the decoration stays on the floor band: x in 150 ... 1770, y in 860 ... 920.
    static constexpr double MIN_X = 150, MAX_X = 1770, MIN_Y = 860, MAX_Y = 920;
    // A click farther than this from the decoration (horizontally, vertically) lets it go.
    static constexpr double SELECT_DX = 128, SELECT_DY = 256;
    static constexpr int SELECTED_Z = 5;
    // The pictures are drawn at this scale, and never larger than the selection box.
    static constexpr double PICTURE_SCALE = 0.62;
    static constexpr double FLIP_SFX_SECONDS = 0.5;

    Decoration();
    static void bind(gf::Binder<Decoration>& b);
    // `dress` puts the interface's controls on every decoration the prefab makes (none: bare ones).
    static void register_prefab(std::function<void(Decoration&)> dress = {});

    // Takes the controls it shows while selected; they get its name at once.
    void set_controls(std::unique_ptr<DecorationControls> controls);
    DecorationControls* controls() const { return controls_.get(); }

    // The kind; in the scene, it loads "Sprites/Decorations/{name}.png" and names the panel.
    const std::string& display_name() const { return display_name_; }
    void set_display_name(const std::string& name);
    // The floor line it is put on when it enters the scene.
    int yval = 890;
    bool selected() const { return selected_; }
    // Highlight, drawing order, panel; deselecting hides the choice of tank.
    void set_selected(bool on);
    // Follows the pointer.
    bool moving = false;
    bool flipped() const;

    // Mirrors the picture, with the open sound turning to mirrored and the close sound back
    // (unless FlipSFXTimer runs).
    void flip();
    // The panel's buttons.
    void toggle_moving() { moving = !moving; }
    void show_tank_selector();
    // Gone at the end of the frame, without refund.
    void delete_decoration();
    void _on_TankSwapSelector_tank_selected(int tank_id);

    // Where a moving decoration stands for a pointer position.
    static gf::Vec2 floor_point(gf::Vec2 pointer);
    // Whether a click at `pointer` is far enough from a decoration at `at` to let it go.
    static bool is_far(gf::Vec2 at, gf::Vec2 pointer);

    // The fields of a decoration's record.
    static const FieldTable<Decoration>& fields();
    nlohmann::ordered_json save() override { return fields().write(*this); }
    const SavedFields& saved_fields() const override { return fields(); }
    std::string prefab_path() const override { return PREFAB; }

    gf::Sprite2D* sprite() const { return sprite_; }
    gf::Timer* flip_sfx_timer() const { return flip_timer_; }

    void _ready() override;
    void _process(double delta) override;
    void _unhandled_input(gf::InputEvent& ev) override;

private:
    void load_picture();
    // The panel over the picture and the choice of tank over the panel, kept on the canvas.
    void place_panel();
    void _on_click_area_input_event(gf::InputEvent& ev);

    std::string display_name_ = DEFAULT_NAME;
    bool selected_ = false;
    gf::Sprite2D* sprite_ = nullptr;
    gf::Area2D* click_area_ = nullptr;
    gf::CollisionShape2D* click_shape_ = nullptr;
    gf::Timer* flip_timer_ = nullptr;
    std::unique_ptr<DecorationControls> controls_;
    gf::Vec2 picture_size_;
};

}  // namespace game
