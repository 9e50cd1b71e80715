/*
 * Builds the shop window with its tabs of packs, gravel and lights, and opens and closes it.
 * enter() and leave() each play a sound, start an animation and fade the music bus, the music and
 * the ambient sound together. The open flag changes at once, while shown_ stays true until the
 * Leave animation has ended, and zen mode can hide the window on top of both. Items are not kept
 * in lists: the lookups walk the tab contents on each call. build_shop() puts the finished shop on
 * the host's layer and connects it to the sound players and the tank.
 */
#include "interface/shop/Shop.h"

#include "interface/common/Palette.h"

#include "interface/common/ScreenHost.h"
#include "world/Tank.h"
#include "world/SFX.h"
#include "interface/shop/LightElem.h"
#include "interface/shop/PackShopElem.h"
#include "interface/shop/PebbleElem.h"
#include "interface/shop/UpgradesTab.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "interface/common/ScreenFade.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/StyleBox.h"

namespace game {
namespace {
// The window: centred below the interface bar.
constexpr double kPanelWidth = 1780, kPanelTop = 132, kPanelBottom = 1058;
constexpr double kSide = 26;
constexpr int kItemColumns = 4;

// Every node of one class below `root`, in scene order.
template <class T>
void collect(const gf::Node* root, std::vector<T*>& out) {
    // Goes depth first, with a node listed ahead of its own children. The root itself is not
    // tested and must not be null. The recursion is needed for packs, which sit one level deeper
    // than gravel and lights, inside their rows.
    for (const auto& c : root->children()) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        collect(c.get(), out);
    }
}

std::unique_ptr<gf::GridContainer> make_grid(const std::string& name) {
    auto g = std::make_unique<gf::GridContainer>();
    g->set_name(name);
    g->set_columns(kItemColumns);
    g->set_h_separation(18);
    g->set_v_separation(14);
    return g;
}
}  // namespace

Shop::Shop(const ShopCatalogue& items) {
    set_name("Shop");
    set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
    set_style(gf::StyleBox::flat(kBackdrop));
    // The frame has to come first, because build_items() adds its tabs to the tabs_ created there.
    build_frame();
    build_items(items);
    build_animations();
    enter_sound_ = make_child<gf::SoundPlayer>("SFXEnter", ENTER_SOUND, "Effects");
    exit_sound_ = make_child<gf::SoundPlayer>("SFXExit", EXIT_SOUND, "Effects");
    tab_sound_ = make_child<gf::SoundPlayer>("SFXTab", TAB_SOUND, "Effects");
    // shown_ is still false here, so a new shop starts hidden until enter().
    apply_visibility();
}

Shop::~Shop() = default;

void Shop::bind(gf::Binder<Shop>& b) {
    b.field("open", &Shop::open);
    b.method("enter", &Shop::enter);
    b.method("leave", &Shop::leave);
    b.method("update_children_language", &Shop::update_children_language);
    b.method("unlock_cosmetic", &Shop::unlock_cosmetic);
    b.method("equip", &Shop::equip);
    b.method("lock_cosmetics", &Shop::lock_cosmetics);
    b.method("_on_Tutorial_hide_buy_max_buttons", &Shop::_on_Tutorial_hide_buy_max_buttons);
    b.getter("music_highpass_cutoff", [](const Shop&) { return Shop::music_highpass_cutoff(); });
    // Gives the node name of the tab, such as Fish, and not the title Packs that stands on it;
    // empty when there is no current tab.
    b.getter("current_tab", [](const Shop& s) {
        gf::Control* c = s.tabs_->current_tab_control();
        return c ? c->name() : std::string();
    });
}

void Shop::build_frame() {
    auto* window = make_child<gf::Panel>("Panel");
    window->set_theme_type_variation("PopupWindow");
    // Both sides hang on the middle of the parent, so the window reaches 890 px to the left and
    // right of it whatever the parent's width.
    window->set_anchor(gf::SIDE_LEFT, 0.5);
    window->set_anchor(gf::SIDE_RIGHT, 0.5);
    window->set_offset(gf::SIDE_LEFT, -kPanelWidth / 2);
    window->set_offset(gf::SIDE_RIGHT, kPanelWidth / 2);
    window->set_offset(gf::SIDE_TOP, kPanelTop);
    window->set_offset(gf::SIDE_BOTTOM, kPanelBottom);
    // The pivot is the window's own centre, (890, 463) for a size of 1780 by 926, so scaling it
    // leaves the centre in place.
    window->set_pivot_offset({kPanelWidth / 2, (kPanelBottom - kPanelTop) / 2});
    panel_ = window;

    auto* title = window->make_child<gf::Label>("Title");
    title->set_text("Shop");
    title->set_anchors_and_offsets_preset(gf::LayoutPreset::TOP_WIDE);
    title->set_offset(gf::SIDE_BOTTOM, kWindowTitleBand);
    title->set_horizontal_alignment(gf::HAlign::CENTER);
    title->set_vertical_alignment(gf::VAlign::CENTER);
    title->set_font_size(42);
    title->set_bold(true);
    title->set_outline(6, kTitleOutline);
    title->set_mouse_filter(gf::MouseFilter::IGNORE);

    close_ = window->make_child<gf::TextureButton>("Close_Button");
    close_->set_texture_normal_path("Sprites/UI/Close_Button_Normal.png");
    close_->set_texture_hover_path("Sprites/UI/Close_Button_Hover.png");
    close_->set_texture_pressed_path("Sprites/UI/Close_Button_Pressed.png");
    close_->set_ignore_texture_size(true);
    close_->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
    close_->set_anchors_and_offsets_preset(gf::LayoutPreset::TOP_RIGHT);
    // Measured from the right edge: -26 - 60 = -86 to -26 + 4 = -22, which makes the button 64 px
    // wide, as high as its 6 to 70 below.
    close_->set_offset(gf::SIDE_LEFT, -kSide - 60);
    close_->set_offset(gf::SIDE_RIGHT, -kSide + 4);
    close_->set_offset(gf::SIDE_TOP, 6);
    close_->set_offset(gf::SIDE_BOTTOM, 70);
    close_->set_tooltip_text("Close");
    close_->set_focus_mode(gf::FocusMode::NONE);
    close_->add_to_group("Buttons");
    close_->pressed.connect(this, &Shop::_on_close_pressed);

    tabs_ = window->make_child<gf::TabContainer>("Tabs");
    tabs_->set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
    tabs_->set_offset(gf::SIDE_LEFT, kSide);
    tabs_->set_offset(gf::SIDE_TOP, kWindowTitleBand + 14);
    tabs_->set_offset(gf::SIDE_RIGHT, -kSide);
    tabs_->set_offset(gf::SIDE_BOTTOM, -kSide);
    tabs_->tab_changed.connect(this, &Shop::_on_tab_changed);
}

void Shop::build_items(const ShopCatalogue& items) {
    // Packs: a column of rows.
    auto fish = std::make_unique<gf::VBoxContainer>();
    fish->set_name(FISH_TAB);
    fish->set_separation(18);
    fish->set_alignment(gf::BoxContainer::Alignment::CENTER);
    for (size_t r = 0; r < items.pack_rows.size(); ++r) {
        auto* row = fish->make_child<gf::HBoxContainer>(r == 0 ? "Row" : "Row" + std::to_string(r + 1));
        row->set_separation(16);
        row->set_alignment(gf::BoxContainer::Alignment::CENTER);
        for (PackSet set : items.pack_rows[r]) {
            auto* p = row->add_child(std::make_unique<PackShopElem>(set));
            p->set_custom_minimum_size({284, 0});
            p->set_size_flags_horizontal(gf::SIZE_EXPAND_FILL);
        }
    }
    fish_ = add_tab(std::move(fish), "Packs");

    // Gravel and lights: grids, named as the save finds them (Cosmetic_Elem, Cosmetic_Elem2, ...).
    auto item_name = [](size_t i) { return i == 0 ? std::string("Cosmetic_Elem") : "Cosmetic_Elem" + std::to_string(i + 1); };
    // The cast holds because add_tab() hands back the very control it was given, here the grid
    // from make_grid().
    pebbles_ = static_cast<gf::GridContainer*>(add_tab(make_grid(PEBBLES_TAB), "Gravel"));
    for (size_t i = 0; i < items.gravels.size(); ++i) {
        auto* p = pebbles_->add_child(std::make_unique<PebbleElem>());
        p->set_name(item_name(i));
        p->set_display_name(items.gravels[i].name);
        p->set_cost(items.gravels[i].cost);
        p->set_size_flags_horizontal(gf::SIZE_EXPAND_FILL);
    }
    lights_ = static_cast<gf::GridContainer*>(add_tab(make_grid(LIGHTS_TAB), "Lights"));
    for (size_t i = 0; i < items.lights.size(); ++i) {
        const auto& l = items.lights[i];
        auto* e = lights_->add_child(std::make_unique<LightElem>());
        e->set_name(item_name(i));
        e->set_display_name(l.name);
        e->set_cost(l.cost);
        e->set_color(l.color);
        e->energy = l.energy;
        e->set_size_flags_horizontal(gf::SIZE_EXPAND_FILL);
        if (l.rainbow) {
            // Only the first rainbow light of the catalogue gets the rainbow look and the relay to
            // the tank; a later one stays in the shop with its plain colour and energy.
            if (rainbow_) gf::log_line("Shop items: more than one rainbow light; \"" + l.name + "\" lights plainly");
            else {
                rainbow_ = e;
                e->set_rainbow_look(true);
            }
        }
    }
    // add_tab() saw the gravel and light grids while they were still empty and hid their tabs, so
    // the tabs are looked at again now that the grids are filled.
    refresh_tabs();
}

void Shop::build_animations() {
    // Hidden once gone: a closed shop costs nothing.
    anim_ = ScreenFade::build(*this, 0.94, [this] {
        // Runs when the closing animation is over, not when leave() is called, so the window stays
        // visible while it fades.
        shown_ = false;
        apply_visibility();
    });
}

void Shop::_ready() {
    gf::Panel::_ready();
    // The relay is connected after the tank has subscribed to the light items (the tank starts
    // first), so the tank takes the rainbow light as a plain light first and as the rainbow second.
    if (rainbow_) rainbow_->equipped.connect(this, &Shop::_on_rainbow_light_equipped);
}

void Shop::enter() {
    enter_sound_->play(0.15);
    open = true;
    // Made visible before the animation starts, or Enter would play on a hidden window. Under zen
    // mode it stays hidden all the same.
    shown_ = true;
    apply_visibility();
    anim_->play("Enter");
    start_fades(true);
}

// Sets open to false first and emits closed last, so listeners already find the shop closed. The
// animation and the fades are still running at that moment.
void Shop::leave() {
    exit_sound_->play(0.0);
    open = false;
    anim_->play("Leave");
    start_fades(false);
    closed.emit();
}

// Moves the high-pass, the music and the ambient sound between their two fixed end values. The
// start is the fixed value too, not the present one: closing 0.1 s after opening begins at 600 Hz
// and 6 dB, wherever the first fade had got to.
void Shop::start_fades(bool opening) {
    // An unfinished fade is stopped first, since two tweens would write the same volumes and
    // cutoff against each other.
    if (gf::Tween* old = fade_.get()) old->kill();
    gf::SceneTree* t = tree();
    // Outside a scene tree there is nothing to run a tween, so the sound stays as it is.
    if (!t) return;
    gf::Tween* tw = t->create_tween(this);
    fade_.reset(tw);
    // In parallel, so that the three changes share the same 0.3 s instead of following one
    // another.
    tw->set_parallel(true);
    double from_hz = opening ? CLOSED_CUTOFF_HZ : OPEN_CUTOFF_HZ, to_hz = opening ? OPEN_CUTOFF_HZ : CLOSED_CUTOFF_HZ;
    tw->tween_method(nullptr, &Shop::set_music_highpass_cutoff, from_hz, to_hz, FADE_SECONDS);
    // The easing is swapped between opening and closing so that closing runs the same curve
    // backwards. Halfway, at 0.15 s, the cubic curves put the music at 5.25 dB and the ambient
    // sound at -7.5 dB in both directions.
    if (gf::SoundPlayer* m = music_.get())
        tw->tween_property(m, "volume_db", opening ? MUSIC_OPEN_DB : 0.0, FADE_SECONDS)
            .from(opening ? 0.0 : MUSIC_OPEN_DB)
            .set_trans(gf::Trans::CUBIC)
            .set_ease(opening ? gf::Ease::OUT : gf::Ease::IN);
    if (gf::SoundPlayer* a = ambient_.get())
        tw->tween_property(a, "volume_db", opening ? AMBIENT_OPEN_DB : 0.0, FADE_SECONDS)
            .from(opening ? 0.0 : AMBIENT_OPEN_DB)
            .set_trans(gf::Trans::CUBIC)
            .set_ease(opening ? gf::Ease::IN : gf::Ease::OUT);
}

// Reads the first high-pass on the music bus, the same one the setter moves. 0 means that the bus
// has none, as the shop's own values never go below 10 Hz.
double Shop::music_highpass_cutoff() {
    auto& a = gf::AudioServer::get();
    int bus = a.get_bus_index(MUSIC_BUS);
    for (int e = 0; e < a.get_bus_effect_count(bus); ++e)
        if (a.get_bus_effect_kind(bus, e) == gf::BusEffectKind::HIGH_PASS) return a.get_bus_effect_cutoff_hz(bus, e);
    return 0.0;
}

// Acts on the audio server and not on a shop, so it can be static and serve as the tween's target.
// A bus without a high-pass is left alone.
void Shop::set_music_highpass_cutoff(double hz) {
    auto& a = gf::AudioServer::get();
    int bus = a.get_bus_index(MUSIC_BUS);
    for (int e = 0; e < a.get_bus_effect_count(bus); ++e)
        if (a.get_bus_effect_kind(bus, e) == gf::BusEffectKind::HIGH_PASS) {
            a.set_bus_effect_cutoff_hz(bus, e, hz);
            return;
        }
}

void Shop::set_music_player(gf::SoundPlayer* p) { music_.reset(p); }
void Shop::set_ambient_player(gf::SoundPlayer* p) { ambient_.reset(p); }
gf::SoundPlayer* Shop::music_player() const { return music_.get(); }
gf::SoundPlayer* Shop::ambient_player() const { return ambient_.get(); }

void Shop::set_hidden_by_zen(bool hidden) {
    zen_hidden_ = hidden;
    apply_visibility();
}

// The two flags are kept apart and joined only here. With shown_ true and zen mode on the window
// is hidden, and when zen mode ends it comes back without another enter().
void Shop::apply_visibility() { set_visible(shown_ && !zen_hidden_); }

void Shop::_gui_input(gf::InputEvent& ev) {
    // The backdrop: any button but the wheel closes the shop.
    if (!ev.is_mouse_button() || !ev.pressed || gf::is_wheel(ev.button)) return;
    // Taken even when the shop is already closing, so a click on the fading backdrop does not go
    // on to what lies beneath. The check of open then keeps leave() from playing its sound and
    // emitting closed a second time.
    accept_event();
    if (open) leave();
}

void Shop::_on_close_pressed() {
    if (open) leave();
}

void Shop::_on_tab_changed(int) {
    // Set while refresh_tabs() changes the tab by itself; only other tab changes make a sound.
    if (quiet_tab_change_) return;
    SFX::_randomize_pitch(tab_sound_, 0.1);
    tab_sound_->play(0.0);
}

void Shop::_on_rainbow_light_equipped() { rainbow_light_proxy.emit(); }

gf::Control* Shop::add_tab(std::unique_ptr<gf::Control> content, const std::string& title, int index) {
    gf::Control* c = tabs_->add_child(std::move(content), index);
    // The index is read back from the control because the one passed in may be -1, which stands
    // for the end.
    tabs_->set_tab_title(c->index_in_parent(), title);
    refresh_tabs();
    return c;
}

// Hides each tab whose content has no children and leaves a hidden current tab for the first
// filled one. With only the third tab filled, tabs 0 and 1 are hidden, first becomes 2, and a
// current tab 0 changes to 2. If all are empty, first stays -1 and the current tab is not touched.
void Shop::refresh_tabs() {
    int n = tabs_->tab_count(), first = -1;
    for (int i = 0; i < n; ++i) {
        bool empty = tabs_->tab_control(i)->child_count() == 0;
        tabs_->set_tab_hidden(i, empty);
        if (!empty && first < 0) first = i;
    }
    if (first >= 0 && tabs_->is_tab_hidden(tabs_->current_tab())) {
        quiet_tab_change_ = true;
        tabs_->set_current_tab(first);
        quiet_tab_change_ = false;
    }
}

void Shop::update_children_language() { propagate_locale_changed(); }

void Shop::_on_Tutorial_hide_buy_max_buttons() {
    for (PackShopElem* p : pack_items()) p->hide_buy_max_button();
}

std::vector<CosmeticElem*> Shop::get_cosmetics() const {
    std::vector<CosmeticElem*> out;
    for (PebbleElem* p : pebble_items()) out.push_back(p);
    for (LightElem* l : light_items()) out.push_back(l);
    return out;
}

// Goes by display name over gravel and lights together: a name used by both unlocks both, and an
// unknown name does nothing.
void Shop::unlock_cosmetic(const std::string& display_name) {
    for (CosmeticElem* c : get_cosmetics())
        if (c->display_name() == display_name) c->set_unlocked(true);
}

void Shop::equip(const std::string& display_name) {
    for (CosmeticElem* c : get_cosmetics())
        if (c->display_name() == display_name) c->equip();
}

void Shop::lock_cosmetics() {
    // The defaults are equipped before the others are locked, so the tank does not go on showing
    // an item that has just been locked. The loop passes over the two defaults, whose unlocked
    // state stays as it was.
    equip(ShopCatalogue::DEFAULT_GRAVEL);
    equip(ShopCatalogue::DEFAULT_LIGHT);
    for (CosmeticElem* c : get_cosmetics())
        if (c->display_name() != ShopCatalogue::DEFAULT_GRAVEL && c->display_name() != ShopCatalogue::DEFAULT_LIGHT)
            c->set_unlocked(false);
}

gf::Button* Shop::buy_ff_button() const {
    // Which pack comes first depends on the catalogue's rows; with no packs at all the result is
    // null.
    auto packs = pack_items();
    return packs.empty() ? nullptr : packs.front()->buy_button();
}

// Collected anew on each call, so it follows changes in the tab. The pointers are borrowed from
// the scene and must not be kept beyond the items.
std::vector<PackShopElem*> Shop::pack_items() const {
    std::vector<PackShopElem*> out;
    collect(fish_, out);
    return out;
}

std::vector<PebbleElem*> Shop::pebble_items() const {
    std::vector<PebbleElem*> out;
    collect(pebbles_, out);
    return out;
}

std::vector<LightElem*> Shop::light_items() const {
    std::vector<LightElem*> out;
    collect(lights_, out);
    return out;
}

Shop* build_shop(ScreenHost& host) {
    // The layer owns the shop from here on; the pointer used below and returned is borrowed.
    Shop* shop = host.menus_layer()->add_child(std::make_unique<Shop>());
    UpgradesTab::build(*shop);
    host.screens().set_screen(ScreenSlot::SHOP, shop);
    gf::Node2D& root = host.scene_root();
    // Waits for the shop to be ready so that a player set before then is kept. A name that is not
    // found leaves null, and the fades skip that player.
    shop->ready_signal.connect(
        shop, "find sound players",
        [shop, &root] {
            if (!shop->music_player()) shop->set_music_player(root.get_node_as<gf::SoundPlayer>(Shop::MUSIC_PLAYER));
            if (!shop->ambient_player())
                shop->set_ambient_player(root.get_node_as<gf::SoundPlayer>(Shop::AMBIENT_PLAYER));
        },
        gf::CONNECT_ONE_SHOT);
    if (auto* tank = root.get_node_as<Tank>("Tank"))
        shop->rainbow_light_proxy.connect(tank, &Tank::_on_Shop_rainbow_light_proxy);
    return shop;
}

}  // namespace game
