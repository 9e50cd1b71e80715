#pragma once
// The tank on show: its fish, decorations, lamp and gravel picture, its capacity and
// water, and the switch to another tank (which the save handler fills from memory).
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rules/Vocabulary.h"
#include "state/FieldTable.h"
#include "state/Persistent.h"
#include "state/Singleton.h"
#include "state/TankOnShow.h"
#include "engine/scene/CanvasItem.h"
#include "engine/core/Signal.h"

namespace gf {
class Area2D;
class Sprite2D;
}

namespace game {

class Lamp;
class Fish;

// What the shop's lamp and gravel items and the day-and-night tint offer the tank, so
// that it can subscribe to every object of their tags without knowing their classes.
class LampEquipSource {
public:
    virtual ~LampEquipSource() = default;
    // equipped(color, power)
    virtual gf::Signal<const gf::Color&, double>& lamp_equipped_signal() = 0;
};
class PebblesEquipSource {
public:
    virtual ~PebblesEquipSource() = default;
    // equipped(new_value)
    virtual gf::Signal<const std::string&>& pebbles_equipped_signal() = 0;
};
// The day-and-night tint offers itself as Seam<DarknessSource>.
class DarknessSource {
public:
    virtual ~DarknessSource() = default;
    // percent_dark_changed(new_value)
    virtual gf::Signal<double>& percent_dark_changed_signal() = 0;
};

class Tank : public Singleton<Tank, gf::Node2D>, public Persistent, public TankOnShow {
    GF_CLASS(Tank, gf::Node2D)
public:
    static constexpr const char* DEFAULT_PEBBLES = "Ocean Floor";
    static constexpr const char* PREFAB = "Objects/Tank";

    Tank();
    static void bind(gf::Binder<Tank>& b);

    int tank_id() const override { return tank_id_; }
    // Runs change_tank.
    void set_tank_id(int id) { change_tank(id); }
    int max_num_fishes() const { return max_num_fishes_; }
    void set_max_num_fishes(int n);
    int max_num_decorations = 3;
    const std::string& pebbles() const { return pebbles_; }
    // Puts "Sprites/Backgrounds/{name}.png" on the background.
    void set_pebbles(const std::string& name);
    WaterType water_type = WaterType::FRESHWATER;

    gf::Color lamp_color() const;
    void set_lamp_color(const gf::Color& c);
    double lamp_energy() const;
    void set_lamp_energy(double e);
    bool lamp_rainbow() const;
    void set_lamp_rainbow(bool on);

    int num_tank_fishes() const;
    // The tank's fish plus those waiting in the pack holder (its CardRow).
    int num_fishes() const;
    int num_decorations() const;
    bool is_full() const { return num_tank_fishes() >= max_num_fishes_; }

    double fish_income() const override;
    void clear_fish() override;
    void clear_decorations() override;
    // Its fish's income goes first; the capacity is the small size of Globals' steps.
    void reset_to_new(bool reset_cards) override;
    // The baby joins the fishes container and fish_added goes out.
    Fish* add_baby(const DrawnFish& card) override;
    std::string fish_path(const Fish& fish) const override;

    void change_tank(int new_tank_id);
    // With save false, the caller saves the whole game itself once it is whole again (a
    // purchase that shows its new tank saves once the tank has its water and size).
    void change_tank(int new_tank_id, bool save);
    void change_to_next_tank();
    void initialize_cosmetics();
    void clear_fish_cards();
    void update_background_desaturation();
    void sell_all_unlocked_fish();

    void _on_new_lamp_equipped(const gf::Color& color, double power);
    void _on_new_pebbles_equipped(const std::string& new_value);
    void _on_Shop_rainbow_light_proxy();
    void _on_percent_dark_changed(double new_value);

    // The fields of the tank's record.
    static const FieldTable<Tank>& fields();
    nlohmann::ordered_json save() override { return fields().write(*this); }
    const SavedFields& saved_fields() const override { return fields(); }
    std::string prefab_path() const override { return PREFAB; }

    // What the save handler asks of the tank on show.
    int decoration_capacity() const override { return max_num_decorations; }
    bool is_sold(const gf::Node& object) const override;
    gf::Node& fish_container() override { return *fishes_; }
    gf::Node& decoration_container() override { return *decorations_; }
    bool holds(const gf::Node& node) const override { return is_ancestor_of(&node); }
    std::unique_ptr<gf::Node> make_fish(const nlohmann::ordered_json& record, const std::string& species) override;

    gf::Signal<> tank_changed;
    gf::Signal<> tank_change_complete;
    gf::Signal<> max_num_fishes_changed;
    // A fish from a card went into the tank.
    gf::Signal<Fish*> fish_added;
    // The tank is about to be made new: whatever holds one of its fish lets go.
    gf::Signal<> emptying;

    gf::Node2D* fishes() const { return fishes_; }
    gf::Node2D* decorations() const { return decorations_; }
    Lamp* lamp() const { return lamp_; }
    gf::Sprite2D* background_sprite() const { return background_; }
    // The pack holder's node, once the pack part of the game has put it into the tank.
    gf::Node* pack_holder() const;

    void _enter_tree() override;
    void _ready() override;

private:
    // The game starts over: back to tank 0, made new.
    void _on_tank_cleared();
    void connect_shop_items();

    int tank_id_ = 0;
    int max_num_fishes_ = 60;
    std::string pebbles_;

    gf::Sprite2D* background_ = nullptr;
    Lamp* lamp_ = nullptr;
    gf::Node2D* decorations_ = nullptr;
    gf::Node2D* fishes_ = nullptr;
    gf::Node2D* center_ = nullptr;
};

// The swim area of the scene root: a fish whose body leaves it is sent back to the middle.
constexpr double SWIM_AREA_LEFT = 120, SWIM_AREA_TOP = 60, SWIM_AREA_RIGHT = 1800, SWIM_AREA_BOTTOM = 1000;

// Puts the aquarium into the scene root: the tank (drawn first), the food dropper and
// the swim area ("Tank", "FoodParent", "Swim_Area").
void build_aquarium(gf::Node& scene_root);

}  // namespace game
