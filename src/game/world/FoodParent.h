#pragma once
// Feeding: a press on the water drops a pellet at the pointer; holding keeps dropping
// eight a second (and, in the easy-click mode, a press of another button switches that
// on until the next). Pellets come from a pool of 32 made once and reused in turn.
#include <vector>

#include "state/Singleton.h"
#include "engine/scene/CanvasItem.h"

namespace gf {
class Area2D;
}

namespace game {

class Food;

class FoodParent : public Singleton<FoodParent, gf::Node2D> {
    GF_CLASS(FoodParent, gf::Node2D)
public:
    static constexpr double PELLETS_PER_SECOND = 8.0;

    FoodParent();
    static void bind(gf::Binder<FoodParent>& b);

    int pool_size = 32;
    int idx = 0;
    bool rc_held = false;
    bool rc_toggled = false;
    double ac_fps = PELLETS_PER_SECOND;
    double ac_timer = 1.0 / PELLETS_PER_SECOND;

    // Drops the next pellet of the pool at pos (screen coordinates).
    void add_food(gf::Vec2 pos);
    Food* food(int i) const { return i >= 0 && i < int(pool_.size()) ? pool_[i] : nullptr; }
    const std::vector<Food*>& pool() const { return pool_; }
    int num_active() const;

    gf::Node2D* foods() const { return foods_; }
    gf::Area2D* water_area() const { return water_; }

    void _on_water_area_input_event(gf::InputEvent& ev);
    void _enter_tree() override;
    void _input(gf::InputEvent& ev) override;
    void _process(double delta) override;

private:
    void script_add_food(double x, double y) { add_food({x, y}); }
    gf::Node2D* foods_ = nullptr;
    gf::Area2D* water_ = nullptr;
    std::vector<Food*> pool_;
};

}  // namespace game
