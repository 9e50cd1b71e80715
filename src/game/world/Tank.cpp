#include "world/Tank.h"

#include <cmath>
#include <cstdlib>

#include "world/CardRow.h"
#include "world/Fish.h"
#include "world/FoodParent.h"
#include "app/Main.h"
#include "state/TankStore.h"
#include "world/Lamp.h"
#include "state/Globals.h"
#include "engine/core/Binder.h"
#include "engine/scene/Area2D.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Sprite2D.h"

namespace game {
namespace {
constexpr int kMaxTanks = 6;

std::string argb_hex(const gf::Color& c) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (uint8_t v : {c.a8(), c.r8(), c.g8(), c.b8()}) {
        out += d[v >> 4];
        out += d[v & 15];
    }
    return out;
}

gf::Color color_from_record(const gf::json& v) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        if (s.size() == 8) {
            // alpha, red, green, blue
            gf::Color rgb = gf::Color::from_hex(s.substr(2));
            rgb.a = float(std::strtoul(s.substr(0, 2).c_str(), nullptr, 16)) / 255.f;
            return rgb;
        }
        return gf::Color::from_hex(s);
    }
    gf::Color c{1, 1, 1, 1};
    try {
        c = v.get<gf::Color>();
    } catch (const std::exception&) {
        gf::log_line("Tank: lamp colour " + v.dump() + " unreadable, white instead");
    }
    return c;
}
}  // namespace

Tank::Tank() {
    set_name("Tank");
    set_scene_file_path(PREFAB);
    add_to_group("Persistent_Tank_Objects");
    background_ = make_child<gf::Sprite2D>("BackgroundSprite");
    background_->set_centered(false);
    background_->set_z_index(-10);
    background_->set_shader_param("lamp_white", true);
    background_->set_shader_param("saturation", 1.0);
    lamp_ = add_child(std::make_unique<Lamp>());
    lamp_->set_z_index(-9);
    decorations_ = make_child<gf::Node2D>("Decorations");
    fishes_ = make_child<gf::Node2D>("Fishes");
    center_ = make_child<gf::Node2D>("CenterPosition");
    center_->set_position({960, 540});
    set_pebbles(DEFAULT_PEBBLES);
}

void Tank::bind(gf::Binder<Tank>& b) {
    // A tank the game has no file for is refused, so nothing is ever saved under its number.
    b.prop("tank_id", &Tank::tank_id, [](Tank& t, int id) {
        const Globals* g = Globals::instance();
        const int tanks = g ? g->max_num_tanks : 6;
        if (id < 0 || id >= tanks)
            throw std::out_of_range("tanks run from 0 to " + std::to_string(tanks - 1) + ", not " + std::to_string(id));
        t.set_tank_id(id);
    });
    b.prop("max_num_fishes", &Tank::max_num_fishes, &Tank::set_max_num_fishes);
    b.field("max_num_decorations", &Tank::max_num_decorations);
    b.prop("pebbles", &Tank::pebbles, &Tank::set_pebbles);
    b.field("water_type", &Tank::water_type);
    // As in the tank record: eight hex digits, alpha first ("ffffffff"); a colour array works too.
    b.prop("lamp_color", [](const Tank& t) { return argb_hex(t.lamp_color()); },
           [](Tank& t, gf::json v) { t.set_lamp_color(color_from_record(v)); });
    b.prop("lamp_energy", &Tank::lamp_energy, &Tank::set_lamp_energy);
    b.prop("lamp_rainbow", &Tank::lamp_rainbow, &Tank::set_lamp_rainbow);
    b.getter("num_tank_fishes", &Tank::num_tank_fishes);
    // For scripts: the level of every fish in the tank, in order (a baby is 1).
    b.getter("fish_levels", [](const Tank& t) {
        std::vector<int> levels;
        for (auto& c : t.fishes()->children())
            if (auto* f = dynamic_cast<Fish*>(c.get())) levels.push_back(f->level());
        return levels;
    });
    b.getter("num_fishes", &Tank::num_fishes);
    // For scripts: the gravel's colour as the darkness left it (0 grey, 1 full colour).
    b.getter("background_saturation", [](const Tank& t) { return t.background_sprite()->get_shader_param("saturation"); });
    b.getter("num_decorations", &Tank::num_decorations);
    b.getter("is_full", &Tank::is_full);
    b.method("change_tank", &Tank::change_tank);
    b.method("change_to_next_tank", &Tank::change_to_next_tank);
    b.method("initialize_cosmetics", &Tank::initialize_cosmetics);
    b.method("sell_all_unlocked_fish", &Tank::sell_all_unlocked_fish);
    b.method("update_background_desaturation", &Tank::update_background_desaturation);
    b.method("_on_Shop_rainbow_light_proxy", &Tank::_on_Shop_rainbow_light_proxy);
    b.method("_on_percent_dark_changed", &Tank::_on_percent_dark_changed);
    b.method("_on_new_pebbles_equipped", &Tank::_on_new_pebbles_equipped);
}

void Tank::_ready() {
    gf::Node2D::_ready();
    // The lamp and gravel items are subscribed at once: the shop relays its rainbow lamp
    // from its own start, after this, so an equipped rainbow lamp reaches the tank as an
    // ordinary lamp first and as the rainbow second.
    connect_shop_items();
    call_deferred([this] {
        if (DarknessSource* d = Seam<DarknessSource>::get())
            d->percent_dark_changed_signal().connect(this, &Tank::_on_percent_dark_changed);
        update_background_desaturation();
        // Items that joined the scene later in the first frame; those already connected stay as they are.
        connect_shop_items();
    });
}

void Tank::connect_shop_items() {
    gf::SceneTree* t = tree();
    if (!t) return;
    for (gf::Node* n : t->nodes_in_group("Shop_Lamps"))
        if (auto* l = dynamic_cast<LampEquipSource*>(n)) l->lamp_equipped_signal().connect(this, &Tank::_on_new_lamp_equipped);
    for (gf::Node* n : t->nodes_in_group("Shop_Pebbles"))
        if (auto* p = dynamic_cast<PebblesEquipSource*>(n))
            p->pebbles_equipped_signal().connect(this, &Tank::_on_new_pebbles_equipped);
}

void Tank::set_max_num_fishes(int n) {
    max_num_fishes_ = n;
    max_num_fishes_changed.emit();
}

void Tank::set_pebbles(const std::string& name) {
    pebbles_ = name;
    background_->set_texture("Sprites/Backgrounds/" + name + ".png");
}

gf::Color Tank::lamp_color() const { return lamp_->color(); }
void Tank::set_lamp_color(const gf::Color& c) { lamp_->set_color(c); }
double Tank::lamp_energy() const { return lamp_->energy(); }
void Tank::set_lamp_energy(double e) { lamp_->set_energy(e); }
bool Tank::lamp_rainbow() const { return lamp_->rainbow; }
void Tank::set_lamp_rainbow(bool on) { lamp_->rainbow = on; }

int Tank::num_tank_fishes() const { return int(fishes_->child_count()); }

gf::Node* Tank::pack_holder() const { return find_child("Pack_Holder"); }

int Tank::num_fishes() const {
    const CardRow* cards = Seam<CardRow>::get();
    return num_tank_fishes() + (cards ? cards->num_fish() : 0);
}

int Tank::num_decorations() const { return int(decorations_->child_count()); }

void Tank::change_tank(int new_tank_id) {
    // 1. Store the tank on show (with its backup) and read the file back into memory.
    if (TankStore* store = Seam<TankStore>::get()) store->save_tank();
    // 2.
    tank_changed.emit();
    // 3.
    tank_id_ = new_tank_id;
    // 4. Rebuild from memory; without stored lines the cosmetics stay as they are.
    if (TankStore* store = Seam<TankStore>::get()) store->load_tank_from_memory(new_tank_id);
    else gf::log_line("Tank: no save handler; tank " + std::to_string(new_tank_id) + " keeps the objects on show");
    // 5., 6.
    update_background_desaturation();
    tank_change_complete.emit();
}

void Tank::change_to_next_tank() {
    TankStore* store = Seam<TankStore>::get();
    int next = store ? store->get_next_extant_tank() : tank_id_;
    if (next < 0 || next >= kMaxTanks) return;
    if (next != tank_id_) change_tank(next);
}

void Tank::initialize_cosmetics() {
    set_pebbles(DEFAULT_PEBBLES);
    lamp_->rainbow = false;
    lamp_->set_color({1, 1, 1, 1});
    lamp_->set_energy(1.0);
    update_background_desaturation();
}

void Tank::clear_fish_cards() {
    if (CardRow* cards = Seam<CardRow>::get()) cards->clear_fish_cards();
}

void Tank::update_background_desaturation() {
    const gf::Color& c = lamp_->color();
    background_->set_shader_param("lamp_white", c.r == 1.f && c.g == 1.f && c.b == 1.f);
}

void Tank::sell_all_unlocked_fish() {
    std::vector<Fish*> all;
    for (auto& c : fishes_->children())
        if (auto* f = dynamic_cast<Fish*>(c.get())) all.push_back(f);
    for (Fish* f : all)
        if (!f->locked() && !f->sold()) f->sell();
}

void Tank::_on_new_lamp_equipped(const gf::Color& color, double power) {
    lamp_->rainbow = false;
    lamp_->set_color(color);
    lamp_->set_energy(power);
    update_background_desaturation();
}

void Tank::_on_new_pebbles_equipped(const std::string& new_value) { set_pebbles(new_value); }

void Tank::_on_Shop_rainbow_light_proxy() {
    background_->set_shader_param("lamp_white", false);
    lamp_->rainbow = true;
    lamp_->set_energy(1.0);
}

void Tank::_on_percent_dark_changed(double new_value) {
    background_->set_shader_param("saturation", 1.0 - new_value);
}

nlohmann::ordered_json Tank::save() {
    nlohmann::ordered_json r;
    r["filename"] = prefab_resource_path(PREFAB);
    r["parent"] = "/root/Main";
    r["path"] = "/root/Main/Tank";
    r["pebbles"] = pebbles_;
    r["lamp_color"] = argb_hex(lamp_->color());
    r["lamp_energy"] = lamp_->energy();
    r["lamp_rainbow"] = lamp_->rainbow;
    r["water_type"] = static_cast<int>(water_type);
    r["max_num_fishes"] = max_num_fishes_;
    return r;
}

void build_aquarium(Main& main) {
    main.add_child(std::make_unique<Tank>(), 0);
    main.add_child(std::make_unique<FoodParent>(), 1);
    auto area = std::make_unique<gf::Area2D>();
    area->set_name("Swim_Area");
    area->set_input_pickable(false);
    area->set_monitorable(false);
    area->set_collision_layer(0);
    area->set_collision_mask(Fish::LAYER_FISH_BODY);
    gf::Vec2 size{SWIM_AREA_RIGHT - SWIM_AREA_LEFT, SWIM_AREA_BOTTOM - SWIM_AREA_TOP};
    area->add_shape(gf::Shape2D::rect(size), gf::Vec2{SWIM_AREA_LEFT, SWIM_AREA_TOP} + size * 0.5);
    gf::Area2D* raw = main.add_child(std::move(area), 2);
    raw->body_exited.connect(raw, "return_to_center", [](gf::Area2D* body) {
        auto* fish = body ? dynamic_cast<Fish*>(body->parent()) : nullptr;
        if (fish && fish->is_inside_tree() && !fish->is_being_removed()) fish->return_to_center();
    });
}

}  // namespace game
