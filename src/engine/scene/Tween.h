#pragma once
// Property tweens: steps that run one after another (or together when parallel),
// each moving a value from a start to an end with a transition and easing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Signal.h"

namespace gf {

class Node;

enum class Trans { LINEAR, CUBIC, SINE, QUAD, BACK, ELASTIC };
enum class Ease { IN, OUT, IN_OUT };

// Numbers, arrays of numbers and hex colours blend; anything else switches at the end.
json interpolate_json(const json& a, const json& b, double f);

// A number (1) or an array of up to four numbers written into out; 0 for anything else.
// Blending such values number by number gives what interpolate_json gives.
int json_numbers(const json& j, double out[4]);

// The eased fraction of t in [0, 1].
double apply_easing(double t, Trans trans, Ease ease);

class Tween : public Object {
    GF_CLASS(Tween, Object)
public:
    class Step;

    explicit Tween(Node* owner);
    ~Tween() override;

    // Moves the property (by name, through its setter) from its value when the step starts to `to`.
    // Numbers, [x, y] vectors and colours interpolate.
    Tween& tween_property(Object* target, const std::string& property, const json& to, double duration);
    // Calls `setter` with values from `from` to `to`.
    Tween& tween_method(Object* target, std::function<void(double)> setter, double from, double to, double duration);
    Tween& tween_callback(Object* target, std::function<void()> fn);
    Tween& tween_interval(double seconds);

    // Modifiers of the last added step.
    Tween& from(const json& start);
    Tween& set_trans(Trans t);
    Tween& set_ease(Ease e);
    Tween& set_delay(double seconds);
    // Modifiers of the whole tween.
    Tween& set_parallel(bool on = true) { parallel_ = on; return *this; }
    Tween& set_loops(int loops) { loops_ = loops; return *this; }

    void kill() { running_ = false; killed_ = true; }
    void pause() { paused_ = true; }
    void play() { paused_ = false; }

    Signal<> finished;

    // Advances by delta; false once the tween is over.
    bool step(double delta);

private:
    std::weak_ptr<LifeToken> owner_;
    bool has_owner_ = false;
    std::vector<std::unique_ptr<Step>> steps_;
    // Groups of steps that run together; sequential tweens have one step per group.
    std::vector<std::vector<size_t>> groups_;
    size_t group_ = 0;
    bool parallel_ = false;
    bool running_ = true;
    bool killed_ = false;
    bool paused_ = false;
    int loops_ = 1;
    int loop_done_ = 0;
    void add(std::unique_ptr<Step> s);
};

}  // namespace gf
