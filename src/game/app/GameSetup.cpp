#include "app/GameSetup.h"

#include "engine/audio/AudioServer.h"
#include "engine/input/Input.h"
#include "engine/text/Translation.h"
#include "engine/platform/Platform.h"
#include "engine/render/MaterialPasses.h"
#include "engine/ui/Keys.h"

namespace game {

namespace {

void register_app() {
    gf::AppInfo app;
    app.name = "Glimmerfin";
    app.organization = "Glimmerfin";
    app.executable = "glimmerfin";
    app.version = GF_VERSION;
    app.env_prefix = "GLIMMERFIN";
    app.resource_folder = "glimmerfin";
    app.icon = "Sprites/Icons/Icon.png";
    gf::set_app_info(app);
}

void register_actions() {
    using gf::InputBinding;
    auto& input = gf::Input::instance();
    // "ui_end" is the way back everywhere. Tab opens and closes the shop until a control
    // has the keyboard focus (or a popup is up); from then on it walks the focus.
    input.set_action("ui_end", {InputBinding::of_key(gf::keys::ESCAPE)});
    input.set_action("open_shop_hotkey", {InputBinding::of_key('s'), InputBinding::of_key(gf::keys::TAB)});
    input.set_action("sell_fish_hotkey", {InputBinding::of_key(gf::keys::DELETE), InputBinding::of_key('x')});
    input.set_action("right_click", {InputBinding::of_mouse(gf::MouseButton::RIGHT)});
}

void register_locales() {
    // The languages of the language window, each with its catalogue and money format.
    gf::set_supported_locales({"en", "es", "fr", "de_DE", "it", "ru", "pl_PL", "zh", "ja_JP", "pt_BR", "zh_HK", "ko_KR"});
}

void register_materials() {
    using gf::MaterialEffect;
    auto& table = gf::MaterialTable::current();
    table.clear();
    table.bind("Voidfish", MaterialEffect::RAINBOW);  // the rainbow tint of fish
    table.bind("Rainbow", MaterialEffect::RAINBOW);
    table.bind("Silhouette", MaterialEffect::SILHOUETTE);
    table.bind("Highlight", MaterialEffect::GLOW);
    table.bind("Adult", MaterialEffect::SHEEN);
    table.bind("lamp_white", MaterialEffect::LAMP_TINT, false);  // set false: tinted by the tank's lamp
    table.bind("saturation", MaterialEffect::SATURATION);
    table.bind("x_cutoff_left", MaterialEffect::CUT_LEFT);
    table.bind("x_cutoff_right", MaterialEffect::CUT_RIGHT);
}

void register_audio() {
    auto& audio = gf::AudioServer::instance();
    audio.clear_buses();
    int music = audio.add_bus("Music");
    audio.add_bus("Ambient");
    audio.add_bus("Effects");
    // Opening the shop thins the music by raising this filter's cutoff.
    audio.add_bus_effect(music, gf::BusEffectKind::HIGH_PASS);
}

}  // namespace

void register_game() {
    register_app();
    register_actions();
    register_locales();
    register_materials();
    register_audio();
}

}  // namespace game
