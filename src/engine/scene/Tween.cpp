/*
 * Animates properties and calls functions over time. The tween_ calls append steps, sorted into
 * groups: the steps of one group run side by side, and the groups run one after another. step()
 * advances the current group by the frame time, and each Step turns its own elapsed time into an
 * eased fraction that it applies to its target. Targets and the owner are held through weak life
 * tokens, so either may die while the tween runs.
 */
#include "engine/scene/Tween.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/ClassInfo.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace gf {

// Only the ease-in curve is written out per transition; the other eases mirror it. For QUAD at t =
// 0.25, IN gives 0.0625, OUT gives 1 - 0.75 * 0.75 = 0.4375 and IN_OUT gives 0.5 * 0.5 / 2 =
// 0.125. BACK and ELASTIC leave the range 0 to 1 on the way.
double apply_easing(double t, Trans trans, Ease ease) {
    t = std::clamp(t, 0.0, 1.0);
    auto in = [trans](double x) -> double {
        switch (trans) {
            case Trans::LINEAR: return x;
            case Trans::QUAD: return x * x;
            case Trans::CUBIC: return x * x * x;
            case Trans::SINE: return 1 - std::cos(x * PI / 2);
            case Trans::BACK: { const double c = 1.70158; return (c + 1) * x * x * x - c * x * x; }
            case Trans::ELASTIC:
                if (x == 0 || x == 1) return x;
                return -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * (2 * PI / 3));
        }
        return x;
    };
    if (trans == Trans::LINEAR) return t;
    switch (ease) {
        case Ease::IN: return in(t);
        case Ease::OUT: return 1 - in(1 - t);
        case Ease::IN_OUT: return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
    return t;
}

// Arrays of equal length are blended element by element, and any two strings are taken as hex
// colours. Other pairs can't be blended: they stay at a and switch to b once f reaches 1.
json interpolate_json(const json& a, const json& b, double f) {
    if (a.is_number() && b.is_number()) return a.get<double>() + (b.get<double>() - a.get<double>()) * f;
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        json out = json::array();
        for (size_t i = 0; i < a.size(); ++i) out.push_back(interpolate_json(a[i], b[i], f));
        return out;
    }
    if (a.is_string() && b.is_string()) {  // colours as hex
        Color ca = Color::from_hex(a.get<std::string>()), cb = Color::from_hex(b.get<std::string>());
        return json(ca.lerp(cb, static_cast<float>(f)));
    }
    return f < 1 ? a : b;
}

// Returns how many numbers were written, or 0 when j is not a number or an array of one to four
// numbers. On 0, out may already be partly filled, so callers go by the count.
int json_numbers(const json& j, double out[4]) {
    if (j.is_number()) {
        out[0] = j.get<double>();
        return 1;
    }
    if (!j.is_array() || j.empty() || j.size() > 4) return 0;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return 0;
        out[i] = j[i].get<double>();
    }
    return static_cast<int>(j.size());
}

// One entry of a tween. `kind` decides which fields count: property, from and to for PROPERTY,
// method with mfrom and mto for METHOD, callback for CALLBACK. t includes the delay and, like
// started and done, is cleared by reset() for the next loop.
class Tween::Step {
public:
    enum class Kind { PROPERTY, METHOD, CALLBACK, INTERVAL } kind = Kind::INTERVAL;
    std::weak_ptr<LifeToken> target;
    bool has_target = false;
    std::string property;
    json from, to;
    bool has_from = false;
    std::function<void(double)> method;
    double mfrom = 0, mto = 0;
    std::function<void()> callback;
    double duration = 0, delay = 0, t = 0;
    // Start and end values that are plain numbers are kept as such (from_w, to_w of them), not as
    // JSON; a property step between numbers writes them straight through the property's setter.
    const ClassInfo::Property* prop = nullptr;
    int from_w = 0, to_w = 0, width = 0;
    double nfrom[4] = {}, nto[4] = {};
    Trans trans = Trans::LINEAR;
    Ease ease = Ease::IN_OUT;
    bool started = false;
    bool done = false;

    Object* target_obj() const {
        auto tok = target.lock();
        return tok ? tok->object : nullptr;
    }
    void reset() { t = 0; started = false; done = false; }
    static json numbers_json(const double* v, int w) {
        if (w == 1) return v[0];
        json out = json::array();
        for (int i = 0; i < w; ++i) out.push_back(v[i]);
        return out;
    }
    // Finds the property and the start value; false when the property is not there.
    bool start_property() {
        Object* obj = target_obj();
        prop = obj->class_info().find_property(property);
        width = 0;
        if (!has_from) {
            // Without from(), the start value is read when the step starts, not when it was added,
            // so it picks up where earlier steps left the property. Each loop reads it afresh.
            if (prop && prop->get_numbers && to_w > 0) {
                from_w = prop->get_numbers(*obj, nfrom);
                if (from_w == 0) from = obj->get(property).value_or(json());
            } else if (auto v = obj->get(property)) {
                from = *v;
                from_w = 0;
            } else {
                log_line("tween: no property " + property);
                return false;
            }
        }
        // The direct number path needs both ends to have the same count of numbers; otherwise
        // width stays 0 and advance() blends JSON.
        if (prop && prop->set && prop->set_numbers && from_w > 0 && from_w == to_w) width = from_w;
        return true;
    }
    // Returns true when the step is done.
    bool advance(double dt) {
        // A dead target ends the step, so the rest of its group and the later groups still go on.
        if (has_target && !target_obj()) return true;
        t += dt;
        if (t < delay) return false;
        double local = t - delay;
        if (!started) {
            started = true;
            if (kind == Kind::PROPERTY && !start_property()) return true;
            if (kind == Kind::CALLBACK) { callback(); return true; }
        }
        // A duration of 0 goes straight to the end value. With delay 0.5 and duration 2, t = 1.5
        // gives local 1 and f = 0.5.
        double f = duration > 0 ? std::min(1.0, local / duration) : 1.0;
        double e = apply_easing(f, trans, ease);
        if (kind == Kind::PROPERTY) {
            double v[4];
            for (int i = 0; i < width; ++i) v[i] = nfrom[i] + (nto[i] - nfrom[i]) * e;
            // A setter that refuses the numbers falls back to the JSON path for this frame.
            if (width == 0 || !prop->set_numbers(*target_obj(), v, width)) {
                const json a = from_w ? numbers_json(nfrom, from_w) : from;
                const json b = to_w ? numbers_json(nto, to_w) : to;
                target_obj()->set(property, interpolate_json(a, b, e));
            }
        }
        else if (kind == Kind::METHOD) method(mfrom + (mto - mfrom) * e);
        // Tests f and not e, since an eased value can pass 1 before the time is up.
        return f >= 1.0;
    }
};

Tween::Tween(Node* owner) {
    if (owner) { owner_ = owner->life_token(); has_owner_ = true; }
}
Tween::~Tween() = default;

// Groups hold indices into steps_. A parallel step joins the last group; the very first step
// always opens one.
void Tween::add(std::unique_ptr<Step> s) {
    size_t idx = steps_.size();
    steps_.push_back(std::move(s));
    if (parallel_ && !groups_.empty()) groups_.back().push_back(idx);
    else groups_.push_back({idx});
}

Tween& Tween::tween_property(Object* target, const std::string& property, const json& to, double duration) {
    auto s = std::make_unique<Step>();
    s->kind = Step::Kind::PROPERTY;
    s->target = target->life_token();
    s->has_target = true;
    s->property = property;
    s->to_w = json_numbers(to, s->nto);
    if (s->to_w == 0) s->to = to;
    s->duration = duration;
    add(std::move(s));
    return *this;
}

Tween& Tween::tween_method(Object* target, std::function<void(double)> setter, double from, double to, double duration) {
    auto s = std::make_unique<Step>();
    s->kind = Step::Kind::METHOD;
    if (target) { s->target = target->life_token(); s->has_target = true; }
    s->method = std::move(setter);
    s->mfrom = from;
    s->mto = to;
    s->duration = duration;
    add(std::move(s));
    return *this;
}

Tween& Tween::tween_callback(Object* target, std::function<void()> fn) {
    auto s = std::make_unique<Step>();
    s->kind = Step::Kind::CALLBACK;
    if (target) { s->target = target->life_token(); s->has_target = true; }
    s->callback = std::move(fn);
    add(std::move(s));
    return *this;
}

Tween& Tween::tween_interval(double seconds) {
    auto s = std::make_unique<Step>();
    s->kind = Step::Kind::INTERVAL;
    s->duration = seconds;
    add(std::move(s));
    return *this;
}

Tween& Tween::from(const json& start) {
    // This and the setters below change the step added last, so they must follow it in the chain;
    // with no step yet they do nothing.
    if (!steps_.empty()) {
        Step& s = *steps_.back();
        s.has_from = true;
        s.from_w = json_numbers(start, s.nfrom);
        s.from = s.from_w ? json() : start;
    }
    return *this;
}
Tween& Tween::set_trans(Trans t) {
    if (!steps_.empty()) steps_.back()->trans = t;
    return *this;
}
Tween& Tween::set_ease(Ease e) {
    if (!steps_.empty()) steps_.back()->ease = e;
    return *this;
}
Tween& Tween::set_delay(double seconds) {
    if (!steps_.empty()) steps_.back()->delay = seconds;
    return *this;
}

// Returns true as long as the tween wants further calls, which includes a paused one.
bool Tween::step(double delta) {
    if (killed_ || !running_) return false;
    if (has_owner_) {
        auto tok = owner_.lock();
        if (!tok || !tok->object) { killed_ = true; return false; }
    }
    if (paused_) return true;
    double dt = delta;
    while (group_ < groups_.size()) {
        bool all_done = true;
        // A step that ended waits for the rest of its group without touching its property again.
        for (size_t i : groups_[group_]) {
            Step& s = *steps_[i];
            if (s.done) continue;
            if (s.advance(dt)) s.done = true;
            else all_done = false;
        }
        // Checked after the group because code run by a step may have killed the tween.
        if (killed_) return false;
        if (!all_done) return true;
        // The next group is advanced at once, so a callback without delay at its head runs in this
        // same frame.
        ++group_;
        dt = 0;  // the next group starts in this frame without the time used already
    }
    ++loop_done_;
    // loops_ of 0 repeats without end; 3 plays the steps three times. Returning here leaves the
    // next round to the next call, so an endless tween of zero-length steps can't hang the frame.
    if (loops_ == 0 || loop_done_ < loops_) {
        group_ = 0;
        for (auto& s : steps_) s->reset();
        return true;
    }
    running_ = false;
    finished.emit();
    return false;
}

}  // namespace gf
