/*
 * Builds a showcase scene, registered under the name "demo", that puts engine features side by
 * side on one 1920-wide picture. Sprites, light, particles and the sound player hang under a world
 * node, while texts and controls hang under a canvas layer. After building, control passes to
 * three signal handlers: a button plays the chime, a slider sets the level of the bus the chime
 * uses, and a text field rewrites the title. The handlers hold plain pointers to nodes of the same
 * tree, so those nodes have to live as long as the controls can fire.
 */
#include "DemoScene.h"

#include <nlohmann/json.hpp>

#include "interface/common/GameSkin.h"
#include "engine/platform/App.h"
#include "engine/scene/Light2D.h"
#include "engine/scene/Particles2D.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Sprite2D.h"
#include "engine/text/Translation.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Containers.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineEdit.h"
#include "engine/ui/Range.h"

namespace demo {

namespace {

using namespace gf;

// Each code serves three times below: in the node name, as the locale to translate into and as the
// locale that picks the font. Twelve entries fill the three-column grid as four rows.
const char* kLocales[] = {"en", "es", "fr", "de_DE", "it", "ru", "pl_PL", "zh", "ja_JP", "pt_BR", "zh_HK", "ko_KR"};

// One picture per material parameter, with its name underneath.
void add_material_row(Node* parent, CanvasLayer* ui) {
    // An empty param means the picture keeps its default material. It must not be null, since the
    // loop reads its first character and builds a string from it. A json value lets switches and
    // numbers share one table.
    struct Sample { const char* caption; const char* param; json value; };
    const Sample samples[] = {
        {"plain", "", json()},
        {"Silhouette", "Silhouette", true},
        {"Rainbow", "Rainbow", true},
        {"Highlight", "Highlight", true},
        {"saturation 0.15", "saturation", 0.15},
        {"x_cutoff_left 0.4", "x_cutoff_left", 0.4},
        {"x_cutoff_right 0.4", "x_cutoff_right", 0.4},
        {"lamp_white off", "lamp_white", false},
    };
    // Eight samples 232 apart put the last centre at 150 + 7 * 232 = 1774, inside the 1920 width.
    // A ninth would land at 2006, off the picture.
    double x = 150;
    int i = 0;
    for (const auto& s : samples) {
        // The increment happens here, so the caption made later in the same pass has the next
        // number: Sample0 goes with Caption1.
        auto* sp = parent->make_child<Sprite2D>(std::string("Sample") + std::to_string(i++));
        sp->set_texture("Sprites/Fish/Goldfish/Adult.png");
        sp->set_position({x, 300});
        sp->set_scale({0.5, 0.5});
        if (*s.param) sp->set_shader_param(s.param, s.value);
        // The rainbow picture is the one sample that sets two parameters.
        if (std::string(s.param) == "Rainbow") sp->set_shader_param("Voidfish", true);
        auto* cap = ui->make_child<Label>(std::string("Caption") + std::to_string(i));
        cap->set_auto_translate(false);
        cap->set_text(s.caption);
        cap->set_font_size(22);
        cap->set_horizontal_alignment(HAlign::CENTER);
        // Half the 220 width to the left of x centres the caption under its sprite, and the step
        // of 232 leaves 12 between neighbours. Sprite and caption have different parents, so
        // moving the world node would part them.
        cap->set_position({x - 110, 370});
        cap->set_size({220, 30});
        x += 232;
    }
}

// The skin goes in first because the nodes below rely on its registrations, such as the bus that
// the chime and the slider name.
void build(SceneTree& tree) {
    // The game's look and its registrations (materials, buses) show what the engine offers.
    game::GameSkin::install();
    auto* world = tree.root()->make_child<Node2D>("Demo");
    auto* bg = world->make_child<Sprite2D>("Background");
    bg->set_texture("Sprites/Backgrounds/Ocean Floor.png");
    bg->set_position({960, 540});

    auto* lamp = world->make_child<Light2D>("Lamp");
    lamp->set_position({960, 120});
    lamp->set_color(Color::from_hsv(0.55, 0.35, 1.0));
    lamp->set_energy(0.8);
    lamp->set_texture_scale(6);
    lamp->set_scene_lamp(true);

    auto* bubbles = world->make_child<Particles2D>("Bubbles");
    bubbles->set_position({960, 1000});
    bubbles->amount = 40;
    bubbles->lifetime = 4;
    bubbles->direction = {0, -1};
    bubbles->spread = 12;
    bubbles->initial_velocity_min = 60;
    bubbles->initial_velocity_max = 140;
    // Y grows downwards, so the negative pull speeds the bubbles up as they rise. Over 4 seconds a
    // straight path covers 60 * 4 + 80 = 320 to 140 * 4 + 80 = 640.
    bubbles->gravity = {0, -10};
    bubbles->scale_min = 0.3;
    bubbles->scale_max = 0.8;
    bubbles->emission_shape = Particles2D::Shape::BOX;
    bubbles->emission_box_extents = {800, 10};
    bubbles->set_texture("Sprites/VFX/Bubble.png");
    // Comes after all the settings so that the simulated time uses them, and equals one full
    // lifetime.
    bubbles->advance(4.0);  // already bubbling on the first frame

    auto* ui = tree.root()->make_child<CanvasLayer>("UI");
    ui->set_layer(2);
    auto* title = ui->make_child<Label>("Title");
    title->set_auto_translate(false);
    title->set_text("Glimmerfin engine demonstration");
    title->set_font_size(48);
    title->set_bold(true);
    title->set_horizontal_alignment(HAlign::CENTER);
    title->set_position({0, 40});
    title->set_size({1920, 70});

    add_material_row(world, ui);

    // The same greeting in every language, each in its own font.
    auto* grid = ui->make_child<GridContainer>("Languages");
    grid->set_columns(3);
    grid->set_position({120, 470});
    grid->set_size({1680, 300});
    auto& ts = TranslationServer::instance();
    for (const char* loc : kLocales) {
        auto* l = grid->make_child<Label>(std::string("Hello_") + loc);
        l->set_auto_translate(false);
        // The text is already translated for its own locale, which is why automatic translation is
        // off for this label.
        l->set_text(std::string(loc) + ": " + ts.tr_in(loc, "Hello from Glimmerfin!"));
        l->set_font_locale(loc);
        l->set_font_size(30);
        l->set_custom_minimum_size({560, 60});
    }

    auto* controls = ui->make_child<HBoxContainer>("Controls");
    controls->set_position({260, 880});
    controls->set_size({1400, 80});
    controls->set_separation(40);

    auto* sound = world->make_child<SoundPlayer>("Chime");
    sound->set_stream("Sounds/UI/evolve.wav");
    sound->set_bus("Effects");
    auto* play = controls->make_child<Button>("PlaySound");
    play->set_auto_translate(false);
    play->set_text("Play a sound");
    play->set_custom_minimum_size({300, 72});
    play->pressed.connect(play, "play", [sound] { sound->play(0.0); });

    auto* vol_label = controls->make_child<Label>("VolumeLabel");
    vol_label->set_auto_translate(false);
    vol_label->set_text("Effects volume");
    vol_label->set_custom_minimum_size({220, 72});
    vol_label->set_vertical_alignment(VAlign::CENTER);
    auto* slider = controls->make_child<HSlider>("Volume");
    slider->set_min(-40);
    slider->set_max(0);
    slider->set_step(1);
    // In decibels, -6 is about half the amplitude, 0 leaves it unchanged and -40 is a hundredth of
    // it.
    slider->set_value(-6);
    slider->set_custom_minimum_size({360, 72});
    slider->value_changed.connect(slider, "volume", [](double db) {
        auto& a = AudioServer::instance();
        // The bus is looked up by name at every change, so no index is kept that could go stale.
        a.set_bus_volume_db(a.get_bus_index("Effects"), db);
    });

    auto* edit = controls->make_child<LineEdit>("Name");
    edit->set_placeholder_text("Type a fish name");
    edit->set_custom_minimum_size({380, 72});
    // An empty entry gives "Hello, !", as the text is not checked.
    edit->text_submitted.connect(edit, "named", [title](const std::string& t) { title->set_text("Hello, " + t + "!"); });
}

}  // namespace

void register_demo_scene() { register_scene("demo", build); }

}  // namespace demo
