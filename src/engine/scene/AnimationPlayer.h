#pragma once
// Named animations of keyframed property tracks and call keys, played on the
// nodes around the player.
#include <functional>
#include <map>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/ClassInfo.h"
#include "engine/scene/Node.h"
#include "engine/scene/Tween.h"

namespace gf {

struct Animation {
    struct Key {
        double time = 0;
        json value;
        Trans trans = Trans::LINEAR;
        Ease ease = Ease::IN_OUT;
    };
    struct Track {
        std::string node_path;   // relative to the player's root node (its parent by default)
        std::string property;
        std::vector<Key> keys;   // sorted by time
        bool discrete = false;   // jump from key to key
        // The keys as plain numbers, `width` per key, when every key is a number or an array of
        // the same few numbers (filled by AnimationPlayer::add_animation); width 0 otherwise.
        int width = 0;
        std::vector<double> numbers;
        // The keys were colours written as hex: blends are rounded to 8 bits a channel, as the
        // hex form of a blend would be.
        bool hex_colours = false;
    };
    struct CallKey {
        double time = 0;
        std::function<void()> fn;
    };
    double length = 1.0;
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<CallKey> calls;

    // Builders.
    Animation& track(const std::string& node_path, const std::string& property,
                     std::vector<std::pair<double, json>> keys, Trans t = Trans::LINEAR, Ease e = Ease::IN_OUT);
    Animation& discrete_track(const std::string& node_path, const std::string& property,
                              std::vector<std::pair<double, json>> keys);
    Animation& call(double time, std::function<void()> fn);
};

class AnimationPlayer : public Node {
    GF_CLASS(AnimationPlayer, Node)
public:
    AnimationPlayer() { set_process_idle(true); }
    static void bind(Binder<AnimationPlayer>& b);

    void add_animation(const std::string& name, Animation anim);
    bool has_animation(const std::string& name) const { return anims_.count(name) != 0; }
    const Animation* animation(const std::string& name) const;

    // Plays from the start (speed may be negative to play backwards from the end).
    void play(const std::string& name, double speed = 1.0);
    // Stops; the values stay where they are. With reset, the position goes back to 0.
    void stop(bool reset = true);
    // Moves the position; with update, the tracks take their values at once.
    void seek(double time, bool update = true);
    bool is_playing() const { return playing_; }
    const std::string& current_animation() const { static const std::string none; return playing_ ? current_ : none; }
    const std::string& assigned_animation() const { return current_; }
    double current_animation_position() const { return pos_; }
    double current_animation_length() const;
    void set_speed_scale(double s) { speed_scale_ = s; }
    // The node track paths start from (default: the player's parent).
    void set_root_node(Node* n) { root_override_ = n; bound_anim_ = nullptr; }

    Signal<const std::string&> animation_finished;
    Signal<const std::string&> animation_started;

    void _process(double delta) final;

private:
    void set_playing(bool on) {
        playing_ = on;
        set_process_idle(!on);
    }
    void apply(double t);
    void fire_calls(double from, double to);
    Node* root_node() const;
    // Finds the node and property of every track of the current animation (done when it starts).
    void bind_tracks(const Animation& a);

    struct BoundTrack {
        const Animation::Track* track;
        Weak<Node> target;
        const ClassInfo::Property* property;  // null when the node has no such writable property
    };
    std::vector<BoundTrack> bound_;
    const Animation* bound_anim_ = nullptr;  // the animation bound_ was made for

    std::map<std::string, Animation> anims_;
    std::string current_;
    const Animation* current_anim_ = nullptr;  // anims_'s entry for current_, if any (entries never go)
    double pos_ = 0;
    double speed_ = 1;
    double speed_scale_ = 1;
    bool playing_ = false;
    // Counts play and stop calls, so a call key that restarts or stops the run is noticed.
    uint64_t run_ = 0;
    Weak<Node> root_override_;
};

// Named states, each playing an animation, with `start` and `travel` between them.
// When a state's animation ends and the state has a next state, the machine moves on.
class AnimationStateMachine : public Node {
    GF_CLASS(AnimationStateMachine, Node)
public:
    AnimationStateMachine() = default;
    static void bind(Binder<AnimationStateMachine>& b);

    void set_player(AnimationPlayer* p);
    void add_state(const std::string& state, const std::string& animation, const std::string& next_state = "");
    // Allowed moves; without any, travel goes straight to the target.
    void add_transition(const std::string& from, const std::string& to);
    void start(const std::string& state);
    // Goes to `state`, through the shortest chain of transitions when there are any.
    void travel(const std::string& state);
    const std::string& current_state() const { return current_; }

    Signal<const std::string&> state_changed;

private:
    void enter(const std::string& state);
    void _on_animation_finished(const std::string& anim);
    struct State { std::string animation, next; };
    std::map<std::string, State> states_;
    std::multimap<std::string, std::string> transitions_;
    std::vector<std::string> path_;
    std::string current_;
    Weak<AnimationPlayer> player_;
};

}  // namespace gf
