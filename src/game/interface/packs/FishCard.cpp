/*
 * Builds one drawn fish's card entirely in code and runs it from the deal to its removal. The
 * constructor makes the sprites, labels, emitters, sounds and animations; the draw's fields are
 * filled in afterwards, and the first entry into the scene dresses the parts from them. Pointer
 * events then either lift the card or put its fish into the tank, which starts the dive. When the
 * dive ends the card leaves the row, stays hidden while its sounds and burst run out, and then
 * frees itself. The flags fish_added_, in_row_ and leaving_ mark these stages and are not set back
 * here.
 */
#include "interface/packs/FishCard.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "world/SFX.h"

#include "state/Helpers.h"
#include "state/RarityColors.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Binder.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Area2D.h"
#include "engine/scene/Particles2D.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Sprite2D.h"
#include "engine/scene/Tween.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Label.h"

namespace game {
namespace {

// Where the parts of the card lie on its 240 x 340 picture; the card art writes the same
// boxes into Sprites/Card_Background/layout.json, which wins when present.
struct Box {
    // Measured in card picture pixels from the top-left corner; centred() turns such points into
    // node positions.
    double x, y, w, h;
};
struct CardLayout {
    Box picture{20, 20, 200, 192};
    Box name{26, 238, 188, 28};
    Box rarity{26, 266, 188, 24};
    Box lifetime{26, 290, 188, 24};
    gf::Vec2 gem{120, 219};
    double gem_size = 40;
    gf::Vec2 new_label{172, 28};
};

// Falls back field by field: with the picture default {20, 20, 200, 192}, an object holding only
// "x": 30 gives {30, 20, 200, 192}. A missing key or a value that is not an object gives the whole
// default.
Box read_box(const nlohmann::json& j, const char* key, Box def) {
    if (!j.contains(key) || !j[key].is_object()) return def;
    const auto& b = j[key];
    return {b.value("x", def.x), b.value("y", def.y), b.value("w", def.w), b.value("h", def.h)};
}

const CardLayout& card_layout() {
    // The static is filled on the first call and shared by all cards, so the file is read once per
    // run and a changed layout needs a restart to show.
    static const CardLayout layout = [] {
        CardLayout l;
        auto text = gf::read_res_file("Sprites/Card_Background/layout.json");
        // A missing file is a normal case and keeps the built-in layout without a log line; only a
        // file that is there but cannot be used is reported.
        if (!text) return l;
        std::string why;
        nlohmann::json j = gf::parse_json(*text, &why);
        if (!j.is_object()) {
            gf::log_line("Fish_Card: Sprites/Card_Background/layout.json unreadable (" + (why.empty() ? "not an object" : why) +
                         "), the built-in layout instead");
            return l;
        }
        // Each default is the value already in l, so the file may override just some of the parts.
        l.picture = read_box(j, "picture", l.picture);
        l.name = read_box(j, "name", l.name);
        l.rarity = read_box(j, "rarity", l.rarity);
        l.lifetime = read_box(j, "lifetime", l.lifetime);
        if (j.contains("gem") && j["gem"].is_object()) {
            l.gem = {j["gem"].value("x", l.gem.x), j["gem"].value("y", l.gem.y)};
            l.gem_size = j["gem"].value("size", l.gem_size);
        }
        if (j.contains("new_label") && j["new_label"].is_object())
            l.new_label = {j["new_label"].value("x", l.new_label.x), j["new_label"].value("y", l.new_label.y)};
        return l;
    }();
    return layout;
}

// Card picture coordinates (from its top-left corner) to the card's own, centred ones.
gf::Vec2 centred(gf::Vec2 p) { return {p.x - FishCard::WIDTH / 2, p.y - FishCard::HEIGHT / 2}; }

// The index is the pack set's number, so the order here has to follow the values of PackSet. A
// number outside 0 to 4 gives the first folder.
const char* set_folder(int set) {
    static const char* const folders[] = {"Freshwater", "River", "Tropical", "Ocean", "Giant"};
    return set >= 0 && set < 5 ? folders[set] : folders[0];
}

constexpr double kPictureMargin = 10;          // the fish keeps this far from the window's edge
// A negative y lifts the card, since y grows downwards.
constexpr double kHoverLift = -14, kHoverScale = 1.06;
constexpr double kEaseSeconds = 0.13;
// The halo's size over the card's and its strength by rarity, RARE to MYTHIC.
constexpr double kCardGlowScale = 1.6;
// Indexed by rarity minus one, because common cards have no halo.
constexpr float kGlowAlpha[4] = {0.6f, 0.7f, 0.8f, 0.9f};
// Over its neighbours in the row while hovered, over everything while diving.
constexpr int kZHovered = 1, kZClicked = 2;
const gf::Color kCardOutline{0.02f, 0.05f, 0.1f, 1};
// The card's own colours for common cards.
const gf::Color kCommonName{0.98f, 0.98f, 1.0f, 1};
const gf::Color kCommonRarity{0.80f, 0.88f, 0.95f, 1};
const gf::Color kCommonNew{1.0f, 0.93f, 0.32f, 1};
const gf::Color kLifetime{0.86f, 0.93f, 1.0f, 0.92f};


// The labels are controls lying on the card itself, so they ignore the mouse;
// pointer_over_interface takes a control under the pointer as something covering the card. The
// minimum size equals the box, which keeps short centred texts in the middle of it.
gf::Label* make_label(gf::Node* parent, const std::string& name, const Box& box, int font_px, bool bold) {
    auto* l = parent->make_child<gf::Label>(name);
    l->set_mouse_filter(gf::MouseFilter::IGNORE);
    l->set_horizontal_alignment(gf::HAlign::CENTER);
    l->set_vertical_alignment(gf::VAlign::CENTER);
    gf::Vec2 at = centred({box.x, box.y});
    l->set_position(at);
    l->set_size({box.w, box.h});
    l->set_custom_minimum_size({box.w, box.h});
    l->set_font_size(font_px);
    l->set_bold(bold);
    l->set_outline(5, kCardOutline);
    return l;
}

// Shrinks a label's font until its text fits its width (long species names).
void fit_width(gf::Label* l, int font_px, int min_px) {
    // The width is taken before the font changes and put back at the end, so the label keeps its
    // box. The search starts at the full size each time, so a shorter text gets its larger font
    // back, and it stops at min_px even if the text is still too wide. The half pixel absorbs
    // rounding.
    double w = l->size().x;
    l->set_font_size(font_px);
    while (font_px > min_px && l->_get_minimum_size().x > w + 0.5) l->set_font_size(--font_px);
    l->set_size({w, l->size().y});
}

// One row of the emitter table; make_emitter copies it into a particle node.
struct EmitterLook {
    const char* name;
    const char* texture;
    int amount;
    double lifetime;
    gf::Color start, end;
    gf::Vec2 extents;      // half sizes of the emission box
    double speed_min, speed_max;
    gf::Vec2 gravity;
    double scale_min, scale_max;
    int z;                 // behind (-1) or over (1) the card
};

// Tints sparkle over the card, rarities glow around its edge.
const std::array<EmitterLook, FishCard::NUM_EMITTERS>& emitter_looks() {
    // The rows must stay in the order of FishCard::Emitter, because build_parts stores row i as
    // emitters_[i]. The card's half size is 120 x 170: the two tint boxes, such as 100 x 150, lie
    // inside it, while the rarity boxes, from 138 x 186 up, reach past the edge and show from
    // behind the card.
    static const std::array<EmitterLook, FishCard::NUM_EMITTERS> looks{{
        {"Painted_Particles", "Sprites/VFX/Sparkle.png", 14, 1.6, {1.0f, 0.55f, 0.92f, 0.95f}, {0.45f, 0.95f, 1.0f, 0},
         {100, 150}, 8, 26, {0, -22}, 0.22, 0.5, 1},
        {"Gold_Particles", "Sprites/VFX/Star.png", 12, 1.4, {1.0f, 0.9f, 0.42f, 1.0f}, {1.0f, 0.76f, 0.2f, 0},
         {104, 150}, 6, 20, {0, -18}, 0.2, 0.42, 1},
        {"Blue_Particles", "Sprites/VFX/Glow.png", 12, 1.9, {0.33f, 0.68f, 0.95f, 0.8f}, {0.55f, 0.85f, 1.0f, 0},
         {138, 186}, 8, 22, {0, -16}, 0.35, 0.7, -1},
        {"Purple_Particles", "Sprites/VFX/Glow.png", 16, 1.9, {0.95f, 0.25f, 1.0f, 0.85f}, {0.7f, 0.4f, 1.0f, 0},
         {140, 188}, 10, 26, {0, -18}, 0.35, 0.75, -1},
        {"Golden_Particles", "Sprites/VFX/Glow.png", 22, 1.8, {1.0f, 0.84f, 0.26f, 0.9f}, {1.0f, 0.96f, 0.6f, 0},
         {142, 190}, 12, 30, {0, -22}, 0.35, 0.8, -1},
        {"Red_Particles", "Sprites/VFX/Glow.png", 30, 1.6, {1.0f, 0.35f, 0.14f, 0.95f}, {1.0f, 0.8f, 0.25f, 0},
         {144, 192}, 16, 40, {0, -40}, 0.3, 0.8, -1},
    }};
    return looks;
}

gf::Particles2D* make_emitter(gf::Node* parent, const EmitterLook& look) {
    auto* p = parent->make_child<gf::Particles2D>(look.name);
    p->set_texture(look.texture);
    p->amount = look.amount;
    p->lifetime = look.lifetime;
    p->explosiveness = 0.0;
    p->direction = {0, -1};
    p->spread = 35;
    p->initial_velocity_min = look.speed_min;
    p->initial_velocity_max = look.speed_max;
    p->gravity = look.gravity;
    p->scale_min = look.scale_min;
    p->scale_max = look.scale_max;
    p->angular_velocity_min = -60;
    p->angular_velocity_max = 60;
    p->color_start = look.start;
    p->color_end = look.end;
    p->emission_shape = gf::Particles2D::Shape::BOX;
    p->emission_box_extents = look.extents;
    // Local coordinates make live particles travel with the card when it lifts or dives.
    p->local_coords = true;
    p->set_z_index(look.z);
    // Emitters start switched off; dress_tint and dress_rarity turn on the ones that fit the draw.
    p->set_emitting(false);
    return p;
}

}  // namespace

// The parts come first because the animations need them: build_clicked_animation reads visual_'s
// position, and the tracks address the node by its name "Visual". Nothing here may depend on the
// fish, since the draw's fields still hold their defaults. The services hold references, so the
// tank, pointer flags, registry and catalogue must outlive the card.
FishCard::FishCard(const CardServices& services) : services_(services) {
    set_name("Fish_Card");
    set_scene_file_path(PREFAB);
    build_parts();
    build_sounds();
    build_animations();
}

FishCard::~FishCard() = default;

void FishCard::bind(gf::Binder<FishCard>& b) {
    b.field("fish", &FishCard::fish);
    b.field("rarity", &FishCard::rarity);
    b.field("tint", &FishCard::tint);
    b.field("pack_type", &FishCard::pack_type);
    b.field("alt_painted_color", &FishCard::alt_painted_color);
    b.field("deal_delay", &FishCard::deal_delay);
    // Writing "new" goes through set_new, so it also shows or hides the label and may play the
    // sound.
    b.prop("new", &FishCard::is_new, &FishCard::set_new);
    b.getter("fish_added", &FishCard::fish_added);
    b.getter("in_row", &FishCard::in_row);
    b.getter("state", [](const FishCard& c) { return c.states_->current_state(); });
    b.getter("silhouette", [](const FishCard& c) { return c.fish_sprite_->material().flag("Silhouette"); });
    b.method("check_tank_and_add_to_game", &FishCard::check_tank_and_add_to_game);
    b.method("add_to_game", &FishCard::add_to_game);
}

// ---- parts --------------------------------------------------------------------------

void FishCard::build_parts() {
    const CardLayout& lay = card_layout();
    // Everything that moves with hover, deal and dive hangs under this one node, while the card's
    // own node and its pick area stay still. A lifted picture therefore cannot slide its own hit
    // area away from the pointer.
    visual_ = make_child<gf::Node2D>("Visual");
    // A soft halo of the rarity's colour behind rare cards.
    glow_ = visual_->make_child<gf::Sprite2D>("Rarity_Glow");
    glow_->set_texture("Sprites/VFX/Light.png");
    glow_->set_z_index(-1);
    glow_->hide();
    background_ = visual_->make_child<gf::Sprite2D>("Background");
    fish_sprite_ = visual_->make_child<gf::Sprite2D>("Fish_Sprite");
    // The sprite is placed by its middle: the built-in window's centre is (20 + 100, 20 + 96) =
    // (120, 116), which becomes (0, -54) on the card.
    fish_sprite_->set_position(centred({lay.picture.x + lay.picture.w / 2, lay.picture.y + lay.picture.h / 2}));
    frame_ = visual_->make_child<gf::Sprite2D>("Card_Frame");
    gem_ = visual_->make_child<gf::Sprite2D>("Rarity_Gem");
    gem_->set_texture("Sprites/Rarity_Gems1.png");
    gem_->set_position(centred(lay.gem));

    name_label_ = make_label(visual_, "Name_Label", lay.name, 24, true);
    // A new species keeps this placeholder, because set_up changes the name only for species seen
    // before.
    name_label_->set_text(UNKNOWN_NAME);
    name_label_->set_font_color(kCommonName);
    name_label_->set_shadow(true);
    rarity_label_ = make_label(visual_, "Rarity_Label", lay.rarity, 20, true);
    rarity_label_->set_auto_translate(false);  // built from translated pieces
    rarity_label_->set_font_color(kCommonRarity);
    lifetime_label_ = make_label(visual_, "Lifetime_Label", lay.lifetime, 18, false);
    lifetime_label_->set_auto_translate(false);
    lifetime_label_->set_font_color(kLifetime);

    // Builds a 92 x 34 box around the layout's point; for (172, 28) it starts at (126, 26), so the
    // label's centre is at (172, 43).
    Box nb{lay.new_label.x - 46, lay.new_label.y - 2, 92, 34};
    new_label_ = make_label(visual_, "New_Label", nb, 24, true);
    new_label_->set_text(NEW_TEXT);
    new_label_->set_font_color(kCommonNew);
    new_label_->set_outline(6, kCardOutline);
    new_label_->set_shadow(true);
    // The pivot in the middle makes the tilt and the pulse in _process turn and scale the label
    // about its centre.
    new_label_->set_pivot_offset({nb.w / 2, nb.h / 2});
    new_label_->set_rotation(0.22);
    new_label_->hide();

    for (int i = 0; i < NUM_EMITTERS; ++i) emitters_[i] = make_emitter(visual_, emitter_looks()[i]);

    // A burst where the card was when its fish goes in; it stays put while the card dives.
    add_burst_ = make_child<gf::Particles2D>("Add_Burst");
    add_burst_->set_texture("Sprites/VFX/Sparkle.png");
    add_burst_->amount = 18;
    add_burst_->lifetime = 0.7;
    add_burst_->one_shot = true;
    add_burst_->explosiveness = 1.0;
    add_burst_->direction = {0, -1};
    add_burst_->spread = 180;
    add_burst_->initial_velocity_min = 140;
    add_burst_->initial_velocity_max = 320;
    add_burst_->damping = 2.5;
    add_burst_->gravity = {0, 160};
    add_burst_->scale_min = 0.3;
    add_burst_->scale_max = 0.75;
    add_burst_->angular_velocity_min = -240;
    add_burst_->angular_velocity_max = 240;
    add_burst_->emission_shape = gf::Particles2D::Shape::BOX;
    add_burst_->emission_box_extents = {WIDTH * 0.35, HEIGHT * 0.35};
    add_burst_->local_coords = false;
    add_burst_->set_z_index(2);
    add_burst_->set_emitting(false);

    pick_area_ = make_child<gf::Area2D>("Pick_Area");
    // The area serves only to pick the pointer, so overlap checks and collision layers are all
    // turned off.
    pick_area_->set_monitoring(false);
    pick_area_->set_monitorable(false);
    pick_area_->set_collision_layer(0);
    pick_area_->set_collision_mask(0);
    pick_area_->add_shape(gf::Shape2D::rect({WIDTH, HEIGHT}));
    pick_area_->mouse_entered.connect(this, &FishCard::_on_pick_area_mouse_entered);
    pick_area_->mouse_exited.connect(this, &FishCard::_on_pick_area_mouse_exited);
    pick_area_->input_event.connect(this, &FishCard::_on_pick_area_input_event);
}

// The players sit under their own node outside visual_, and the folder owns them; the members are
// plain pointers into it.
void FishCard::build_sounds() {
    gf::Node* folder = make_child<gf::Node>("Sounds");
    auto make = [&](const std::string& name, const std::string& file, double db) {
        auto* p = folder->add_child(std::make_unique<gf::SoundPlayer>("Sounds/Cards/" + file, "Effects", db));
        p->set_name(name);
        return p;
    };
    painted_sound_ = make("Painted_Sound", "card_painted.wav", -3.0);
    gold_sound_ = make("Gold_Sound", "card_gold.wav", -3.0);
    new_sound_ = make("New_Sound", "card_new.wav", -2.0);
    add_sound_ = make("Add_Sound", "card_add.wav", -1.0);
    for (int i = 0; i < NUM_HOVER_SOUNDS; ++i)
        hover_sounds_[i] = make("Hover_Sound" + std::to_string(i + 1),
                                "card_hover_" + std::to_string(i + 1) + ".wav", -6.0);
}

void FishCard::build_animations() {
    using gf::Animation;
    using gf::Ease;
    using gf::Trans;
    anim_ = make_child<gf::AnimationPlayer>("AnimationPlayer");
    anim_->animation_finished.connect(this, &FishCard::_on_animation_finished);

    // A version without delay, so that the state has an animation from the start; set_up builds it
    // again when the card has a deal delay.
    build_create_animation(0.0);

    // Hover and Idle ease from wherever the picture is, so a quick pass never jumps.
    Animation hover;
    // These animations hold no tracks. Their single call at time 0 starts a tween, and the length
    // matches the tween's so that the state lasts as long as the movement.
    hover.length = kEaseSeconds;
    hover.call(0.0, [this] { ease_visual({0, kHoverLift}, kHoverScale, kEaseSeconds); });
    anim_->add_animation("Hover", std::move(hover));
    Animation idle;
    idle.length = kEaseSeconds;
    idle.call(0.0, [this] { ease_visual({0, 0}, 1.0, kEaseSeconds); });
    anim_->add_animation("Idle", std::move(idle));

    // The target is only a placeholder: add_to_game builds this animation again once it knows
    // where the fish came in.
    build_clicked_animation({0, 200});

    states_ = make_child<gf::AnimationStateMachine>("AnimationTree");
    states_->set_player(anim_);
    // The animation names must match those given to anim_, and _on_pick_area_mouse_exited and
    // _on_animation_finished compare against "Hover" and "Clicked" as plain strings.
    states_->add_state("Create", "Create", "Idle");
    states_->add_state("Hover", "Hover");
    states_->add_state("Idle", "Idle");
    states_->add_state("Clicked", "Clicked");
}

void FishCard::build_create_animation(double delay) {
    using gf::Ease;
    using gf::Trans;
    // Dealt: after its turn in the deal, the card flips up from small and tilted, overshoots
    // a little and settles.
    const double d = std::max(0.0, delay);
    // The keys at 0 and at d are equal, which holds the pose during the wait. With a delay of 0.5
    // the card stays small and transparent until 0.5, is fully opaque at 0.64, overshoots at 0.72
    // and rests at 0.84.
    gf::Animation create;
    create.length = d + 0.34;
    create.track("Visual", "scale", {{0.0, gf::json_vec2(0.35, 0.35)}, {d, gf::json_vec2(0.35, 0.35)}, {d + 0.22, gf::json_vec2(1.08, 1.08)},
                                     {d + 0.34, gf::json_vec2(1, 1)}},
                 Trans::QUAD, Ease::OUT);
    create.track("Visual", "rotation", {{0.0, -0.22}, {d, -0.22}, {d + 0.22, 0.03}, {d + 0.34, 0.0}}, Trans::QUAD,
                 Ease::OUT);
    create.track("Visual", "position", {{0.0, gf::json_vec2(0, 40)}, {d, gf::json_vec2(0, 40)}, {d + 0.22, gf::json_vec2(0, -6)}, {d + 0.34, gf::json_vec2(0, 0)}},
                 Trans::QUAD, Ease::OUT);
    create.track("Visual", "modulate_a", {{0.0, 0.0}, {d, 0.0}, {d + 0.14, 1.0}});
    anim_->add_animation("Create", std::move(create));
}

void FishCard::build_clicked_animation(gf::Vec2 to) {
    using gf::Ease;
    using gf::Trans;
    // A pop, then the card shrinks, spins a little and dives to where its fish came in, fading.
    const double pop = 0.07, t = CLICKED_SECONDS;
    // The dive starts from the picture's present place, so a hovered card does not drop first:
    // lifted to y = -14, it pops to -32 and then dives. This is why the animation has to be built
    // at the moment of the click.
    gf::Vec2 start = visual_->position();
    gf::Animation clicked;
    clicked.length = t;
    clicked.track("Visual", "scale", {{0.0, gf::json_vec2(1.08, 1.08)}, {pop, gf::json_vec2(1.16, 1.16)}, {t, gf::json_vec2(0.18, 0.18)}}, Trans::QUAD,
                  Ease::IN);
    clicked.track("Visual", "position",
                  {{0.0, gf::json_vec2(start.x, start.y)}, {pop, gf::json_vec2(start.x, start.y - 18)}, {t, gf::json_vec2(to.x, to.y)}}, Trans::CUBIC,
                  Ease::IN);
    clicked.track("Visual", "rotation", {{0.0, 0.0}, {pop, -0.05}, {t, 0.5}}, Trans::QUAD, Ease::IN);
    // Opaque for the first 45 percent, about 0.19 of the 0.42 seconds, so the pop is seen before
    // the fade.
    clicked.track("Visual", "modulate_a", {{0.0, 1.0}, {t * 0.45, 1.0}, {t, 0.0}});
    clicked.call(0.0, [this] { add_burst_->restart(); });
    anim_->add_animation("Clicked", std::move(clicked));
}

void FishCard::ease_visual(gf::Vec2 position, double scale, double seconds) {
    // Only one ease may run at a time, or two tweens would write the same properties each frame.
    // The handle is weak because a tween can end and go away by itself.
    if (gf::Tween* old = ease_.get()) old->kill();
    gf::SceneTree* t = tree();
    // Tweens come from the scene tree, so outside a scene the picture stays as it is.
    if (!t) return;
    gf::Tween* tw = t->create_tween(this);
    tw->set_parallel(true);
    tw->tween_property(visual_, "position", gf::json_vec2(position.x, position.y), seconds)
        .set_trans(gf::Trans::CUBIC)
        .set_ease(gf::Ease::OUT);
    tw->tween_property(visual_, "scale", gf::json_vec2(scale, scale), seconds).set_trans(gf::Trans::CUBIC).set_ease(gf::Ease::OUT);
    // Rotation and opacity go back to rest as well, because a hover can interrupt the deal while
    // the card is still tilted and half transparent.
    tw->tween_property(visual_, "rotation", 0.0, seconds);
    tw->tween_property(visual_, "modulate_a", 1.0, seconds);
    ease_.reset(tw);
}

// ---- set-up -------------------------------------------------------------------------

void FishCard::_enter_tree() {
    gf::Node2D::_enter_tree();
    // Entering the scene a second time must not deal the card again, replay its sounds or ask the
    // registry anew.
    if (set_up_done_) return;
    set_up_done_ = true;
    set_up();
}

void FishCard::set_up() {
    // Both numbers pick textures and folders, so they are kept within the five that exist.
    const int r = std::clamp(int(rarity), 0, 4);
    const int set = std::clamp(int(pack_type), 0, 4);
    // The card comes in, after its turn in the deal when it has one.
    if (deal_delay > 0) build_create_animation(deal_delay);
    states_->start("Create");
    // The adult picture, fitted into the window.
    fish_sprite_->set_texture(Helpers::get_fish_texture_path(fish, tint, 2, false, alt_painted_color));
    const CardLayout& lay = card_layout();
    gf::Vec2 shown = fish_sprite_->shown_size();
    // A picture without a size would mean dividing by zero, so the scale is left alone then.
    if (shown.x > 0 && shown.y > 0) {
        // The smaller ratio keeps the proportions and fits both ways. The built-in window leaves
        // 180 x 172 inside the margins, so a 360 x 200 picture gets min(0.5, 0.86) = 0.5.
        double s = std::min((lay.picture.w - 2 * kPictureMargin) / shown.x, (lay.picture.h - 2 * kPictureMargin) / shown.y);
        fish_sprite_->set_scale({s, s});
    }
    // The frame of the set and rarity, on the set's background.
    frame_->set_texture(std::string("Sprites/Card_Background/") + set_folder(set) + "/Card_Background" +
                        std::to_string(r + 1) + ".png");
    // The set's frame and background go on before dress_tint, which replaces them for special
    // tints.
    background_->set_texture("Sprites/Fish_Card_Backgrounds/Card_Background" + std::to_string(set) + ".png");
    // The tint's and the rarity's looks, sounds and particles.
    dress_tint();
    dress_rarity();
    // Unowned in this tint: only the dark outline shows, except on a rainbow card.
    FishRegistry& registry = services_.registry;
    // This asks about the species in this tint, while the name below asks about the species in any
    // tint. A player who owns only the common form thus sees a dark outline with the real name
    // under it on a gold card.
    bool owned_tint = registry.is_fish_unlocked(fish, tint);
    fish_sprite_->set_shader_param("Silhouette", tint != FishColor::VOID && !owned_tint);
    // A species seen for the first time is marked new; otherwise its name shows once owned.
    if (!registry.is_fish_seen(fish)) {
        // Recorded at once, so a second card of the same species entering later, even from the
        // same pack, is no longer new.
        registry.new_fish_seen(fish);
        set_new(true);
    } else {
        name_label_->set_text(registry.is_fish_unlocked(fish) ? fish : UNKNOWN_NAME);
    }
    // The translated texts, fitted to the card.
    refresh_texts();
}

// Swaps the set's frame and background for the tint's own and starts its particles and sounds.
// Tints without a case keep the look set_up gave them.
void FishCard::dress_tint() {
    switch (tint) {
        case FishColor::PAINTED:
            emitters_[PAINTED_PARTICLES]->set_emitting(true);
            background_->set_texture("Sprites/Fish_Card_Backgrounds/Painted_Background.png");
            painted_sound_->play(0.0);
            break;
        case FishColor::GOLD:
            emitters_[GOLD_PARTICLES]->set_emitting(true);
            frame_->set_texture("Sprites/Card_Background/Gold/Card_Background" + std::to_string(int(rarity) + 1) + ".png");
            frame_->set_shader_param("Adult", true);  // a sheen sweeps across the gold
            background_->set_texture("Sprites/Fish_Card_Backgrounds/Gold_Background.png");
            painted_sound_->play(0.0);
            gold_sound_->play(0.0);
            break;
        case FishColor::VOID:
            emitters_[PAINTED_PARTICLES]->set_emitting(true);
            frame_->set_texture("Sprites/Card_Background/Rainbow/Card_Background" + std::to_string(int(rarity) + 1) +
                                ".png");
            frame_->set_shader_param("Adult", true);
            background_->set_texture("Sprites/Fish_Card_Backgrounds/Rainbow_Background.png");
            fish_sprite_->set_shader_param("Voidfish", true);
            painted_sound_->play(0.0);
            gold_sound_->play(0.0);
            break;
        default: break;
    }
}

void FishCard::dress_rarity() {
    // Common cards keep the gem, label colours and hidden halo from build_parts.
    if (rarity == Rarity::COMMON) return;
    const int r = std::clamp(int(rarity), 1, 4);
    gem_->set_texture("Sprites/Rarity_Gems" + std::to_string(r + 1) + ".png");
    // The rarity emitters follow each other in the enum, so r = 1 picks BLUE_PARTICLES and r = 4
    // picks RED_PARTICLES.
    emitters_[BLUE_PARTICLES + (r - 1)]->set_emitting(true);
    gf::Color c = RarityColors::of(rarity);
    gf::Vec2 glow_px = glow_->shown_size();
    // Each axis is scaled on its own, so the halo covers 1.6 times the card, 384 x 544, whatever
    // the shape of its texture.
    if (glow_px.x > 0 && glow_px.y > 0) glow_->set_scale({WIDTH * kCardGlowScale / glow_px.x, HEIGHT * kCardGlowScale / glow_px.y});
    glow_->set_modulate(gf::Color(c.r, c.g, c.b, kGlowAlpha[r - 1]));
    glow_->show();
    rarity_label_->set_font_color(c);
    name_label_->set_font_color(c);
    new_label_->set_font_color(c);
    // The burst of a rare card shows its rarity.
    add_burst_->color_start = c;
    add_burst_->color_end = gf::Color(c.r, c.g, c.b, 0);
}

void FishCard::refresh_texts() {
    // Both texts are put together from translated pieces, so they are rebuilt here for each
    // language; the font is fitted only after the text is set, because the fit measures it.
    rarity_label_->set_text(Helpers::translate_color_rarity(tint, rarity));
    double hours = services_.catalogue.get_lifetime(fish);
    lifetime_label_->set_text(Helpers::convert_time_days_to_string(hours / 24.0));
    fit_width(name_label_, 24, 14);
    fit_width(rarity_label_, 20, 12);
    fit_width(lifetime_label_, 18, 12);
    fit_width(new_label_, 24, 14);
    const CardLayout& lay = card_layout();
    // Both axes use the gem's width, which keeps its proportions; a picture 100 wide gets 40 / 100
    // * 1.1 = 0.44. The lower bound of 1 avoids dividing by zero when there is no picture.
    gem_->set_scale({lay.gem_size / std::max(1.0, gem_->shown_size().x) * 1.1,
                     lay.gem_size / std::max(1.0, gem_->shown_size().x) * 1.1});
}

void FishCard::_locale_changed() {
    gf::Node2D::_locale_changed();
    refresh_texts();
}

// Setting true again restarts the pulse and plays the sound once more; setting false hides the
// label silently.
void FishCard::set_new(bool v) {
    new_ = v;
    new_label_->set_visible(v);
    new_pulse_ = 0.0;
    if (v) new_sound_->play(0.0);
}

// ---- adding -------------------------------------------------------------------------

bool FishCard::check_tank_and_add_to_game() {
    // The tests change nothing, so a refused card stays in the row and can be tried again once the
    // tank has room or the right water is on show.
    if (fish_added_) return false;
    if (!services_.tank.has_water(Helpers::get_water_type_from_pack_type(pack_type))) return false;
    if (services_.tank.is_full()) return false;
    add_to_game();
    return true;
}

void FishCard::add_to_game() {
    // Taken once: the card no longer answers the pointer.
    fish_added_ = true;
    pick_area_->set_input_pickable(false);
    SFX::_randomize_pitch(add_sound_, 0.4, 1.3);
    add_sound_->play(0.0);
    // The fish joins the tank.
    gf::Node2D* made = services_.tank.add_fish_from_game({pack_type, rarity, fish, tint, alt_painted_color});
    // Dive towards the new fish (or straight down when there is none).
    gf::Vec2 to{0, 220};
    // The dive moves visual_, whose position is relative to the card, so the fish's place is
    // brought into the card's coordinates. For an unscaled, unturned card at (600, 500) and a fish
    // at (700, 900) the target is (100, 400).
    if (made) to = global_transform().inverse().apply(made->global_position());
    // A hover ease still running would pull the picture back against the dive.
    if (gf::Tween* old = ease_.get()) old->kill();
    build_clicked_animation(to);
    set_z_index(kZClicked);
    states_->travel("Clicked");
    // Emitted as the dive begins; left_row follows when "Clicked" ends, and in_row() stays true in
    // between.
    added_to_game.emit();
}

void FishCard::_on_animation_finished(const std::string& anim) {
    if (anim == "Clicked") leave_row();
}

void FishCard::leave_row() {
    // Makes left_row fire at most once per card.
    if (!in_row_) return;
    in_row_ = false;
    leaving_ = true;
    // Only the picture is hidden. The burst is not under visual_, so its last particles stay in
    // view.
    visual_->hide();
    // The flags change first, so listeners already see in_row() as false. The card still exists
    // here and frees itself later from _process.
    left_row.emit(this);
}

bool FishCard::still_sounding() const {
    // Hover sounds are not waited for. The burst counts too, since its particles live 0.7 seconds
    // and so outlast the 0.42 second dive.
    for (gf::SoundPlayer* p : {painted_sound_, gold_sound_, new_sound_, add_sound_})
        if (p->is_playing()) return true;
    return add_burst_->alive_count() > 0;
}

void FishCard::_process(double delta) {
    gf::Node2D::_process(delta);
    if (leaving_) {
        // Checked every frame after the card has left; freeing it sooner would cut off its child
        // sound players and particles.
        if (!still_sounding()) queue_free();
        return;
    }
    if (glow_->visible()) {
        // The halo breathes slowly.
        glow_phase_ += delta;
        gf::Color c = glow_->modulate();
        // The sine moves the strength between 60 and 100 percent of the rarity's value, so a RARE
        // halo goes from 0.36 to 0.6 and back in about 2.9 seconds.
        c.a = kGlowAlpha[std::clamp(int(rarity), 1, 4) - 1] * float(0.8 + 0.2 * std::sin(glow_phase_ * 2.2));
        glow_->set_modulate(c);
    }
    if (new_) {
        // The NEW label breathes.
        new_pulse_ += delta;
        // The scale swings between 0.93 and 1.07, once in about 1.3 seconds.
        double s = 1.0 + 0.07 * std::sin(new_pulse_ * 5.0);
        new_label_->set_scale({s, s});
    }
}

// ---- pointer ------------------------------------------------------------------------

bool FishCard::pointer_over_interface() const {
    gf::Gui* gui = gf::Gui::of(tree());
    // Without a tree or an interface nothing can cover the card, so the answer is false.
    return gui && gui->control_at(gf::Input::instance().mouse_position()) != nullptr;
}

void FishCard::_on_pick_area_mouse_entered() {
    if (fish_added_ || pointer_over_interface()) return;
    const PointerFlags& pointer = services_.pointer;
    // Sweeping over the row adds card after card, either with the button held or, in easy-click
    // mode, once a press has switched the toggle on. If the tank refuses the fish, the card does
    // not lift either.
    if (pointer.mouse_held() || (pointer.card_mouse_toggle() && pointer.rsi_mode())) {
        check_tank_and_add_to_game();
        return;
    }
    set_z_index(kZHovered);
    states_->travel("Hover");
    hover_sounds_[gf::rng().below(NUM_HOVER_SOUNDS)]->play(0.0);
}

void FishCard::_on_pick_area_mouse_exited() {
    // A card that was covered or refused on entry never went to "Hover", so there is no lift to
    // undo.
    if (fish_added_ || states_->current_state() != "Hover") return;
    set_z_index(0);
    states_->travel("Idle");
}

void FishCard::_on_pick_area_input_event(gf::InputEvent& ev) {
    // Only the press counts; the release and other buttons pass on unhandled.
    if (!ev.is_left_button() || !ev.pressed || fish_added_) return;
    if (gf::SceneTree* t = tree()) t->set_input_as_handled();
    check_tank_and_add_to_game();
    // In easy-click mode a press also turns on adding by mere hover, even when the tank refused
    // this card. Nothing in this class turns it off again.
    if (services_.pointer.rsi_mode()) services_.pointer.set_card_mouse_toggle(true);
}

}  // namespace game
