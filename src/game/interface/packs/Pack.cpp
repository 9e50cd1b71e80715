/*
 * Builds a stack of packs as a small tree of scene nodes, animates it and opens its packs into
 * cards. The constructor makes the nodes and animations, the prefab factory fills in the set's
 * fields, and the first entry into the scene takes a draw from the services, rolls the top pack
 * and starts the pop-in. A press leads to open, which deals the cards through draw_ to the
 * receiver, then lowers the count and either springs up the next pack or starts the leave.
 * num_packs_ and leaving_ decide what presses, timers and pointer moves may still do. Services and
 * receiver must be handed over before the stack enters the scene and is pressed.
 */
#include "interface/packs/Pack.h"

#include "interface/common/ScreenHost.h"
#include "world/SFX.h"
#include "interface/packs/CardReceiver.h"
#include "interface/packs/PackOpenParticles.h"
#include "state/GameRandom.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Light2D.h"
#include "engine/scene/Particles2D.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Timer.h"
#include "engine/scene/Tween.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureRect.h"

namespace game {
namespace {

// One kind of pack: its set, shown name (also its pictures' name) and sparkle colour.
struct PackKind {
    PackSet set;
    const char* name;
    gf::Color particles;
};
// The name also ends the prefab path, so changing one moves the prefab and changes which two
// picture files the set loads.
constexpr PackKind kKinds[] = {
    {PackSet::FRESHWATER_FRIENDS, "Freshwater Friends", {0.45f, 0.86f, 1.00f, 1}},
    {PackSet::RIVER, "River Fish", {0.60f, 0.92f, 0.42f, 1}},
    {PackSet::TROPICAL, "Tropical Fish", {1.00f, 0.56f, 0.72f, 1}},
    {PackSet::OCEAN, "Ocean Zone", {0.40f, 0.62f, 1.00f, 1}},
    {PackSet::GIANT, "Giants", {0.70f, 0.55f, 1.00f, 1}},
};

constexpr double kW = Pack::POUCH_SIZE.x, kH = Pack::POUCH_SIZE.y;
// The pouch's resting place, centred on the stack's middle.
const gf::Vec2 kRest{-kW / 2, -kH / 2};
// The banner across the lower part of the pouch picture that carries the set's name.
const gf::Rect2 kRibbon{{20, 166}, {kW - 40, 27}};
constexpr int kNameFontMax = 17, kNameFontMin = 10;
const gf::Color kNameInk{0.13f, 0.17f, 0.30f, 1};
const gf::Color kGoldNameInk{1.0f, 0.96f, 0.86f, 1};
// Light energy and aura strength of the hover pulse.
constexpr double kPulseLow = 0.06, kPulseHigh = 0.18;
constexpr double kHaloLow = 0.6, kHaloHigh = 1.0;
const gf::Vec2 kHaloSize{430, 480};

// Animation keys and tween targets take points as JSON arrays. Position tracks write whole
// positions, not offsets, so rest_at adds the shift to kRest: rest_at(-14) is (-84, -126), 14
// units above rest because y grows downward.
gf::json vec(double x, double y) { return gf::json::array({x, y}); }
gf::json rest_at(double dy) { return vec(kRest.x, kRest.y + dy); }

// The pouch layers share one size and a pivot in the middle, so they cover each other exactly at
// position 0 and turn about their own centre. The pointer is ignored, which leaves hovering and
// presses to the Pack itself.
gf::TextureRect* pouch_picture(gf::Control* parent, const std::string& name) {
    auto* t = parent->make_child<gf::TextureRect>(name);
    t->set_mouse_filter(gf::MouseFilter::IGNORE);
    t->set_ignore_texture_size(true);
    t->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
    t->set_size(Pack::POUCH_SIZE);
    t->set_pivot_offset(Pack::POUCH_SIZE * 0.5);
    return t;
}

gf::SoundPlayer* sound(gf::Node* parent, const std::string& name, const std::string& file, double db) {
    auto* p = parent->add_child(std::make_unique<gf::SoundPlayer>(file, "Effects", db));
    p->set_name(name);
    return p;
}

}  // namespace

// The order matters: build_animations uses the players made by build_parts, and a size change
// reaches _resized, which moves center_. The count is shown without its pop because there is no
// scene tree yet to run a tween.
Pack::Pack() {
    set_name("Pack");
    set_mouse_filter(gf::MouseFilter::STOP);
    build_parts();
    build_animations();
    set_custom_minimum_size(STACK_SIZE);
    set_size(STACK_SIZE);
    show_count(num_packs_, false);
}

Pack::~Pack() = default;

// Writing the texture and colour fields changes nothing on screen until init_visuals runs. "press"
// takes the same path as a click, with its sounds and the flip of mouse_toggle, while "open" only
// opens.
void Pack::bind(gf::Binder<Pack>& b) {
    b.prop("pack_type", [](const Pack& p) { return int(p.pack_type); },
           [](Pack& p, PackSet t) { p.pack_type = t; });
    b.field("pack_background_texture", &Pack::pack_background_texture);
    b.field("pack_fish_texture", &Pack::pack_fish_texture);
    b.field("particle_color", &Pack::particle_color);
    b.prop("num_packs", &Pack::num_packs, &Pack::set_num_packs);
    b.prop("all_rare", &Pack::all_rare, &Pack::set_all_rare);
    b.prop("all_gold", &Pack::all_gold, &Pack::set_all_gold);
    b.prop("all_painted", &Pack::all_painted, &Pack::set_all_painted);
    b.field("mouse_toggle", &Pack::mouse_toggle);
    b.getter("fish_per_pack", &Pack::fish_per_pack);
    b.getter("is_leaving", &Pack::is_leaving);
    b.method("open", &Pack::open);
    b.method("init_visuals", &Pack::init_visuals);
    b.method("press", &Pack::_on_pressed);
}

std::string Pack::prefab_path(int pack_type) {
    for (const PackKind& k : kKinds)
        if (k.set == pack_type) return std::string(PREFAB_FOLDER) + "/" + k.name;
    return {};
}

void Pack::register_prefabs() {
    for (const PackKind& k : kKinds) {
        // Registering builds nothing; the lambda runs for each stack made later, with its own copy
        // of k. It only fills fields, and the pictures are put on when the stack enters the scene.
        // The label's text is the exception: init_visuals does not set it, so it is written here.
        gf::register_prefab(prefab_path(k.set), [k] {
            auto p = std::make_unique<Pack>();
            p->set_name(k.name);
            p->pack_type = k.set;
            p->pack_background_texture = std::string("Sprites/Packs/") + k.name + "_Background.png";
            p->pack_fish_texture = std::string("Sprites/Packs/") + k.name + "_Front.png";
            p->particle_color = k.particles;
            p->name_label_->set_text(k.name);
            return p;
        });
    }
}

// ---------------------------------------------------------------- parts

void Pack::build_parts() {
    auto quiet = [](gf::Control* c) { c->set_mouse_filter(gf::MouseFilter::IGNORE); return c; };
    // Three nested controls keep the movements apart: Center holds the middle of the stack's room,
    // Lift is scaled by the hover tween, and Visual is scaled, moved and turned by the state
    // animations. With fewer levels the tween and the animations would write the same scale.
    center_ = quiet(make_child<gf::Control>("Center"));
    lift_ = quiet(center_->make_child<gf::Control>("Lift"));
    // Visual is placed at kRest, half a pouch up and left, so Lift's origin is the pouch's middle
    // and scaling about (0, 0) grows it evenly.
    lift_->set_pivot_offset({0, 0});

    light_ = lift_->make_child<gf::Light2D>("Light");
    light_->set_texture("Sprites/VFX/Light.png");
    light_->set_texture_scale(0.62);
    light_->set_energy(0);

    visual_ = quiet(lift_->make_child<gf::Control>("Visual"));
    visual_->set_position(kRest);
    visual_->set_size(POUCH_SIZE);
    visual_->set_pivot_offset(POUCH_SIZE * 0.5);

    // A soft aura in the light's colour behind the pouch, shown with the light's pulse.
    halo_ = visual_->make_child<gf::TextureRect>("Halo");
    halo_->set_mouse_filter(gf::MouseFilter::IGNORE);
    halo_->set_ignore_texture_size(true);
    halo_->set_stretch_mode(gf::StretchMode::SCALE);
    halo_->set_texture_path("Sprites/VFX/Glow.png");
    // Centres the larger halo on the pouch: (84 - 215, 112 - 240) gives (-131, -128).
    halo_->set_position(POUCH_SIZE * 0.5 - kHaloSize * 0.5);
    halo_->set_size(kHaloSize);
    // Alpha 0 hides the halo until the pulse plays. The light player drives this alpha, while
    // apply_look sets the colour through self_modulate, so a new colour does not disturb a running
    // pulse.
    halo_->set_modulate({1, 1, 1, 0});

    // Creation order gives the layering: shadow first, then the third pack, the second pack, and
    // at last the top pouch with its fish. Making them in another order would put a back pouch
    // over the top one.
    shadow_ = pouch_picture(visual_, "Shadow");
    shadow_->set_position({6, 10});
    shadow_->set_modulate({0.02f, 0.07f, 0.16f, 0.33f});
    // The packs under the top one peek out behind it, a little turned.
    stack_back_[1] = pouch_picture(visual_, "StackBack2");
    stack_back_[1]->set_position({-12, 7});
    stack_back_[1]->set_rotation(-0.11);
    stack_back_[1]->set_modulate({0.70f, 0.72f, 0.80f, 1});
    stack_back_[0] = pouch_picture(visual_, "StackBack1");
    stack_back_[0]->set_position({10, 4});
    stack_back_[0]->set_rotation(0.075);
    stack_back_[0]->set_modulate({0.84f, 0.85f, 0.90f, 1});
    background_ = pouch_picture(visual_, "Background");
    fish_ = pouch_picture(visual_, "Fish");

    name_label_ = visual_->make_child<gf::Label>("Name");
    name_label_->set_mouse_filter(gf::MouseFilter::IGNORE);
    name_label_->set_position(kRibbon.pos);
    name_label_->set_size(kRibbon.size);
    name_label_->set_horizontal_alignment(gf::HAlign::CENTER);
    name_label_->set_vertical_alignment(gf::VAlign::CENTER);
    name_label_->set_bold(true);
    name_label_->set_font_size(kNameFontMax);
    name_label_->set_font_color(kNameInk);

    // The count, on a round badge at the pouch's upper right corner.
    auto* badge = visual_->make_child<gf::Panel>("Badge");
    badge_ = quiet(badge);
    // The badge runs from x = 118 to 180, so it sticks out 12 units past the 168 wide pouch and 10
    // above it. The pivot below is its middle, which makes the pop in show_count grow evenly to
    // all sides.
    badge->set_position({kW - 50, -10});
    badge->set_size({62, 40});
    badge->set_pivot_offset({31, 20});
    auto style = gf::StyleBox::flat({0.07f, 0.13f, 0.25f, 0.94f}, 20, 3, {1, 1, 1, 0.92f});
    style->shadow_size = 4;
    style->shadow_offset = {0, 3};
    style->gloss = 0.35f;
    badge->set_style(style);
    count_label_ = badge->make_child<gf::Label>("Count");
    count_label_->set_mouse_filter(gf::MouseFilter::IGNORE);
    count_label_->set_auto_translate(false);  // a number, not a catalogue key
    count_label_->set_position({0, -1});
    count_label_->set_size({62, 40});
    count_label_->set_horizontal_alignment(gf::HAlign::CENTER);
    count_label_->set_vertical_alignment(gf::VAlign::CENTER);
    count_label_->set_bold(true);
    count_label_->set_font_size(24);
    count_label_->set_font_color({1, 1, 1, 1});
    count_label_->set_outline(3, {0.03f, 0.07f, 0.15f, 1});

    // Glitter that rises from the pouch while the pointer rests on it.
    particles_ = lift_->make_child<gf::Particles2D>("Particles");
    particles_->set_texture("Sprites/VFX/Sparkle.png");
    particles_->amount = 12;
    particles_->lifetime = 1.2;
    particles_->emission_shape = gf::Particles2D::Shape::BOX;
    particles_->emission_box_extents = {kW * 0.42, kH * 0.42};
    // Direction and gravity both point to negative y, which is up, so the glitter gathers speed as
    // it rises instead of falling back.
    particles_->direction = {0, -1};
    particles_->spread = 25;
    particles_->initial_velocity_min = 18;
    particles_->initial_velocity_max = 55;
    particles_->gravity = {0, -30};
    particles_->scale_min = 0.22;
    particles_->scale_max = 0.5;
    particles_->angular_velocity_min = -90;
    particles_->angular_velocity_max = 90;
    particles_->set_emitting(false);

    particle_mark_ = lift_->make_child<gf::Node2D>("ParticlePosition");
    particle_mark_->set_position({0, -12});

    anim_ = make_child<gf::AnimationPlayer>("AnimationPlayer");
    state_machine_ = make_child<gf::AnimationStateMachine>("AnimationTree");
    state_machine_->set_player(anim_);
    // A player of its own lets the light's pulse loop on while the state machine switches the
    // pouch between its animations.
    light_anim_ = make_child<gf::AnimationPlayer>("LightAnimationPlayer");

    destroy_timer_ = make_child<gf::Timer>("DestroyTimer");
    destroy_timer_->set_one_shot(true);
    destroy_timer_->set_wait_time(DESTROY_SECONDS);
    destroy_timer_->timeout.connect(this, &Pack::_on_destroy_timer_timeout);
    easy_click_timer_ = make_child<gf::Timer>("EasyClickTimer");
    // One shot, because open starts it again after an opening. The easy-click repeat therefore
    // ends by itself as soon as a timeout does not open a pack.
    easy_click_timer_->set_one_shot(true);
    easy_click_timer_->set_wait_time(EASY_CLICK_SECONDS);
    easy_click_timer_->timeout.connect(this, &Pack::_on_easy_click_timer_timeout);

    hover_sound_ = sound(this, "HoverSound", "Sounds/Packs/pack_hover.wav", -6);
    click_sound_ = sound(this, "ClickSound", "Sounds/Packs/pack_click.wav", -4);
    // A second player for the same file, so both clicks sound together, this one quieter and at a
    // pitch chosen on each press.
    click_sound2_ = sound(this, "ClickSound2", "Sounds/Packs/pack_click.wav", -7);
    appear_sound_ = sound(this, "AppearSound", "Sounds/Packs/pack_appear.wav", -9);

    mouse_entered.connect(this, &Pack::_on_mouse_entered);
    mouse_exited.connect(this, &Pack::_on_mouse_exited);
}

// The five state animations each have tracks for scale, position, rotation and alpha of Visual,
// even where a single key just holds the rest value. This way an animation that cuts another short
// also puts back what that one left half done, such as the alpha when a press comes during the
// pop-in. A new state needs the same four tracks.
void Pack::build_animations() {
    const std::string v = "Center/Lift/Visual";
    using gf::Ease;
    using gf::Trans;
    // Pops in from small, overshoots, squashes and settles.
    gf::Animation create;
    create.length = 0.5;
    create.track(v, "scale",
                 {{0, vec(0.25, 0.25)}, {0.16, vec(1.14, 0.9)}, {0.28, vec(0.93, 1.09)}, {0.4, vec(1.03, 0.98)},
                  {0.5, vec(1, 1)}},
                 Trans::SINE, Ease::OUT);
    create.track(v, "position", {{0, rest_at(50)}, {0.18, rest_at(-14)}, {0.34, rest_at(3)}, {0.5, rest_at(0)}},
                 Trans::SINE, Ease::OUT);
    create.track(v, "rotation", {{0, -0.28}, {0.22, 0.07}, {0.38, -0.02}, {0.5, 0}}, Trans::SINE, Ease::OUT);
    create.track(v, "modulate_a", {{0, 0.0}, {0.12, 1.0}});
    anim_->add_animation("Create", std::move(create));

    // A slow breath: the pouch floats a little up and down and sways.
    gf::Animation idle;
    idle.length = 3.2;
    idle.loop = true;
    // In a looping animation the first and last keys must match, here both at rest, or the pouch
    // would jump each 3.2 s.
    idle.track(v, "position", {{0, rest_at(0)}, {1.6, rest_at(-5)}, {3.2, rest_at(0)}}, Trans::SINE, Ease::IN_OUT);
    idle.track(v, "rotation", {{0, 0.0}, {0.8, 0.014}, {2.4, -0.014}, {3.2, 0.0}}, Trans::SINE, Ease::IN_OUT);
    idle.track(v, "scale", {{0, vec(1, 1)}});
    idle.track(v, "modulate_a", {{0, 1.0}});
    anim_->add_animation("Idle", std::move(idle));

    // A happy wiggle when the pointer arrives (the lift raises it meanwhile).
    gf::Animation hover;
    hover.length = 0.36;
    hover.track(v, "rotation", {{0, 0.0}, {0.08, -0.06}, {0.18, 0.04}, {0.28, -0.014}, {0.36, 0.0}}, Trans::SINE,
                Ease::IN_OUT);
    hover.track(v, "scale", {{0, vec(1, 1)}, {0.08, vec(1.06, 0.95)}, {0.2, vec(0.98, 1.03)}, {0.36, vec(1, 1)}},
                Trans::SINE, Ease::OUT);
    hover.track(v, "position", {{0, rest_at(0)}});
    hover.track(v, "modulate_a", {{0, 1.0}});
    anim_->add_animation("Hover", std::move(hover));

    // The pack under the finger: squashed flat, springs up tall and settles.
    gf::Animation open_hover;
    open_hover.length = 0.38;
    open_hover.track(v, "scale",
                     {{0, vec(1, 1)}, {0.05, vec(1.2, 0.8)}, {0.14, vec(0.88, 1.16)}, {0.23, vec(1.06, 0.95)},
                      {0.31, vec(0.98, 1.02)}, {0.38, vec(1, 1)}},
                     Trans::SINE, Ease::OUT);
    // The shifts go with the scale keys to keep the pouch's foot nearly in place. At 0.05 s the
    // height is 0.8, so the lower edge lies 112 * 0.8 = 89.6 below the middle, and the shift of 18
    // brings it to 107.6, close to the 112 at rest.
    open_hover.track(v, "position", {{0, rest_at(0)}, {0.05, rest_at(18)}, {0.14, rest_at(-16)}, {0.38, rest_at(0)}},
                     Trans::SINE, Ease::OUT);
    open_hover.track(v, "rotation", {{0, 0.0}, {0.14, 0.05}, {0.26, -0.02}, {0.38, 0.0}}, Trans::SINE, Ease::OUT);
    open_hover.track(v, "modulate_a", {{0, 1.0}});
    anim_->add_animation("OpenHover", std::move(open_hover));

    // The emptied pouch puffs up, spins away and vanishes, in the time before it leaves.
    gf::Animation destroy;
    // The length equals the wait of destroy_timer_, so the fade reaches 0 just as the stack is
    // removed. Changing one without the other would cut the animation off or leave an invisible
    // stack in the row.
    destroy.length = DESTROY_SECONDS;
    destroy.track(v, "scale", {{0, vec(1, 1)}, {0.07, vec(1.28, 1.22)}, {DESTROY_SECONDS, vec(0.05, 0.05)}},
                  Trans::CUBIC, Ease::IN);
    destroy.track(v, "position", {{0, rest_at(0)}, {0.07, rest_at(6)}, {DESTROY_SECONDS, rest_at(-40)}}, Trans::SINE,
                  Ease::IN);
    destroy.track(v, "rotation", {{0, 0.0}, {DESTROY_SECONDS, 0.55}}, Trans::CUBIC, Ease::IN);
    destroy.track(v, "modulate_a", {{0, 1.0}, {0.14, 1.0}, {DESTROY_SECONDS, 0.0}});
    anim_->add_animation("Destroy", std::move(destroy));

    state_machine_->add_state("Create", "Create");
    state_machine_->add_state("Idle", "Idle");
    state_machine_->add_state("Hover", "Hover");
    state_machine_->add_state("OpenHover", "OpenHover");
    state_machine_->add_state("Destroy", "Destroy");
    // A stack that has popped in rests, or greets the pointer already on it.
    anim_->animation_finished.connect(this, "created", [this](const std::string& anim) {
        // The state is checked as well as the name, because a press during the pop-in may already
        // have moved the machine to OpenHover or Destroy, and the stack must not be pulled back
        // from there. Pointer moves during Create leave the state alone, so the hover is caught up
        // on here.
        if (anim == "Create" && !is_leaving() && state_machine_->current_state() == "Create")
            state_machine_->travel(is_hovered() ? "Hover" : "Idle");
    });

    const std::string l = "Center/Lift/Light", h = "Center/Lift/Visual/Halo";
    gf::Animation pulse;
    pulse.length = 1.1;
    pulse.loop = true;
    pulse.track(l, "energy", {{0, kPulseLow}, {0.55, kPulseHigh}, {1.1, kPulseLow}}, Trans::SINE, Ease::IN_OUT);
    pulse.track(l, "texture_scale", {{0, 0.6}, {0.55, 0.68}, {1.1, 0.6}}, Trans::SINE, Ease::IN_OUT);
    pulse.track(h, "modulate_a", {{0, kHaloLow}, {0.55, kHaloHigh}, {1.1, kHaloLow}}, Trans::SINE, Ease::IN_OUT);
    light_anim_->add_animation("Pulse", std::move(pulse));
    gf::Animation reset;
    reset.length = 0.25;
    // Starts at the pulse's low values and ends at 0, the dark look the light and halo have while
    // no pointer is on the stack.
    reset.track(l, "energy", {{0, kPulseLow}, {0.25, 0.0}}, Trans::SINE, Ease::OUT);
    reset.track(l, "texture_scale", {{0, 0.62}});
    reset.track(h, "modulate_a", {{0, kHaloLow}, {0.25, 0.0}}, Trans::SINE, Ease::OUT);
    light_anim_->add_animation("RESET", std::move(reset));
}

void Pack::_resized() {
    // With the default room of 184 by 244 the centre lands at (92, 122), which puts the pouch's
    // upper left corner at (8, 10).
    gf::Control::_resized();
    // The pouch stays in the middle of whatever room the stack is given.
    center_->set_position(size() * 0.5);
}

void Pack::fit_name() {
    // The longest names of some languages take a smaller size to stay on the banner.
    for (int px = kNameFontMax; px >= kNameFontMin; --px) {
        // Starts from 17 on each call, so a short name gets the large size back after a long one
        // had shrunk it. The banner is 168 - 40 = 128 units wide. If even size 10 is too wide, the
        // loop ends and 10 stays.
        name_label_->set_font_size(px);
        if (name_label_->_get_minimum_size().x <= kRibbon.size.x) break;
    }
}

void Pack::_locale_changed() {
    gf::Control::_locale_changed();
    fit_name();
}

// ---------------------------------------------------------------- count and rolls

int Pack::fish_per_pack() const {
    // The stack's own draw answers once it exists. Before the first entry the services are asked,
    // and a stack without services answers 4.
    if (draw_) return draw_->fish_per_pack();
    return services_ ? services_->draws.fish_per_pack() : 4;
}

int Pack::alt_paint_roll(int num) { return PackDraw::alt_paint_roll(num, GameRandom::shared()); }

PackDraw::StackRolls Pack::rolls() const { return draw_ ? draw_->rolls() : PackDraw::StackRolls{}; }

// The rolls live in draw_, with no copy in the stack. Before the first entry, or without services,
// there is no draw and a set value is dropped, so the flags can only be set on a stack that has
// been in the scene.
void Pack::set_rolls(const PackDraw::StackRolls& r) {
    if (!draw_) return;
    draw_->set_rolls(r);
    apply_look();
}

bool Pack::all_rare() const { return rolls().all_rare; }
bool Pack::all_gold() const { return rolls().all_gold; }
bool Pack::all_painted() const { return rolls().all_painted; }

void Pack::set_all_rare(bool on) {
    auto r = rolls();
    r.all_rare = on;
    set_rolls(r);
}

// All-gold and all-painted exclude each other and gold wins. Turning gold on clears painted, and
// asking for painted while gold is on leaves it off, so gold has to be turned off first.
void Pack::set_all_gold(bool on) {
    auto r = rolls();
    r.all_gold = on;
    if (on) r.all_painted = false;
    set_rolls(r);
}

void Pack::set_all_painted(bool on) {
    auto r = rolls();
    r.all_painted = on && !r.all_gold;
    set_rolls(r);
}

// Negative counts become 0. Going from 3 to 2 rolls anew for the next pack, 2 to 3 only changes
// the label with a pop, and 1 to 0 rolls nothing since no pack is left to show. Setting 0 does not
// start the leave; open does that.
void Pack::set_num_packs(int v) {
    v = std::max(0, v);
    if (v > 0 && leaving_) {
        // A pack that arrives while the emptied stack is leaving stays, on this stack.
        num_packs_ = v;
        revive();
        return;
    }
    // Must come before num_packs_ is overwritten, since it compares the new count with the old
    // one.
    if (v != 0 && v < num_packs_) init_visuals();
    bool grew = v > num_packs_;
    num_packs_ = v;
    show_count(v, grew);
}

void Pack::show_count(int v, bool pop) {
    count_label_->set_text("x" + std::to_string(v));
    // One back pouch shows from two packs and both from three, so a stack of 5 looks as deep as
    // one of 3.
    stack_back_[0]->set_visible(v >= 2);
    stack_back_[1]->set_visible(v >= 3);
    if (!pop || !tree()) return;
    // Two tweens on the badge's scale would fight when counts rise quickly, so the old one ends
    // first. The weak pointer gives null once a tween is gone.
    if (gf::Tween* old = badge_tween_.get()) old->kill();
    gf::Tween* t = tree()->create_tween(this);
    t->tween_property(badge_, "scale", vec(1, 1), 0.3).from(vec(1.45, 1.45)).set_trans(gf::Trans::BACK).set_ease(
        gf::Ease::OUT);
    badge_tween_.reset(t);
}

void Pack::init_visuals() {
    background_->set_texture_path(pack_background_texture);
    fish_->set_texture_path(pack_fish_texture);
    particles_->set_color(particle_color);
    light_->set_color(particle_color);
    // The roll comes before apply_look because the back picture, light and name colour depend on
    // whether the new top pack is all-gold. The glitter keeps the set's colour in both cases.
    if (draw_) draw_->roll_stack();
    apply_look();
}

// Writes both the gold and the plain look in full, so a plain pack that follows an all-gold one
// gets its own picture and colours back. The fish picture stays as it is.
void Pack::apply_look() {
    const bool gold = all_gold();
    const std::string back = gold ? std::string(ALL_GOLD_BACKGROUND) : pack_background_texture;
    background_->set_texture_path(back);
    shadow_->set_texture_path(back);
    // The packs underneath show the set's own pouch whatever the top one is.
    for (auto* b : stack_back_) b->set_texture_path(pack_background_texture);
    const gf::Color glow = gold ? gf::Color::from_hex(ALL_GOLD_LIGHT_COLOR) : particle_color;
    light_->set_color(glow);
    halo_->set_self_modulate(glow);
    name_label_->set_font_color(gold ? kGoldNameInk : kNameInk);
    name_label_->set_outline(gold ? 3 : 0, {0.45f, 0.12f, 0.05f, 1});
}

// Undoes a leave that has begun. The caller has already stored the new count, which show_count
// reads here. Clearing leaving_ and stopping the timer keeps the stack from being removed, and the
// alpha is put back because Destroy was fading it.
void Pack::revive() {
    leaving_ = false;
    destroy_timer_->stop();
    init_visuals();
    show_count(num_packs_, true);
    visual_->set_modulate({1, 1, 1, 1});
    state_machine_->travel("Create");
    appear_sound_->play();
}

// ---------------------------------------------------------------- opening

void Pack::open() {
    if (num_packs_ <= 0 || leaving_) return;
    if (!draw_ || !card_receiver_) {
        gf::log_line("A stack of packs without its card receiver cannot open: " + path());
        return;
    }
    CardReceiver* receiver = card_receiver_;
    // The cards are drawn before the count drops, because set_num_packs rolls anew for the next
    // pack and the opened one must use its own rolls.
    draw_->open([receiver](const PackDraw::Card& card) { receiver->deal_card(card); });
    spawn_open_particles();
    set_num_packs(num_packs_ - 1);
    if (num_packs_ == 0) {
        // From here presses, the easy-click timer and pointer moves no longer open a pack or
        // change the animation. Only a raised count brings the stack back.
        leaving_ = true;
        // The emptied pouch pops away plainly: no outline glow, no glitter.
        background_->set_shader_param("Highlight", false);
        particles_->set_emitting(false);
        state_machine_->travel("Destroy");
        destroy_timer_->start();
    } else {
        state_machine_->travel("OpenHover");
    }
    easy_click_timer_->start();
}

void Pack::spawn_open_particles() {
    auto burst = gf::instantiate_as<PackOpenParticles>(PackOpenParticles::PREFAB);
    if (!burst) return;
    // The burst outlives the stack. It goes to the scene root, or to the canvas layer the
    // stack is drawn on, so that it shows over the stacks in the same units.
    gf::Node* host = nullptr;
    // Climbs from the parent and stops at the nearest canvas layer. The scene root and then the
    // tree's root are tried only when there is none; with no host at all the burst is dropped and
    // the opening goes on.
    for (gf::Node* n = parent(); n && !host; n = n->parent())
        if (gf::canvas_layer_cast(n)) host = n;
    if (!host)
        if (ScreenHost* scene = Seam<ScreenHost>::get()) host = &scene->scene_root();
    if (!host && tree()) host = tree()->root();
    if (!host) return;
    burst->set_color(particle_color);
    const gf::Vec2 at = particle_mark_->global_position();
    // The position is set after the burst has joined its host, because a global position depends
    // on the parent's transform.
    host->add_child(std::move(burst))->set_global_position(at);
}

void Pack::_on_destroy_timer_timeout() {
    if (leaving_) queue_free();
}

// ---------------------------------------------------------------- pointer

void Pack::_gui_input(gf::InputEvent& ev) {
    if (ev.is_left_button() && ev.pressed) {
        accept_event();
        _on_pressed();
    }
}

// The flip makes presses alternate: the first opens a pack and lets the timer go on opening, the
// second opens one more and stops the repeat. The sounds play even when there is nothing to open.
void Pack::_on_pressed() {
    click_sound_->play();
    click_sound2_->set_pitch_scale(gf::rng().randf_range(CLICK_PITCH_MIN, CLICK_PITCH_MAX));
    click_sound2_->play();
    if (num_packs_ > 0 && !leaving_) open();
    mouse_toggle = !mouse_toggle;
}

// open starts the timer again, and that forms the chain: with 3 packs and one press the openings
// fall at 0, 0.175 and 0.35 s. The repeats go straight to open, so they make no click sound.
void Pack::_on_easy_click_timer_timeout() {
    const bool rsi_mode = services_ && services_->pointer.rsi_mode();
    if (mouse_toggle && rsi_mode && num_packs_ > 0 && !leaving_) open();
}

void Pack::lift(bool up) {
    if (!tree()) return;
    if (gf::Tween* old = lift_tween_.get()) old->kill();
    gf::Tween* t = tree()->create_tween(this);
    // It grows towards the pointer; raising it is the holder's wrapper's part.
    t->tween_property(lift_, "scale", up ? vec(1.08, 1.08) : vec(1, 1), up ? 0.22 : 0.18)
        .set_trans(up ? gf::Trans::BACK : gf::Trans::SINE)
        .set_ease(gf::Ease::OUT);
    lift_tween_.reset(t);
}

void Pack::_on_mouse_entered() {
    hover_sound_->play();
    light_anim_->play("Pulse");
    if (services_) {
        services_->sounds.play_bump_sfx();
        services_->sounds.fade_in_hover();
    }
    particles_->set_emitting(true);
    background_->set_shader_param("Highlight", true);
    lift(true);
    // The pop-in is left to finish; its end handler sees the pointer and goes to Hover itself. A
    // leaving stack keeps its Destroy animation.
    if (!is_leaving() && state_machine_->current_state() != "Create") state_machine_->travel("Hover");
}

void Pack::_on_mouse_exited() {
    light_anim_->play("RESET");
    if (services_) services_->sounds.fade_out_hover();
    // Ends the easy-click repeat, so a timer still running finds the flag off when it fires.
    mouse_toggle = false;
    particles_->set_emitting(false);
    background_->set_shader_param("Highlight", false);
    lift(false);
    if (!is_leaving() && state_machine_->current_state() != "Create") state_machine_->travel("Idle");
}

// ---------------------------------------------------------------- lifecycle

void Pack::_enter_tree() {
    gf::Control::_enter_tree();
    center_->set_position(size() * 0.5);
    // A stack that is taken out and put back keeps its draw, rolls and count; only the centring
    // above runs again. The draw has to be made before init_visuals, which rolls through it.
    if (set_up_) return;
    set_up_ = true;
    if (services_) draw_ = services_->draws.make_draw(pack_type);
    fit_name();
    state_machine_->start("Create");
    // Shows the count through the setter; a stack is made with one pack, so nothing rolls here.
    set_num_packs(num_packs_);
    init_visuals();
    appear_sound_->play();
}

void Pack::_exit_tree() {
    // A stack removed under the pointer would otherwise leave the hover sound on, since that is
    // faded in on entering and out on leaving.
    if (services_) services_->sounds.fade_out_hover();
    gf::Control::_exit_tree();
}

}  // namespace game
