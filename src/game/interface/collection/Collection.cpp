/*
 * Builds the sticker screen once from the fish catalogue and afterwards only redraws, shows or
 * hides it. The constructor makes the window, the tint buttons and blank stickers; a deferred step
 * in _ready gives the stickers their fish and queues pictures of the fish already seen, which
 * _process then loads in small portions. Two flags drive the screen's life: open changes at once
 * in enter() and leave(), while shown_ lasts until the closing fade has finished. Every change of
 * visibility goes through apply_visibility, which also starts and stops the stickers' processing.
 */
#include "interface/collection/Collection.h"

#include "interface/common/Palette.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "interface/common/ScreenHost.h"
#include "world/SFX.h"
#include "interface/common/ControlBuilder.h"
#include "interface/collection/FishCollectionSticker.h"
#include "world/GoldTint.h"
#include "rules/FishCatalogue.h"
#include "state/FishCosts.h"
#include "state/Helpers.h"
#include "state/GameReset.h"
#include "state/PlayerStats.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Binder.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "interface/common/ScreenFade.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/StyleBox.h"

namespace game {
namespace {
// The window, and the band of the canvas in which the list of stickers shows.
constexpr double kWindowLeft = 92, kWindowRight = 1828, kWindowTop = 128, kWindowBottom = 1042;
// Measured from the top of the window, whereas the list's band below is in canvas coordinates. The
// buttons end at 128 + 84 + 60 = 272 on the canvas, 14 above the list.
constexpr double kButtonsTop = 84, kButtonsHeight = 60;
constexpr double kListTop = 286, kListBottom = 1012;
constexpr double kGap = 14;
// The tint buttons, in the order of the tints.
constexpr const char* kTintNames[4] = {"Common_Button", "Painted_Button", "Golden_Button", "Rainbow_Button"};
// The index is cast to FishColor when a button is pressed, so names and texts must keep the order
// of that enum; the Rainbow view is FishColor::VOID.
constexpr const char* kTintTexts[4] = {"Common", "Painted", "Golden", "Rainbow"};
}  // namespace

Collection::Collection() {
    set_name("Collection");
    set_anchors_and_offsets_preset(gf::LayoutPreset::FULL_RECT);
    set_style(gf::StyleBox::flat(kBackdrop));
    // The frame comes before the grid, which is placed inside panel_. The closing
    // apply_visibility() finds shown_ false and so starts the screen hidden.
    build_frame();
    build_grid();
    build_animations();
    enter_sound_ = make_child<gf::SoundPlayer>("SFXEnter", ENTER_SOUND, "Effects");
    leave_sound_ = make_child<gf::SoundPlayer>("SFXLeave", LEAVE_SOUND, "Effects");
    hover_sound_ = make_child<gf::SoundPlayer>("SFXHover", HOVER_SOUND, "Effects");
    apply_visibility();
}

Collection::~Collection() = default;

void Collection::bind(gf::Binder<Collection>& b) {
    b.field("open", &Collection::open);
    b.method("enter", &Collection::enter);
    b.method("leave", &Collection::leave);
    b.method("reset", &Collection::reset);
    b.method("update", &Collection::script_update);
    b.getter("num_stickers", [](const Collection& c) { return int(c.stickers_.size()); });
    b.getter("scroll_horizontal", [](const Collection& c) { return c.scroll_->scroll_horizontal(); });
}

void Collection::build_frame() {
    auto* window = build<gf::Panel>(*this, "Panel").anchors(0, 0, 0, 0).offsets(kWindowLeft, kWindowTop, kWindowRight, kWindowBottom).get();
    window->set_theme_type_variation("PopupWindow");
    // The pivot is the window's centre, (868, 457), so any scaling or turning of the window
    // happens about its middle.
    window->set_pivot_offset({(kWindowRight - kWindowLeft) / 2, (kWindowBottom - kWindowTop) / 2});
    panel_ = window;

    gf::Label* title = build<gf::Label>(*window, "Title").anchors(0, 0, 1, 0).offsets(0, 0, 0, kWindowTitleBand).font(42).bold()
                           .outline(6, kTitleOutline).click_through();
    title->set_text("Collection");
    title->set_horizontal_alignment(gf::HAlign::CENTER);
    title->set_vertical_alignment(gf::VAlign::CENTER);

    close_ = window->make_child<gf::TextureButton>("Close_Button");
    close_->set_texture_normal_path("Sprites/UI/Close_Button_Normal.png");
    close_->set_texture_hover_path("Sprites/UI/Close_Button_Hover.png");
    close_->set_texture_pressed_path("Sprites/UI/Close_Button_Pressed.png");
    close_->set_ignore_texture_size(true);
    close_->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);
    close_->set_anchors_and_offsets_preset(gf::LayoutPreset::TOP_RIGHT);
    close_->set_offset(gf::SIDE_LEFT, -86);
    close_->set_offset(gf::SIDE_RIGHT, -22);
    close_->set_offset(gf::SIDE_TOP, 6);
    close_->set_offset(gf::SIDE_BOTTOM, 70);
    close_->set_tooltip_text("Close");
    close_->set_focus_mode(gf::FocusMode::NONE);
    close_->add_to_group("Buttons");
    close_->pressed.connect(this, "close", [this] {
        // A press while "Leave" is still playing finds open false and does not start the leaving
        // again.
        if (open) leave();
    });
    build_tint_buttons(*window);
}

void Collection::build_tint_buttons(gf::Control& window) {
    auto* row = build<gf::HBoxContainer>(window, "Tint_Buttons").anchors(0, 0, 1, 0)
                    .offsets(40, kButtonsTop, -40, kButtonsTop + kButtonsHeight).get();
    row->set_separation(18);
    row->set_alignment(gf::BoxContainer::Alignment::CENTER);
    auto group = std::make_shared<gf::ButtonGroup>();
    for (int c = 0; c < 4; ++c) {
        auto* b = row->make_child<gf::Button>(kTintNames[c]);
        b->set_text(kTintTexts[c]);
        b->set_toggle_mode(true);
        b->set_button_group(group);
        b->set_custom_minimum_size({230, kButtonsHeight});
        b->set_focus_mode(gf::FocusMode::NONE);
        b->add_to_group("Buttons");
        // The loop variable is captured by value, so each button keeps its own tint.
        b->pressed.connect(this, "view", [this, c] { show_view(static_cast<FishColor>(c)); });
        tint_buttons_[c] = b;
    }
    // The rarer views catch the eye with a shine now and then.
    for (FishColor c : {FishColor::GOLD, FishColor::VOID}) tint_buttons_[c]->add_child(std::make_unique<GoldTint>());
    // Set without a signal: the stickers do not exist yet, and Common is the view they are first
    // drawn in anyway.
    tint_buttons_[FishColor::COMMON]->set_pressed_no_signal(true);
    tint_buttons_[FishColor::GOLD]->hide();
    tint_buttons_[FishColor::VOID]->hide();
}

void Collection::build_grid() {
    // The band of the canvas from x 126 to 1796; the stickers beyond it are cut.
    const double band_left = FishCollectionSticker::BAND_LEFT - kWindowLeft;
    const double band_right = FishCollectionSticker::BAND_RIGHT - kWindowLeft;
    // The band's edges are canvas positions; subtracting the window's corner makes them offsets in
    // the panel. The top becomes 286 - 128 = 158 and the bottom 1012 - 128 = 884.
    scroll_ = build<gf::ScrollContainer>(*panel_, "Scroll").anchors(0, 0, 0, 0)
                  .offsets(band_left, kListTop - kWindowTop, band_right, kListBottom - kWindowTop).get();
    scroll_->set_vertical_scroll_mode(gf::ScrollContainer::ScrollMode::DISABLED);
    scroll_->set_clip_contents(true);
    grid_ = scroll_->make_child<gf::GridContainer>("Grid");
    grid_->set_h_separation(kGap);
    grid_->set_v_separation(kGap);
    grid_->set_size_flags_vertical(gf::SIZE_SHRINK_CENTER);

    // 26 columns, one set of the catalogue to a row (MYTHIC fish may always be drawn).
    grid_->set_columns(COLUMNS);
    // One sticker per line of the catalogue, in the file's order.
    std::optional<std::string> text = gf::read_res_file(FishCosts::CATALOGUE_PATH);
    // Without the catalogue the grid stays empty, but the rest of the screen is still built and
    // works on empty lists.
    if (!text) {
        gf::log_line(std::string("Collection: fish catalogue missing: ") + FishCosts::CATALOGUE_PATH);
        return;
    }
    size_t pos = 0;
    // Read only to move pos past the first record, so that the loop starts at the first fish.
    FishCatalogue::read_csv_record(*text, pos);  // the header
    while (pos < text->size()) {
        std::vector<std::string> row = FishCatalogue::read_csv_record(*text, pos);
        // Column 0 is the fish's name and column 3 its rarity. A record too short to hold both, or
        // one without a name, gets no sticker.
        if (row.size() < 4 || row[0].empty()) continue;
        auto made = gf::instantiate_as<FishCollectionSticker>(FishCollectionSticker::PREFAB);
        if (!made) made = std::make_unique<FishCollectionSticker>();
        FishCollectionSticker* s = grid_->add_child(std::move(made));
        // The first sticker has no number and the second gets 1 + 1 = 2, so numbering starts at 2.
        s->set_name(stickers_.empty() ? "Fish_Collection_Sticker" : "Fish_Collection_Sticker" + std::to_string(stickers_.size() + 1));
        // atoi turns text that is not a number into 0, and the clamp keeps the cast within 0 to 4:
        // a 7 becomes 4.
        const int rarity = std::clamp(std::atoi(row[3].c_str()), 0, 4);
        // Pushed in the same pass as the sticker, so pending_[i] always belongs to stickers_[i];
        // the first drawing pairs them by index.
        pending_.push_back({row[0], static_cast<Rarity>(rarity)});
        s->hovered.connect(this, &Collection::_on_sticker_hovered);
        s->set_process(false);  // they work only while the screen shows
        stickers_.push_back(s);
    }
}

void Collection::build_animations() {
    // Hidden once gone: a closed collection costs nothing.
    anim_ = ScreenFade::build(*this, 0.95, [this] {
        shown_ = false;
        apply_visibility();
    });
}

void Collection::_ready() {
    gf::Panel::_ready();
    if (GameReset* r = GameReset::instance()) r->new_game_shown.connect(this, &Collection::reset);
    // The Golden and Rainbow views appear with the first such fish, also while the save loads.
    if (PlayerStats* ps = PlayerStats::instance()) {
        ps->gold_unlocked.connect(this, &Collection::_on_gold_unlocked);
        ps->rainbow_unlocked.connect(this, &Collection::_on_rainbow_unlocked);
        ps->new_fish_seen_signal.connect(this, &Collection::_on_new_fish_seen);
    }
    // The stickers are drawn at the end of the first frame, once the save has filled the registry.
    call_deferred([this] {
        for (size_t i = 0; i < pending_.size() && i < stickers_.size(); ++i)
            stickers_[i]->set_fish(pending_[i].first, FishColor::COMMON, pending_[i].second);
        // An empty pending_ also tells _on_new_fish_seen and _on_gold_unlocked that the first
        // drawing is over and that they must queue pictures themselves from now on.
        pending_.clear();
        if (const PlayerStats* ps = PlayerStats::instance())
            for (FishCollectionSticker* s : stickers_)
                if (ps->is_fish_seen(s->f())) queue_preload(s->f());
    });
}

void Collection::_on_new_fish_seen(const std::string& fish) {
    if (pending_.empty()) queue_preload(fish);  // before the first drawing, that drawing queues it
}

void Collection::queue_preload(const std::string& fish) {
    // The Rainbow view shows the plain pictures; the golden ones only once that view is there.
    preload_.push_back(Helpers::get_fish_texture_path(fish, FishColor::COMMON, 2));
    preload_.push_back(Helpers::get_fish_texture_path(fish, FishColor::PAINTED, 2));
    if (tint_buttons_[FishColor::GOLD]->visible()) preload_.push_back(Helpers::get_fish_texture_path(fish, FishColor::GOLD, 2));
    // _process switches itself off once the queue is empty, so every addition has to switch it on
    // again.
    set_process(true);
}

void Collection::_process(double delta) {
    gf::Panel::_process(delta);
    using clock = std::chrono::steady_clock;
    // The budget decides whether another load may start, not how long one takes. With 0.002 s, a
    // first picture that needs 0.005 s overruns it and ends this frame's loading.
    const auto until = clock::now() + std::chrono::duration<double>(PRELOAD_BUDGET_SECONDS);
    // At least one picture a frame, more while the frame's budget lasts.
    do {
        if (preload_.empty()) break;
        gf::load_texture(preload_.front());
        preload_.pop_front();
    } while (clock::now() < until);
    if (preload_.empty()) set_process(false);
}

void Collection::enter() {
    enter_sound_->play(0.15);
    open = true;
    shown_ = true;
    // The screen must be visible before "Enter" plays, or the fade would run unseen.
    apply_visibility();
    anim_->play("Enter");
}

void Collection::leave() {
    leave_sound_->play(0.0);
    // Only open falls here. shown_ stays true until the callback given to ScreenFade clears it, so
    // the screen remains visible while "Leave" plays.
    open = false;
    anim_->play("Leave");
}

void Collection::reset() {
    // Hiding the Golden button also makes queue_preload leave out golden pictures until
    // _on_gold_unlocked shows it again.
    tint_buttons_[FishColor::GOLD]->hide();
    tint_buttons_[FishColor::VOID]->hide();
    update(FishColor::COMMON);
}

void Collection::update(FishColor c) {
    for (FishCollectionSticker* s : stickers_) s->update(c);
}

void Collection::update() {
    for (FishCollectionSticker* s : stickers_) s->update();
}

void Collection::script_update(int tint) {
    // The range is checked before the cast, so no number outside the four tints reaches FishColor:
    // 2 shows the Golden view, -1 redraws each sticker as it is.
    if (tint < 0 || tint > 3) update();
    else update(static_cast<FishColor>(tint));
}

void Collection::show_view(FishColor c) {
    update(c);
    // All four states are written, so a call from code leaves the same button pressed as a click
    // would.
    for (int i = 0; i < 4; ++i) tint_buttons_[i]->set_pressed_no_signal(i == c);
}

void Collection::_on_gold_unlocked() {
    // A repeated signal stops here, so the golden pictures are not queued a second time.
    if (tint_buttons_[FishColor::GOLD]->visible()) return;
    // Shown before the check on pending_, because the first drawing's queue_preload adds golden
    // pictures only if this button is visible.
    tint_buttons_[FishColor::GOLD]->show();
    // Before the first drawing, that drawing queues them.
    if (!pending_.empty()) return;
    if (const PlayerStats* ps = PlayerStats::instance())
        for (FishCollectionSticker* s : stickers_)
            if (ps->is_fish_seen(s->f())) preload_.push_back(Helpers::get_fish_texture_path(s->f(), FishColor::GOLD, 2));
    // The queue may still hold pictures from earlier calls, so its whole state decides, not just
    // what was added here.
    set_process(!preload_.empty());
}
void Collection::_on_rainbow_unlocked() { tint_buttons_[FishColor::VOID]->show(); }

void Collection::_on_sticker_hovered() {
    // A slightly different pitch each time keeps a sweep across many stickers from repeating one
    // identical sound; a random value of 0.5 gives 0.70.
    hover_sound_->set_pitch_scale(0.65 + 0.1 * gf::rng().randf());
    hover_sound_->play(0.02);
}

void Collection::_on_language_changed() { update(); }

void Collection::_locale_changed() {
    gf::Panel::_locale_changed();
    _on_language_changed();
}

void Collection::set_screen_shown(bool shown) {
    // Kept apart from shown_, so zen mode can hide an open collection and bring it back without
    // entering or leaving, and ending zen mode does not reveal a closed one.
    zen_hidden_ = !shown;
    apply_visibility();
}

void Collection::apply_visibility() {
    const bool v = shown_ && !zen_hidden_;
    set_visible(v);
    // The stickers' edge cut runs only while they can be seen.
    for (FishCollectionSticker* s : stickers_) s->set_process(v);
}

void Collection::_gui_input(gf::InputEvent& ev) {
    // The backdrop: any button but the wheel closes the collection.
    if (!ev.is_mouse_button() || !ev.pressed || gf::is_wheel(ev.button)) return;
    // The press is consumed even while the screen is fading out, when it no longer triggers
    // anything.
    accept_event();
    if (open) leave();
}

// A linear search by name that gives null when no sticker matches. The stickers receive their fish
// only in the first drawing, so look one up after that.
FishCollectionSticker* Collection::sticker(const std::string& fish) const {
    for (FishCollectionSticker* s : stickers_)
        if (s->f() == fish) return s;
    return nullptr;
}

Collection* build_collection(ScreenHost& host) {
    // The layer takes ownership of the screen; the pointer registered and returned here does not
    // own it.
    Collection* c = host.menus_layer()->add_child(std::make_unique<Collection>());
    host.screens().set_screen(ScreenSlot::COLLECTION, c);
    return c;
}

}  // namespace game
