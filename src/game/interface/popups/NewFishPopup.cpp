/*
 * Builds a hidden panel and brings it up for one fish at a time, in order of arrival. When the
 * start timer ends, the fish raised while the game was closed go first, then the popup subscribes
 * to fish_unlocked_signal; both paths end in new_fish_seen. Visibility is the state: while hidden,
 * a fish is shown at once; while visible, it joins fish_queue. The accept method moves the queue
 * on and hides the popup once nothing waits, and show_fish fills the widgets in either case.
 */
#include "interface/popups/NewFishPopup.h"

#include "interface/common/Palette.h"

#include <cmath>

#include "interface/common/ControlBuilder.h"
#include "interface/common/GameSkin.h"
#include "state/FishCosts.h"
#include "state/Globals.h"
#include "state/Helpers.h"
#include "state/PlayerStats.h"
#include "state/RarityColors.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Binder.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/AnimationPlayer.h"
#include "engine/scene/Timer.h"
#include "engine/text/Translation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextureRect.h"

namespace game {
namespace {
// Indexed by the numeric value of Rarity in show_fish, so the order here must match that enum.
constexpr const char* kRarityKeys[] = {"Common", "Rare", "Epic", "Legendary", "Mythic"};
constexpr double kGlowBreathsPerSecond = 0.5;

// "Golden Clownfish": the tint word first, each piece translated; a plain fish is its name alone.
std::string shown_name(const std::string& fish, FishColor tint) {
    static constexpr const char* kTints[] = {"", "Painted", "Golden", "Rainbow"};
    const std::string name = gf::tr(fish);
    // Any tint outside the range after COMMON up to VOID gets the bare name, which keeps such
    // values from indexing kTints.
    if (tint <= FishColor::COMMON || tint > FishColor::VOID) return name;
    return gf::tr(kTints[tint]) + " " + name;
}
}  // namespace

NewFishPopup::NewFishPopup() {
    set_name("New_Fish_Popup");
    // Centred, a little above the middle so the bottom of the tank stays in sight.
    for (auto [side, anchor, offset] : {std::tuple{gf::SIDE_LEFT, 0.5, -WIDTH / 2}, {gf::SIDE_RIGHT, 0.5, WIDTH / 2},
                                        {gf::SIDE_TOP, 0.5, -HEIGHT / 2 - 20}, {gf::SIDE_BOTTOM, 0.5, HEIGHT / 2 - 20}})
    {
        set_anchor(side, anchor, true);
        set_offset(side, offset);
    }
    // The pivot is the centre, (310, 320), so the scale tracks of the panel animations grow it
    // from the middle and not from a corner.
    set_pivot_offset({WIDTH / 2, HEIGHT / 2});
    set_mouse_filter(gf::MouseFilter::STOP);
    build_panel();
    build_animations();
    sound_ = make_child<gf::SoundPlayer>("SFXAnnouncement", SOUND, "Effects");
    start_timer_ = make_child<gf::Timer>("Start_Timer");
    start_timer_->set_wait_time(START_SECONDS);
    // One shot, because the timeout hands over the fish raised while away and then subscribes,
    // which is wanted once.
    start_timer_->set_one_shot(true);
    start_timer_->set_autostart(true);
    start_timer_->timeout.connect(this, &NewFishPopup::_on_start_timer_timeout);
    // Must start hidden: new_fish_seen takes a visible popup as busy and would only queue the
    // first fish.
    hide();
}

NewFishPopup::~NewFishPopup() = default;

void NewFishPopup::bind(gf::Binder<NewFishPopup>& b) {
    b.method("new_fish_seen", &NewFishPopup::script_new_fish_seen);
    b.method("accept", &NewFishPopup::accept);
    // Counts the fish still waiting; the one on show has already left the queue.
    b.getter("queued", [](const NewFishPopup& p) { return int(p.fish_queue.size()); });
    b.getter("shown_fish", [](const NewFishPopup& p) { return p.shown_fish_; });
    b.getter("listening", [](const NewFishPopup& p) { return p.listening_; });
}

void NewFishPopup::build_panel() {
    auto* panel = build<gf::Panel>(*this, "Panel").fill_parent().get();
    panel->set_theme_type_variation("PopupWindow");
    panel->set_mouse_filter(gf::MouseFilter::PASS);  // a press anywhere on it accepts

    // The band: the rarity, in its colour.
    rarity_label_ = build<gf::Label>(*panel, "Rarity_Label").font(40).bold().outline(7, kTitleOutline).click_through();
    rarity_label_->set_anchors_and_offsets_preset(gf::LayoutPreset::TOP_WIDE);
    rarity_label_->set_offset(gf::SIDE_BOTTOM, 76);
    rarity_label_->set_horizontal_alignment(gf::HAlign::CENTER);
    rarity_label_->set_vertical_alignment(gf::VAlign::CENTER);

    // The fish over a glow in the colour of its rarity.
    card_ = build<gf::Control>(*panel, "Fish_Card").anchors(0.5, 0, 0.5, 0).offsets(-210, 96, 210, 436).click_through();
    // Half of the card's 420 by 340, so the pop scales around the middle of the picture.
    card_->set_pivot_offset({210, 170});
    glow_ = build<gf::TextureRect>(*card_, "Glow").picture("Sprites/VFX/Glow.png").offsets(-40, -70, 460, 410)
                 .click_through();
    // Half of the glow's 500 by 480. With its offsets this point lies at (210, 170) in the card,
    // so the glow breathes around the card's own centre.
    glow_->set_pivot_offset({250, 240});
    picture_ = build<gf::TextureRect>(*card_, "Fish_Picture").fill_parent().click_through();
    picture_->set_ignore_texture_size(true);
    picture_->set_stretch_mode(gf::StretchMode::KEEP_ASPECT_CENTERED);

    // Left untranslated because its text is joined from pieces that are already translated;
    // _locale_changed has to rebuild it.
    name_label_ = build<gf::Label>(*panel, "Name_Label").untranslated().font(46).bold().click_through();
    name_label_->set_anchors_and_offsets_preset(gf::LayoutPreset::TOP_WIDE);
    name_label_->set_offset(gf::SIDE_TOP, 446);
    name_label_->set_offset(gf::SIDE_BOTTOM, 520);
    name_label_->set_offset(gf::SIDE_LEFT, 24);
    name_label_->set_offset(gf::SIDE_RIGHT, -24);
    name_label_->set_horizontal_alignment(gf::HAlign::CENTER);
    name_label_->set_vertical_alignment(gf::VAlign::CENTER);
    name_label_->set_font_color(GameSkin::palette().text_outline);  // dark on the light card
    name_label_->set_outline(0, GameSkin::palette().text_outline);

    accept_button_ = panel->make_child<gf::Button>("Accept_Button");
    accept_button_->set_text("Awesome!");
    accept_button_->set_theme_type_variation("GreenButton");
    accept_button_->set_font_size(32);
    accept_button_->set_anchors_and_offsets_preset(gf::LayoutPreset::CENTER_BOTTOM);
    accept_button_->set_offset(gf::SIDE_LEFT, -140);
    accept_button_->set_offset(gf::SIDE_RIGHT, 140);
    accept_button_->set_offset(gf::SIDE_TOP, -106);
    accept_button_->set_offset(gf::SIDE_BOTTOM, -30);
    accept_button_->add_to_group("Buttons");
    accept_button_->pressed.connect(this, &NewFishPopup::accept);
}

// The track paths use the node names given in build_panel, "Panel" and "Fish_Card", so a rename
// there must be repeated here.
void NewFishPopup::build_animations() {
    using P = std::vector<std::pair<double, gf::json>>;
    auto scale = [](double s) { return gf::json::array({s, s}); };
    fish_anim_ = make_child<gf::AnimationPlayer>("Fish_Animation");
    gf::Animation pop;
    pop.length = 0.45;
    pop.track("Panel/Fish_Card", "scale", P{{0.0, scale(0.4)}, {0.45, scale(1.0)}}, gf::Trans::ELASTIC, gf::Ease::OUT);
    // The fade ends at 0.12 s while the scale runs on to 0.45 s, so the elastic swing is seen at
    // full opacity.
    pop.track("Panel/Fish_Card", "modulate", P{{0.0, gf::Color{1, 1, 1, 0}}, {0.12, gf::Color{1, 1, 1, 1}}});
    fish_anim_->add_animation("Open", std::move(pop));

    panel_anim_ = make_child<gf::AnimationPlayer>("Panel_Animation");
    gf::Animation in;
    in.length = 0.3;
    in.track(".", "modulate", P{{0.0, gf::Color{1, 1, 1, 0}}, {0.15, gf::Color{1, 1, 1, 1}}});
    in.track(".", "scale", P{{0.0, scale(0.85)}, {0.3, scale(1.0)}}, gf::Trans::BACK, gf::Ease::OUT);
    panel_anim_->add_animation("Open", std::move(in));
    // A small nudge from 0.96 without a fade, since the panel is already on screen when a waiting
    // fish follows.
    gf::Animation next;
    next.length = 0.25;
    next.track(".", "scale", P{{0.0, scale(0.96)}, {0.25, scale(1.0)}}, gf::Trans::BACK, gf::Ease::OUT);
    panel_anim_->add_animation("Next", std::move(next));
}

// With A, B and C raised in a row, A is shown and B and C wait; two accepts show B and then C, and
// a third hides the popup.
void NewFishPopup::new_fish_seen(const std::string& fish, FishColor tint) {
    if (visible()) {
        fish_queue.emplace_back(fish, tint);
        return;
    }
    show();
    panel_anim_->play("Open");
    show_fish(fish, tint);
}

void NewFishPopup::accept() {
    // Hiding happens only with an empty queue, so no fish is left waiting behind a hidden popup.
    if (fish_queue.empty()) {
        hide();
        return;
    }
    // The binding copies the pair; a reference would dangle after pop_front, before show_fish
    // reads the name.
    auto [fish, tint] = fish_queue.front();
    fish_queue.pop_front();
    show_fish(fish, tint);
    panel_anim_->play("Next");
}

void NewFishPopup::show_fish(const std::string& fish, FishColor tint) {
    // Kept so that _locale_changed can build the name again in the new language.
    shown_fish_ = fish;
    shown_tint_ = tint;
    picture_->set_texture(Helpers::get_fish_texture(fish, tint));
    name_label_->set_text(shown_name(fish, tint));
    // Stays COMMON when there is no FishCosts to ask.
    Rarity rarity = Rarity::COMMON;
    if (FishCosts* costs = FishCosts::instance()) rarity = costs->get_rarity(fish);
    rarity_label_->set_text(kRarityKeys[int(rarity)]);
    rarity_label_->set_font_color(RarityColors::of(rarity));
    // A common fish glows in the palette's water colour instead of its rarity colour.
    glow_->set_modulate(rarity == Rarity::COMMON ? GameSkin::palette().water : RarityColors::of(rarity));
    sound_->play(0.0);
    fish_anim_->play("Open");
    // Set for every fish, true or false, because the picture is reused and would otherwise keep
    // the look of a void fish for the next one.
    picture_->set_shader_param("Voidfish", tint == FishColor::VOID);
}

void NewFishPopup::_on_start_timer_timeout() {
    PlayerStats* stats = PlayerStats::instance();
    // Without the stats nothing is announced and listening_ stays as it was.
    if (!stats) return;
    // The fish that grew up while the game was closed, raised at the end of the load in the
    // order they grew up; they become adults at the clock's first tick, which runs before this
    // timer in the frame where both end.
    for (const auto& [fish, tint] : stats->take_raised_while_away()) new_fish_seen(fish, tint);
    // Subscribing after the loop puts the fish raised while away ahead of later ones. The connect
    // call stands left of the || so that it runs even if listening_ is already true.
    listening_ = stats->fish_unlocked_signal.connect(this, &NewFishPopup::_on_fish_unlocked) || listening_;
}

void NewFishPopup::_locale_changed() {
    gf::Control::_locale_changed();
    // Empty until the first fish is shown; after that the last fish is remembered, even while
    // hidden.
    if (!shown_fish_.empty()) name_label_->set_text(shown_name(shown_fish_, shown_tint_));
}

void NewFishPopup::_on_fish_unlocked(const std::string& fish, FishColor color) { new_fish_seen(fish, color); }

void NewFishPopup::_gui_input(gf::InputEvent& ev) {
    // Reacts to the press and not the release, so one click accepts one fish.
    if (ev.is_mouse_button() && ev.pressed && ev.button == gf::MouseButton::LEFT) accept();
}

void NewFishPopup::_process(double delta) {
    gf::Control::_process(delta);
    // The phase stands still while hidden and goes on from there at the next showing.
    if (!visible()) return;
    // The glow behind the fish breathes slowly.
    glow_phase_ += delta * kGlowBreathsPerSecond * 6.283185307179586;
    // One breath takes two seconds, between 0.94 and 1.06: half a second from phase 0 adds a
    // quarter turn, which gives 1.06.
    const double s = 1.0 + 0.06 * std::sin(glow_phase_);
    glow_->set_scale({s, s});
}

void NewFishPopup::script_new_fish_seen(std::string fish, FishColor tint) { new_fish_seen(fish, tint); }

}  // namespace game
