/*
 * Shows a short floating text, such as an amount gained or lost, that rises, fades and then frees
 * its own node. The text comes either as a plain string or from a function that is called again
 * when the language changes. Entering the tree starts the motion and the countdown to removal, so
 * whoever creates the effect need not clean it up, but must not hold on to its pointer.
 */
#include "world/MoneyEffect.h"

#include "engine/core/Binder.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Tween.h"
#include "engine/text/Translation.h"
#include "engine/ui/Label.h"

namespace game {
namespace {
constexpr double kBoxWidth = 420, kBoxHeight = 64;
const gf::Color kGainColor{0.62f, 1.0f, 0.55f, 1};
const gf::Color kLossColor{1.0f, 0.50f, 0.45f, 1};
const gf::Color kAmountOutline{0.03f, 0.12f, 0.18f, 1};
}  // namespace

MoneyEffect::MoneyEffect() {
    set_name("MoneyEffect");
    // The rise and the pop in scale act on this inner node, so the effect's own position stays
    // where it was put.
    relative_ = make_child<gf::Node2D>("Relative_Position");
    label_ = relative_->make_child<gf::Label>("Label");
    label_->set_auto_translate(false);  // amounts, not catalogue keys
    label_->set_mouse_filter(gf::MouseFilter::IGNORE);
    label_->set_horizontal_alignment(gf::HAlign::CENTER);
    label_->set_vertical_alignment(gf::VAlign::CENTER);
    // Half the box to the left and up, (-210, -32), centres the text on the node's origin.
    label_->set_position({-kBoxWidth / 2, -kBoxHeight / 2});
    label_->set_size({kBoxWidth, kBoxHeight});
    label_->set_custom_minimum_size({kBoxWidth, kBoxHeight});
    label_->set_font_size(38);
    label_->set_bold(true);
    label_->set_outline(6, kAmountOutline);
    label_->set_shadow(true);
    set_z_index(20);
}

void MoneyEffect::bind(gf::Binder<MoneyEffect>& b) { b.prop("text", &MoneyEffect::text, &MoneyEffect::set_text); }

void MoneyEffect::register_prefab() {
    gf::register_prefab(PREFAB, [] { return std::make_unique<MoneyEffect>(); });
}

void MoneyEffect::set_text(const std::string& t) {
    label_->set_text(t);
    // Only a leading minus gives the loss colour; "+50", a text without a sign and an empty one
    // take the gain colour.
    label_->set_font_color(!t.empty() && t[0] == '-' ? kLossColor : kGainColor);
    text_ = t;
}

void MoneyEffect::set_text_maker(std::function<std::string()> make) {
    // An empty function clears the text. A maker stays in force after a plain set_text, and the
    // next language change writes its text again.
    make_text_ = std::move(make);
    set_text(make_text_ ? make_text_() : std::string());
}

std::string MoneyEffect::xp_text(int64_t xp) {
    std::string t = gf::tr("+{n}xp");
    const size_t at = t.find("{n}");
    // Puts the number in place of the three characters "{n}", so 25 gives "+25xp" untranslated. A
    // translation without the placeholder is returned as it is.
    return at == std::string::npos ? t : t.replace(at, 3, std::to_string(xp));
}

void MoneyEffect::_locale_changed() {
    gf::Node2D::_locale_changed();
    if (make_text_) set_text(make_text_());
}

void MoneyEffect::_ready() {
    gf::Node2D::_ready();
    gf::SceneTree* tree = this->tree();
    // Without a tree there are no tweens, and the effect then does not remove itself.
    if (!tree) return;
    // Rise quickly and slow down; fade over the last part; then go.
    gf::Vec2 start = relative_->position();
    gf::Tween* motion = tree->create_tween(this);
    motion->set_parallel(true);
    motion->tween_property(relative_, "position", gf::Vec2{start.x, start.y - RISE}, LIFETIME)
        .set_trans(gf::Trans::CUBIC)
        .set_ease(gf::Ease::OUT);
    motion->tween_property(relative_, "scale", gf::Vec2{1.0, 1.0}, 0.18)
        .from(gf::Vec2{0.6, 0.6})
        .set_trans(gf::Trans::BACK)
        .set_ease(gf::Ease::OUT);
    // Waits 55 percent of the lifetime and fades over the other 45, so the text is fully clear
    // just as the node goes.
    motion->tween_property(this, "modulate_a", 0.0, LIFETIME * 0.45).set_delay(LIFETIME * 0.55);
    // A tween of its own, because its steps must follow one another: in the parallel one the
    // callback would not wait for the interval.
    gf::Tween* life = tree->create_tween(this);
    life->tween_interval(LIFETIME);
    life->tween_callback(this, [this] { queue_free(); });
}

}  // namespace game
