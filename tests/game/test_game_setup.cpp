// What the game registers with the engine at start: its names, hotkeys, material
// parameters, audio buses and look, and that registering twice changes nothing.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "interface/common/GameSkin.h"
#include "app/GameSetup.h"
#include "engine/audio/AudioServer.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/render/MaterialPasses.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Sprite2D.h"
#include "engine/ui/Keys.h"

namespace {

using gf::InputBinding;

gf::InputEvent key_event(int key) {
    gf::InputEvent ev;
    ev.type = gf::InputEvent::Type::KEY;
    ev.key = key;
    ev.pressed = true;
    return ev;
}

TEST(GameSetup, HotkeysBusesAndNamesOnceHoweverOftenRegistered) {
    game::register_game();
    // The second call is the point of the test: if registering appended blindly, the binding, bus
    // and effect counts below would come out doubled.
    game::register_game();
    auto& input = gf::Input::instance();
    struct Case { int key; std::vector<std::string> actions; };
    const Case keys[] = {
        {gf::keys::ESCAPE, {"ui_end"}},
        {'s', {"open_shop_hotkey"}},
        {gf::keys::DELETE, {"sell_fish_hotkey"}},
        {'x', {"sell_fish_hotkey"}},
        {gf::keys::TAB, {"open_shop_hotkey"}},  // the shop, while nothing has the keyboard focus
        {gf::keys::RETURN, {"ui_accept"}},
    };
    // The whole list is compared, so an action missing, listed twice or added to the key by
    // another binding fails too.
    for (const Case& c : keys) EXPECT_EQ(input.actions_for(key_event(c.key)), c.actions) << c.key;
    // One binding for Delete and one for x, even after two registrations.
    EXPECT_EQ(input.bindings("sell_fish_hotkey").size(), 2u);
    gf::InputEvent right;
    right.type = gf::InputEvent::Type::MOUSE_BUTTON;
    right.button = gf::MouseButton::RIGHT;
    right.pressed = true;
    EXPECT_EQ(input.actions_for(right), std::vector<std::string>{"right_click"});

    auto& audio = gf::AudioServer::instance();
    // Fatal, because the loop below asks for the names of four buses by index.
    ASSERT_EQ(audio.bus_count(), 4);
    const char* buses[] = {"Master", "Music", "Ambient", "Effects"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(audio.get_bus_name(i), buses[i]);
    int music = audio.get_bus_index("Music");
    ASSERT_EQ(audio.get_bus_effect_count(music), 1);
    int highpass = audio.find_bus_effect(music, gf::BusEffectKind::HIGH_PASS);
    ASSERT_EQ(highpass, 0);
    // A high-pass filter lets through what lies above its cutoff. At 10 Hz that is below the range
    // of hearing, so the filter can sit on the bus permanently and be raised when wanted.
    EXPECT_DOUBLE_EQ(audio.get_bus_effect_cutoff_hz(music, highpass), 10.0);  // the music as it is
    EXPECT_EQ(audio.get_bus_effect_count(audio.get_bus_index("Effects")), 0);

    const gf::AppInfo& app = gf::app_info();
    EXPECT_EQ(app.name, "Glimmerfin");
    EXPECT_EQ(app.organization, "Glimmerfin");
    EXPECT_EQ(app.executable, "glimmerfin");
    // Compared with the macro the build defines, so a new version needs no change here.
    EXPECT_EQ(app.version, GF_VERSION);
    EXPECT_EQ(app.env_prefix, "GLIMMERFIN");
    EXPECT_EQ(app.resource_folder, "glimmerfin");
    EXPECT_EQ(app.icon, "Sprites/Icons/Icon.png");
}

TEST(GameSetup, EveryMaterialParameterOfTheGameAsksForItsEffect) {
    game::register_game();
    // The defaults describe the plain look, so each row below names only what its parameter
    // changes. The rows fill the fields by position: the five flags in the order declared, then
    // saturation and the two cuts.
    struct Case {
        std::map<std::string, gf::json> params;
        bool rainbow = false, silhouette = false, glow = false, sheen = false, lamp_tint = false;
        double saturation = 1.0, cut_left = 0.0, cut_right = 1.0;
    };
    // The rows with false show that the value counts, not the mere presence of a name. lamp_white
    // works the other way round: false turns the tint on, while true or no entry at all leaves it
    // off.
    const Case cases[] = {
        {{}},
        {{{"Voidfish", true}}, true},
        {{{"Rainbow", true}}, true},
        {{{"Voidfish", false}}},
        {{{"Silhouette", true}}, false, true},
        {{{"Highlight", true}}, false, false, true},
        {{{"Adult", true}}, false, false, false, true},
        {{{"lamp_white", false}}, false, false, false, false, true},
        {{{"lamp_white", true}}},
        {{{"saturation", 0.4}}, false, false, false, false, false, 0.4},
        {{{"x_cutoff_left", 0.3}, {"x_cutoff_right", 0.6}}, false, false, false, false, false, 1.0, 0.3, 0.6},
    };
    for (const Case& c : cases) {
        gf::Material m;
        m.params = c.params;
        gf::MaterialLook l = gf::MaterialTable::current().look(&m);
        std::string shown = gf::json(c.params).dump();
        // Every field is checked for every row, so a parameter that also switches on a second
        // effect is caught.
        EXPECT_EQ(l.rainbow, c.rainbow) << shown;
        EXPECT_EQ(l.silhouette, c.silhouette) << shown;
        EXPECT_EQ(l.glow, c.glow) << shown;
        EXPECT_EQ(l.sheen, c.sheen) << shown;
        EXPECT_EQ(l.lamp_tint, c.lamp_tint) << shown;
        EXPECT_EQ(l.saturation, c.saturation) << shown;
        EXPECT_EQ(l.cut_left, c.cut_left) << shown;
        EXPECT_EQ(l.cut_right, c.cut_right) << shown;
    }
}

// The renderer reads the game's table: a rainbow fish is coloured, a parameter the game
// never registered leaves the picture as it is.
TEST(GameSetup, ARainbowFishIsDrawnInRainbowColours) {
    namespace fs = std::filesystem;
    game::register_game();
    // The resource root is shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    const std::string old_root = gf::res_root();
    // The process id keeps test programs running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("gf_game_setup_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // With the root on the temporary folder, the screenshot written there can be loaded back as
    // the resource "shot.png".
    gf::set_res_root(dir.string());
    std::vector<uint8_t> px(64 * 64 * 4, 200);  // a light grey square
    auto pic = gf::Texture::from_rgba(64, 64, px, "square");
    gf::SceneTree tree;
    // Three squares 64 pixels wide stand 300 apart, so they cannot overlap, and the pixels read
    // below are at these same spots. The first has no parameter and serves as the reference.
    const std::pair<const char*, double> sprites[] = {{"", 200}, {"Voidfish", 500}, {"Sparkle", 800}};
    for (auto& [param, x] : sprites) {
        auto* s = tree.root()->make_child<gf::Sprite2D>(std::string("Fish_") + param);
        s->set_texture_object(pic);
        s->set_position({x, 300});
        if (*param) s->set_shader_param(param, true);
    }
    ASSERT_TRUE(gf::save_screenshot(tree, (dir / "shot.png").string()));
    auto shot = gf::load_texture("shot.png");
    gf::Color plain = shot->pixel(200, 300), rainbow = shot->pixel(500, 300), other = shot->pixel(800, 300);
    // The distance between the strongest and the weakest channel: near zero for any grey, large
    // for a strong colour. It tells colouring from a mere change in brightness.
    auto spread = [](gf::Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
    EXPECT_LT(spread(plain), 0.02f) << plain.to_hex();
    EXPECT_GT(spread(rainbow), 0.2f) << rainbow.to_hex();
    // "Sparkle" is set like "Voidfish" but belongs to no effect, so its square must match the
    // reference exactly.
    EXPECT_EQ(other.to_hex(), plain.to_hex());
    // Cleared before the root goes back, so that no cached picture outlives the folder it was
    // loaded from.
    gf::clear_texture_cache(true);
    gf::set_res_root(old_root);
    fs::remove_all(dir);
}

// The skin's entry names reach the slots the game's widgets use.
TEST(GameSetup, SkinPicturesFillTheGamesSlots) {
    gf::set_res_root(GF_TEST_RES_DIR);
    // A theme of its own, so installing the skin here leaves the one used by other tests alone.
    gf::Theme theme;
    game::GameSkin::install(theme);
    // Slot and picture names often differ, so each row pins one mapping: "toggled" takes the
    // pressed picture, "tab_hovered" the inactive tab.
    struct Case { const char* type; const char* slot; const char* picture; };
    const Case cases[] = {
        {"Button", "normal", "Button_Orange_Normal"},   {"Button", "toggled", "Button_Orange_Pressed"},
        {"BlueButton", "hover", "Button_Hover"},        {"GreenButton", "disabled", "Button_Disabled"},
        {"PopupWindow", "panel", "Popup_Window"},       {"LineEdit", "focus", "Edit_Field_Focus"},
        {"TabContainer", "tab_hovered", "Tab_Inactive"}, {"Sticker_Panel_Rare", "panel", "Sticker_Panel_Rare"},
    };
    for (const Case& c : cases) {
        auto box = theme.find_stylebox(c.type, c.slot);
        // Fatal, since the next check reads through both pointers.
        ASSERT_TRUE(box && box->texture) << c.type << " " << c.slot;
        EXPECT_EQ(box->texture->name(), std::string("Sprites/UI/") + c.picture + ".png") << c.type << " " << c.slot;
    }
    auto toggle = theme.find_icon("CheckButton", "checked");
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->name(), "Sprites/UI/Toggle_On.png");
    // What the skin has no picture for keeps the drawn look in the game's colours.
    auto tooltip = theme.find_stylebox("Tooltip", "panel");
    ASSERT_TRUE(tooltip);
    EXPECT_FALSE(tooltip->texture);
    EXPECT_EQ(tooltip->border, game::GameSkin::palette().panel_border);
    EXPECT_EQ(theme.default_font_size(), 28);
}

}  // namespace
