/*
 * Holds the one tank that is visible and swaps its contents when another is chosen. The
 * constructor builds the background, lamp and containers, which the other methods then use without
 * null checks. On a switch the store keeps the old contents, the id changes, and the store refills
 * this same object, so the node outlives each change. The fields table carries the tank's own
 * values to and from its record, while make_fish turns a saved fish record into a node. Shop and
 * darkness signals change the look between switches.
 */
#include "world/Tank.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "world/CardRow.h"
#include "world/Fish.h"
#include "world/FoodParent.h"
#include "state/TankStore.h"
#include "world/Lamp.h"
#include "state/FishCosts.h"
#include "state/GameReset.h"
#include "state/Globals.h"
#include "state/PlayerStats.h"
#include "state/SaveRecord.h"
#include "state/Seam.h"
#include "state/MoneyLedger.h"
#include "engine/platform/Platform.h"
#include "engine/core/Binder.h"
#include "engine/scene/Area2D.h"
#include "engine/scene/Prefab.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Sprite2D.h"

namespace game {
namespace {
constexpr int kMaxTanks = 6;

// Takes each byte as two digits, high half first: opaque red gives "ffff0000". color_from_record
// reads this form back.
std::string argb_hex(const gf::Color& c) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (uint8_t v : {c.a8(), c.r8(), c.g8(), c.b8()}) {
        out += d[v >> 4];
        out += d[v & 15];
    }
    return out;
}

// Accepts a string with or without a leading '#', or a colour value in JSON. Eight digits have the
// alpha split off: "80ff0000" is red with alpha 128 / 255, about 0.5. A string of another length
// goes whole to from_hex. A value that is no string and can't be converted is logged and becomes
// white, so one bad lamp colour doesn't stop a load.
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
    Seam<TankOnShow>::offer_while_in_tree(*this, [this]() -> TankOnShow& { return *this; });
    background_ = make_child<gf::Sprite2D>("BackgroundSprite");
    background_->set_centered(false);
    // Lower than the lamp's -9, so the lamp is drawn over the background.
    background_->set_z_index(-10);
    background_->set_shader_param("lamp_white", true);
    background_->set_shader_param("saturation", 1.0);
    lamp_ = add_child(std::make_unique<Lamp>());
    lamp_->set_z_index(-9);
    decorations_ = make_child<gf::Node2D>("Decorations");
    fishes_ = make_child<gf::Node2D>("Fishes");
    center_ = make_child<gf::Node2D>("CenterPosition");
    center_->set_position({960, 540});
    // Writes a texture to background_, so it has to come after that sprite is made.
    set_pebbles(DEFAULT_PEBBLES);
    Seam<TankOnShow>::offer_while_in_tree(*this, [this]() -> TankOnShow& { return *this; });
}

const FieldTable<Tank>& Tank::fields() {
    using F = FieldTable<Tank>;
    using Record = nlohmann::ordered_json;
    using Load = SavedFields::Load;
    // Built on the first call and shared by save, saved_fields and bind, so a field added here
    // reaches the record and the scripts together. The three entries marked OWN write fixed text
    // that doesn't depend on the tank.
    static const F table({
        F::written("filename", [](const Tank&) { return Record(prefab_resource_path(PREFAB)); }, Load::OWN),
        F::written("parent", [](const Tank&) { return Record("/root/Main"); }, Load::OWN),
        F::written("path", [](const Tank&) { return Record("/root/Main/Tank"); }, Load::OWN),
        F::property("pebbles", &Tank::pebbles, &Tank::set_pebbles, FieldCheck::plain_name()),
        // Eight hex digits, alpha first ("ffffffff"); a colour array is read too.
        F::property(
            "lamp_color", [](const Tank& t) { return argb_hex(t.lamp_color()); },
            [](Tank& t, gf::json v) { t.set_lamp_color(color_from_record(v)); }),
        F::property("lamp_energy", &Tank::lamp_energy, &Tank::set_lamp_energy, FieldCheck::number(0, 1e6)),
        F::property("lamp_rainbow", &Tank::lamp_rainbow, &Tank::set_lamp_rainbow, FieldCheck::truth()),
        F::member("water_type", &Tank::water_type, FieldCheck::number(0, 1)),
        F::property("max_num_fishes", &Tank::max_num_fishes, &Tank::set_max_num_fishes, FieldCheck::number(0, 1e6)),
    });
    return table;
}

void Tank::bind(gf::Binder<Tank>& b) {
    fields().bind(b);
    // A tank the game has no file for is refused, so nothing is ever saved under its number.
    b.prop("tank_id", &Tank::tank_id, [](Tank& t, int id) {
        const Globals* g = Globals::instance();
        // With 6 tanks the ids 0 to 5 pass, and -1 or 6 throws before anything changes. An
        // accepted id runs the whole change_tank, its save included, so setting this property is
        // more than an assignment.
        const int tanks = g ? g->max_num_tanks : 6;
        if (id < 0 || id >= tanks)
            throw std::out_of_range("tanks run from 0 to " + std::to_string(tanks - 1) + ", not " + std::to_string(id));
        t.set_tank_id(id);
    });
    b.field("max_num_decorations", &Tank::max_num_decorations);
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
    b.method("change_tank", static_cast<void (Tank::*)(int)>(&Tank::change_tank));
    b.method("change_to_next_tank", &Tank::change_to_next_tank);
    b.method("initialize_cosmetics", &Tank::initialize_cosmetics);
    b.method("sell_all_unlocked_fish", &Tank::sell_all_unlocked_fish);
    b.method("update_background_desaturation", &Tank::update_background_desaturation);
    b.method("_on_Shop_rainbow_light_proxy", &Tank::_on_Shop_rainbow_light_proxy);
    b.method("_on_percent_dark_changed", &Tank::_on_percent_dark_changed);
    b.method("_on_new_pebbles_equipped", &Tank::_on_new_pebbles_equipped);
}

void Tank::_enter_tree() {
    gf::Node2D::_enter_tree();
    // The subscription lets a game reset reach _on_tank_cleared; without a GameReset instance the
    // tank works on without it.
    if (GameReset* r = GameReset::instance()) r->tank_cleared.connect(this, &Tank::_on_tank_cleared);
}

void Tank::_ready() {
    gf::Node2D::_ready();
    // The lamp and gravel items are subscribed at once: the shop relays its rainbow lamp
    // from its own start, after this, so an equipped rainbow lamp reaches the tank as an
    // ordinary lamp first and as the rainbow second.
    connect_shop_items();
    // The darkness source is looked up only in this deferred call, so one that offers itself after
    // the tank's own start can still be found. If there is none, no signal changes the saturation
    // set in the constructor.
    call_deferred([this] {
        if (DarknessSource* d = Seam<DarknessSource>::get())
            d->percent_dark_changed_signal().connect(this, &Tank::_on_percent_dark_changed);
        update_background_desaturation();
        // Items that joined the scene later in the first frame; those already connected stay as they are.
        connect_shop_items();
    });
}

// Finds the items by group and keeps those that implement the source interface; other tagged nodes
// are passed over. _ready runs it twice, which is harmless because a connection already made stays
// single.
void Tank::connect_shop_items() {
    gf::SceneTree* t = tree();
    if (!t) return;
    for (gf::Node* n : t->nodes_in_group("Shop_Lamps"))
        if (auto* l = dynamic_cast<LampEquipSource*>(n)) l->lamp_equipped_signal().connect(this, &Tank::_on_new_lamp_equipped);
    for (gf::Node* n : t->nodes_in_group("Shop_Pebbles"))
        if (auto* p = dynamic_cast<PebblesEquipSource*>(n))
            p->pebbles_equipped_signal().connect(this, &Tank::_on_new_pebbles_equipped);
}

// Lowering the capacity removes no fish: with 60 fish and a new limit of 20 the tank simply counts
// as full. The signal goes out even if the number is unchanged.
void Tank::set_max_num_fishes(int n) {
    max_num_fishes_ = n;
    max_num_fishes_changed.emit();
}

void Tank::set_pebbles(const std::string& name) {
    pebbles_ = name;
    background_->set_texture("Sprites/Backgrounds/" + name + ".png");
}

gf::Color Tank::lamp_color() const { return lamp_->color(); }
// Leaves the background's lamp_white as it was. Code that sets the colour follows up with
// update_background_desaturation, as change_tank does after a load.
void Tank::set_lamp_color(const gf::Color& c) { lamp_->set_color(c); }
double Tank::lamp_energy() const { return lamp_->energy(); }
void Tank::set_lamp_energy(double e) { lamp_->set_energy(e); }
bool Tank::lamp_rainbow() const { return lamp_->rainbow; }
void Tank::set_lamp_rainbow(bool on) { lamp_->rainbow = on; }

// Counts every child of the container, so a fish that is sold or being removed still takes up room
// until it leaves. fish_income skips such fish.
int Tank::num_tank_fishes() const { return int(fishes_->child_count()); }

gf::Node* Tank::pack_holder() const { return find_child("Pack_Holder"); }

// Differs from what is_full tests: 58 fish in the tank and 3 on cards make 61 here, yet with a
// capacity of 60 the tank isn't full.
int Tank::num_fishes() const {
    const CardRow* cards = Seam<CardRow>::get();
    return num_tank_fishes() + (cards ? cards->num_fish() : 0);
}

int Tank::num_decorations() const { return int(decorations_->child_count()); }

void Tank::change_tank(int new_tank_id) { change_tank(new_tank_id, true); }

// The order matters. keep_tank_on_show is given no id, so it has to run while tank_id_ and the
// containers still belong to the tank being left. Listeners of tank_changed still see the old id
// and objects; those of tank_change_complete see the new ones. Passing the current id isn't
// filtered out and runs the whole sequence again.
void Tank::change_tank(int new_tank_id, bool save) {
    // The tank left is kept in memory.
    if (TankStore* store = Seam<TankStore>::get()) store->keep_tank_on_show();
    tank_changed.emit();
    tank_id_ = new_tank_id;
    // Rebuild from memory (without stored lines the cosmetics stay as they are), then the
    // whole game is saved as it now is: every tank and the game-wide objects together.
    if (TankStore* store = Seam<TankStore>::get()) {
        store->load_tank_from_memory(new_tank_id);
        if (save) store->save_game();
    } else {
        gf::log_line("Tank: no save handler; tank " + std::to_string(new_tank_id) + " keeps the objects on show");
    }
    // The load may have brought another lamp colour, so the background's flag is worked out anew
    // before listeners hear that the change is complete.
    update_background_desaturation();
    tank_change_complete.emit();
}

// Does nothing if the store names the current tank or an id outside 0 to 5, which avoids a
// needless reload and save. Without a store the next tank is the current one, so nothing happens
// either.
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

// Compares exactly, so only full red, green and blue count as white: a blue of 0.99 turns the flag
// off. Alpha plays no part.
void Tank::update_background_desaturation() {
    const gf::Color& c = lamp_->color();
    background_->set_shader_param("lamp_white", c.r == 1.f && c.g == 1.f && c.b == 1.f);
}

void Tank::sell_all_unlocked_fish() {
    // The fish are gathered before the first sale, so a sale that changes the container's children
    // can't disturb the loop.
    std::vector<Fish*> all;
    for (auto& c : fishes_->children())
        if (auto* f = dynamic_cast<Fish*>(c.get())) all.push_back(f);
    for (Fish* f : all)
        if (!f->locked() && !f->sold()) f->sell();
}

// Clears the rainbow flag, so for a rainbow lamp this handler must run before
// _on_Shop_rainbow_light_proxy, never after it.
void Tank::_on_new_lamp_equipped(const gf::Color& color, double power) {
    lamp_->rainbow = false;
    lamp_->set_color(color);
    lamp_->set_energy(power);
    update_background_desaturation();
}

void Tank::_on_new_pebbles_equipped(const std::string& new_value) { set_pebbles(new_value); }

void Tank::_on_Shop_rainbow_light_proxy() {
    // Set directly instead of through update_background_desaturation, because the lamp's stored
    // colour isn't touched here and may still be white.
    background_->set_shader_param("lamp_white", false);
    lamp_->rainbow = true;
    lamp_->set_energy(1.0);
}

void Tank::_on_percent_dark_changed(double new_value) {
    // Darkness 0 gives full colour, 0.25 gives 0.75 and 1 gives grey. The value isn't clamped
    // here.
    background_->set_shader_param("saturation", 1.0 - new_value);
}

// A sold fish can still be a child of the container, so it is left out here along with those being
// removed. An empty tank earns 0.
double Tank::fish_income() const {
    double sum = 0.0;
    for (auto& c : fishes_->children()) {
        auto* fish = dynamic_cast<Fish*>(c.get());
        if (!fish || fish->is_being_removed() || fish->sold()) continue;
        sum += fish->passive_income;
    }
    return sum;
}

bool Tank::is_sold(const gf::Node& object) const {
    auto* fish = dynamic_cast<const Fish*>(&object);
    return fish && fish->sold();
}

// Builds the fish but doesn't add it to the tank; the caller receives ownership, or null if the
// species can't be instantiated. Damaged values are logged and replaced or skipped one at a time,
// so the rest of the fish survives.
std::unique_ptr<gf::Node> Tank::make_fish(const nlohmann::ordered_json& record, const std::string& species) {
    auto fish = gf::instantiate_as<Fish>("Fish/" + species);
    if (!fish) return nullptr;
    auto& r = gf::rng();

    int level = Fish::BABY;
    const SavedFields& fields = fish->saved_fields();
    // The test of l comes first for a reason: record is const, and operator[] on a const JSON
    // object requires the key to exist. The same order guards xp and current_time below.
    if (auto l = SaveRecord::number_at(record, "level"); l && !fields.impossible_value("level", record["level"])) level = int(*l);
    else gf::log_line("ERROR: level of a " + species + " unreadable, a baby instead");
    fish->set_level(level);
    double r1 = r.randf(), r2 = r.randf();
    // Starts near the bottom, with x from 100 to 1820 and y from 840 to 890.
    fish->set_position({100.0 + r1 * 1720.0, 840.0 + r2 * 50.0});

    int64_t xp = 0;
    if (auto x = SaveRecord::number_at(record, "xp"); x && !fields.impossible_value("xp", record["xp"])) xp = int64_t(*x);
    else gf::log_line("ERROR: xp of a " + species + " unreadable, 0 instead");
    // Kept from before the time away is added, as the moment of growing up is worked out from it
    // further down.
    const int64_t saved_xp = xp;
    std::optional<int64_t> saved_at;
    // The time of saving is range-checked before it becomes an integer.
    if (auto then = SaveRecord::number_at(record, "current_time"); then && !fields.impossible_value("current_time", record["current_time"])) {
        saved_at = int64_t(*then);
        // One xp is added per second away: 100 xp saved at 5000 and loaded at 5600 gives 700. The
        // max keeps a clock that was set back from taking xp away.
        xp += std::max<int64_t>(0, gf::wall_clock().unix_time() - *saved_at);
    }
    fish->set_xp(xp);
    // Hatched fish other than snails are lifted by up to 600, which puts y between 240 and 890;
    // eggs and snails stay at the bottom.
    if (level > Fish::EGG && !fish->snail) {
        double r3 = r.randf();
        fish->set_position(fish->position() - gf::Vec2{0.0, r3 * 600.0});
    }
    // A missing key is passed over silently and an impossible one is logged; either way the fish
    // keeps the value it was instantiated with.
    for (const char* key : {"fish_set", "rarity", "color", "alt_painted_color"}) {
        auto it = record.find(key);
        if (it == record.end()) continue;
        if (auto why = fields.impossible_value(key, *it)) gf::log_line(std::string("ERROR: Fish.") + key + " is " + *why + ", skipped");
        else fish->set(key, gf::json(*it));
    }
    PlayerStats* ps = PlayerStats::instance();
    // Needs the colour, so it has to come after the loop that reads it from the record.
    if (level == Fish::ADULT_ONE_STAR && ps) ps->unlock_fish_and_check_novelty(species, fish->color());
    // A baby that the time away makes an adult grows up at its first tick (which adds one
    // second); the load notes it, and when it grew up.
    if (level < Fish::ADULT_ONE_STAR && saved_at && ps && ps->noting_growth()) {
        FishCosts* fc = FishCosts::instance();
        // For a lifetime of 2 this is 7200 + 1 = 7201, which a fish with 7200 xp reaches at its
        // next tick. Without FishCosts the infinite threshold means no growth is noted.
        const double grown_xp = fc ? std::floor(fc->get_lifetime(species) * 3600.0) + 1 : INFINITY;
        if (double(fish->xp()) + 1 >= grown_xp) {
            int64_t grown_at = 0;
            // Adds the xp that was missing at the save, in seconds, to the time of the save: with
            // 7000 of 7201 xp the fish grew up 201 seconds later. A fish already past the
            // threshold counts from the save itself, and a sum too large for the type is held at
            // INT64_MAX.
            if (__builtin_add_overflow(*saved_at, std::max<int64_t>(0, int64_t(grown_xp) - saved_xp), &grown_at))
                grown_at = INT64_MAX;
            ps->note_grown_while_away(species, fish->color(), grown_at);
        }
    }
    return fish;
}

void Tank::clear_fish() {
    for (auto& c : fishes_->children()) c->queue_free();
}

void Tank::clear_decorations() {
    for (auto& c : decorations_->children()) c->queue_free();
}

void Tank::reset_to_new(bool reset_cards) {
    if (MoneyLedger* ledger = MoneyLedger::instance()) ledger->foreground_passive_income = 0.0;
    // Goes out before the fish are cleared, so whoever holds one can let go while it still exists.
    emptying.emit();
    clear_fish();
    clear_decorations();
    initialize_cosmetics();
    if (reset_cards) clear_fish_cards();
    const Globals* g = Globals::instance();
    // Index 1 needs at least two entries in the list; with fewer, or without Globals, the capacity
    // stays as it was.
    if (g && g->tank_capacity_progress.size() > 1) set_max_num_fishes(g->tank_capacity_progress[1]);
}

void Tank::_on_tank_cleared() {
    // reset_to_new works on whichever tank is on show, so tank 0 has to be brought up first.
    change_tank(0);
    reset_to_new(true);
}

// Fills in the new fish from the card before it joins the container, so listeners of fish_added
// get a finished baby that already has its place in the tank. An unknown species stops a debug
// build at the assert and returns null in a build without asserts. The capacity isn't consulted
// here; is_full tells a caller whether there is room.
Fish* Tank::add_baby(const DrawnFish& card) {
    std::unique_ptr<Fish> fish = gf::instantiate_as<Fish>("Fish/" + card.type);
    assert(fish && "species missing from the catalogue");
    if (!fish) return nullptr;
    fish->set_color(card.color);
    fish->rarity = card.rarity;
    fish->fish_set = card.pack_type;
    fish->birth_time = gf::wall_clock().unix_time();
    auto& r = gf::rng();
    double r1 = r.randf(), r2 = r.randf();
    fish->set_position({100.0 + r1 * 1720.0, 840.0 + r2 * 50.0});
    fish->set_level(Fish::BABY);
    fish->alt_painted_color = card.alt_color;
    // Ownership passes to the container; the returned pointer only refers to the fish.
    Fish* raw = fishes_->add_child(std::move(fish));
    fish_added.emit(raw);
    return raw;
}

std::string Tank::fish_path(const Fish& fish) const { return fish.path(); }

// The indexes 0, 1 and 2 fix the order of the children in the root, which takes ownership of all
// three.
void build_aquarium(gf::Node& scene_root) {
    scene_root.add_child(std::make_unique<Tank>(), 0);
    scene_root.add_child(std::make_unique<FoodParent>(), 1);
    auto area = std::make_unique<gf::Area2D>();
    area->set_name("Swim_Area");
    area->set_input_pickable(false);
    area->set_monitorable(false);
    // On no layer itself, the area only watches for fish bodies, through its mask.
    area->set_collision_layer(0);
    area->set_collision_mask(Fish::LAYER_FISH_BODY);
    gf::Vec2 size{SWIM_AREA_RIGHT - SWIM_AREA_LEFT, SWIM_AREA_BOTTOM - SWIM_AREA_TOP};
    // The shape is placed by its middle: a size of 1680 by 940 from corner (120, 60) puts it at
    // (960, 530).
    area->add_shape(gf::Shape2D::rect(size), gf::Vec2{SWIM_AREA_LEFT, SWIM_AREA_TOP} + size * 0.5);
    gf::Area2D* raw = scene_root.add_child(std::move(area), 2);
    raw->body_exited.connect(raw, "return_to_center", [](gf::Area2D* body) {
        // The signal hands over the body area, whose parent is the fish. A fish that has left the
        // scene or is being removed is not steered back.
        auto* fish = body ? dynamic_cast<Fish*>(body->parent()) : nullptr;
        if (fish && fish->is_inside_tree() && !fish->is_being_removed()) fish->return_to_center();
    });
}

}  // namespace game
