#pragma once
// The shop: a window over the tank with its items in tabs (packs, gravel, lights,
// and the tabs that later parts of the game add). Opening it muffles the room:
// the music bus's high-pass rises from 10 to 600 Hz, the music grows 6 dB louder
// and the ambient sound fades out; closing brings all three back. It passes on the
// rainbow light, the tutorial's hiding of the buy-max buttons and a change of language.
#include <memory>
#include <string>
#include <vector>

#include "interface/common/Screen.h"
#include "state/ShopCatalogueFile.h"
#include "engine/ui/Containers.h"

namespace gf {
class AnimationPlayer;
class Button;
class SoundPlayer;
class TabContainer;
class TextureButton;
class Tween;
}  // namespace gf

namespace game {

class CosmeticElem;
class LightElem;
class ScreenHost;
class PackShopElem;
class PebbleElem;

class Shop : public gf::Panel, public Screen {
    GF_CLASS(Shop, gf::Panel)
public:
    // The tabs the shop addresses by name.
    static constexpr const char* FISH_TAB = "Fish";
    static constexpr const char* PEBBLES_TAB = "Pebbles";
    static constexpr const char* LIGHTS_TAB = "Lights";
    // The scene root's sound players whose volume the shop moves, found by name when not given.
    static constexpr const char* MUSIC_PLAYER = "MusicPlayer";
    static constexpr const char* AMBIENT_PLAYER = "AmbientPlayer";
    static constexpr const char* MUSIC_BUS = "Music";
    static constexpr double CLOSED_CUTOFF_HZ = 10.0;
    static constexpr double OPEN_CUTOFF_HZ = 600.0;
    static constexpr double MUSIC_OPEN_DB = 6.0;
    static constexpr double AMBIENT_OPEN_DB = -60.0;
    static constexpr double FADE_SECONDS = 0.3;
    static constexpr const char* ENTER_SOUND = "Sounds/Shop/shop_enter.wav";
    static constexpr const char* EXIT_SOUND = "Sounds/Shop/shop_exit.wav";
    static constexpr const char* TAB_SOUND = "Sounds/Shop/shop_tab.wav";

    explicit Shop(const ShopCatalogue& items = ShopCatalogueFile::load());
    ~Shop() override;
    static void bind(gf::Binder<Shop>& b);

    // True between enter() and leave().
    bool open = false;

    // Opens the shop: sound, "Enter", and the room muffled over 0.3 s.
    void enter();
    // Closes it: sound, "Leave", the room back over 0.3 s, then `closed`.
    void leave();

    // The shop has begun to close.
    gf::Signal<> closed;
    // The rainbow light was equipped (after its ordinary equipped signal).
    gf::Signal<> rainbow_light_proxy;

    // Every item below the shop writes its texts and prices again now, as on a change of language.
    void update_children_language();
    // The tutorial's request: no buy-max buttons on the pack items.
    void _on_Tutorial_hide_buy_max_buttons();

    // Gravel items, then light items.
    std::vector<CosmeticElem*> get_cosmetics() const;
    void unlock_cosmetic(const std::string& display_name);
    void equip(const std::string& display_name);
    // Equips the free defaults and locks every other gravel and light.
    void lock_cosmetics();

    // Puts a tab of items into the shop (at `index`, or last). Tabs without items stay hidden;
    // call refresh_tabs() after filling a tab later.
    gf::Control* add_tab(std::unique_ptr<gf::Control> content, const std::string& title, int index = -1);
    void refresh_tabs();

    // The music and ambient players whose volume the shop moves (none: that part is left out).
    void set_music_player(gf::SoundPlayer* p);
    void set_ambient_player(gf::SoundPlayer* p);
    gf::SoundPlayer* music_player() const;
    gf::SoundPlayer* ambient_player() const;
    // Zen mode hides the shop whatever its state; off again, it shows as it was.
    void set_hidden_by_zen(bool hidden);

    // As the screen stack opens, closes and hides it.
    bool is_screen_open() const override { return open; }
    void open_screen() override { enter(); }
    void close_screen() override { leave(); }
    void set_screen_shown(bool shown) override { set_hidden_by_zen(!shown); }

    // The cutoff of the music bus's high-pass now.
    static double music_highpass_cutoff();
    static void set_music_highpass_cutoff(double hz);

    gf::Control* panel() const { return panel_; }
    gf::TabContainer* tabs() const { return tabs_; }
    gf::TextureButton* close_button() const { return close_; }
    // The buy button of the first pack item (Freshwater Friends), which the tutorial points at.
    gf::Button* buy_ff_button() const;
    LightElem* rainbow_light() const { return rainbow_; }
    std::vector<PackShopElem*> pack_items() const;
    std::vector<PebbleElem*> pebble_items() const;
    std::vector<LightElem*> light_items() const;
    gf::AnimationPlayer* animation_player() const { return anim_; }

    void _gui_input(gf::InputEvent& ev) override;
    void _ready() override;

private:
    void build_frame();
    void build_items(const ShopCatalogue& items);
    void build_animations();
    void start_fades(bool opening);
    void apply_visibility();
    void _on_tab_changed(int tab);
    void _on_rainbow_light_equipped();
    void _on_close_pressed();

    bool shown_ = false;       // open, or still playing "Leave"
    bool zen_hidden_ = false;
    bool quiet_tab_change_ = false;

    gf::Control* panel_ = nullptr;
    gf::TabContainer* tabs_ = nullptr;
    gf::Control* fish_ = nullptr;
    gf::GridContainer* pebbles_ = nullptr;
    gf::GridContainer* lights_ = nullptr;
    gf::TextureButton* close_ = nullptr;
    LightElem* rainbow_ = nullptr;
    gf::AnimationPlayer* anim_ = nullptr;
    gf::SoundPlayer* enter_sound_ = nullptr;
    gf::SoundPlayer* exit_sound_ = nullptr;
    gf::SoundPlayer* tab_sound_ = nullptr;
    gf::Weak<gf::SoundPlayer> music_, ambient_;
    gf::Weak<gf::Tween> fade_;
};

// Puts the shop on the host's screen layer and wires it: the shop button and hotkeys open and
// close it, the rainbow light reaches the tank, zen mode hides it, and once it is ready the
// host's sound players not given by then are found by name.
Shop* build_shop(ScreenHost& host);

}  // namespace game
