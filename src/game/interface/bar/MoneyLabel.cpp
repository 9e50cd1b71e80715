#include "interface/bar/MoneyLabel.h"

#include <algorithm>
#include <cmath>

#include "world/MoneyEffect.h"
#include "state/MoneyLedger.h"
#include "state/Helpers.h"
#include "engine/core/Binder.h"
#include "engine/scene/Prefab.h"
#include "engine/audio/SoundPlayer.h"

namespace game {

MoneyLabel::MoneyLabel() {
    set_name("MoneyLabel");
    set_auto_translate(false);  // the text is an amount, not a catalogue key
    small_ = make_child<gf::SoundPlayer>("SmallAudio");
    med_ = make_child<gf::SoundPlayer>("MedAudio");
    large_ = make_child<gf::SoundPlayer>("LargeAudio");
    const struct {
        gf::SoundPlayer* p;
        const char* file;
    } sounds[] = {{small_, SMALL_SOUND}, {med_, MEDIUM_SOUND}, {large_, LARGE_SOUND}};
    for (const auto& s : sounds) {
        s.p->set_stream(s.file);
        s.p->set_bus("Effects");
    }
}

MoneyLabel::~MoneyLabel() = default;

void MoneyLabel::bind(gf::Binder<MoneyLabel>& b) {
    b.prop("display_money", &MoneyLabel::display_money, [](MoneyLabel& l, const gf::json& v) {
        l.set_display_money(MoneyLedger::money_from_json(v));
    });
    b.field("small_order_changes", &MoneyLabel::small_order_changes);
    b.field("alpha", &MoneyLabel::alpha);
}

void MoneyLabel::set_display_money(int64_t cents) {
    cents = std::clamp<int64_t>(cents, 0, MoneyLedger::MAX_MONEY);
    set_text(Helpers::money_to_string(cents, true));
    display_money_ = cents;
}

void MoneyLabel::_enter_tree() {
    gf::Label::_enter_tree();
    if (MoneyLedger* g = MoneyLedger::instance()) g->money_changed.connect(this, &MoneyLabel::_on_money_changed);
}

void MoneyLabel::_ready() {
    gf::Label::_ready();
    // The first text, until the smoothing or a language change writes it.
    if (text().empty()) set_text(Helpers::money_to_string(display_money_, true));
}

void MoneyLabel::smooth_towards(int64_t money, double delta) {
    money = std::clamp<int64_t>(money, 0, MoneyLedger::MAX_MONEY);
    // Both within 0..MAX_MONEY, so the gap neither overflows nor loses cents as a real number.
    const double d = static_cast<double>(money - display_money_);
    double step_change = d * alpha * delta;
    if (std::isnan(step_change)) step_change = 0.0;
    else if (std::isinf(step_change)) step_change = d;  // a rate too large to count: the whole way at once
    small_order_changes += step_change;
    if (!std::isfinite(small_order_changes)) small_order_changes = step_change;
    if (std::abs(small_order_changes) >= 1.0) {
        // Never past the money, however large the rate or the step.
        const double k = std::trunc(small_order_changes);
        const double step = d >= 0 ? std::min(k, d) : std::max(k, d);
        set_display_money(display_money_ + static_cast<int64_t>(step));
        small_order_changes = step == k ? small_order_changes - k : 0.0;
    }
}

void MoneyLabel::_process(double delta) {
    gf::Label::_process(delta);
    if (const MoneyLedger* g = MoneyLedger::instance()) smooth_towards(g->money, delta);
}

void MoneyLabel::_on_money_changed(double value) {
    if (value < 0)
        small_->play(0.43);
    else if (value < 1000)
        small_->play(0.2);
    else if (value < 10000)
        med_->play();
    else
        large_->play();

    auto effect = gf::instantiate_as<MoneyEffect>(MoneyEffect::PREFAB);
    if (!effect) return;
    MoneyEffect* fx = add_child(std::move(effect));
    fx->call_deferred([this, fx, value] {
        // Under the counter's panel, rising towards it as it fades (placed once the bar is laid out).
        fx->set_position({size().x * 0.4, size().y + 90});
        // The amount in the money format of the language on show, also when it changes meanwhile.
        fx->set_text_maker([value] { return (value > 0 ? "+" : "-") + Helpers::money_to_string(std::trunc(value), true); });
    });
}

void MoneyLabel::_on_Settings_Layer_language_changed() { set_text(Helpers::money_to_string(display_money_, true)); }

void MoneyLabel::_locale_changed() {
    gf::Label::_locale_changed();
    _on_Settings_Layer_language_changed();
}

}  // namespace game
