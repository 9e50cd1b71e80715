/*
 * Plays keyframed animations on the properties of nodes, and moves through named states that each
 * can play one. add_animation stores an animation and flattens its key values to numbers where it
 * can; play resolves the tracks to nodes, and _process then advances the position, writes values
 * through apply and runs timed callbacks through fire_calls. run_ goes up with every play and
 * stop, so code that has just run a callback can tell that the player was changed under it. The
 * state machine listens for animation_finished to enter the next state on its planned path, or
 * else the state's own follow-up.
 */
#include "engine/scene/AnimationPlayer.h"


#include <algorithm>
#include <deque>
#include <set>

#include "engine/core/Binder.h"
#include "engine/core/Log.h"

namespace gf {

Animation& Animation::track(const std::string& node_path, const std::string& property,
                            std::vector<std::pair<double, json>> keys, Trans t, Ease e) {
    Track tr;
    tr.node_path = node_path;
    tr.property = property;
    for (auto& [time, v] : keys) tr.keys.push_back({time, v, t, e});
    // apply searches the keys in order of time. Keys at the same time keep the order given, which
    // makes a jump: the value runs up to the first and goes on from the second.
    std::stable_sort(tr.keys.begin(), tr.keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    tracks.push_back(std::move(tr));
    return *this;
}

Animation& Animation::discrete_track(const std::string& node_path, const std::string& property,
                                     std::vector<std::pair<double, json>> keys) {
    track(node_path, property, std::move(keys));
    // track() has just appended this track, so it is the last one.
    tracks.back().discrete = true;
    return *this;
}

Animation& Animation::call(double time, std::function<void()> fn) {
    calls.push_back({time, std::move(fn)});
    // fire_calls runs them in list order, so calls at the same time run in the order they were
    // added.
    std::stable_sort(calls.begin(), calls.end(), [](const CallKey& a, const CallKey& b) { return a.time < b.time; });
    return *this;
}

void AnimationPlayer::bind(Binder<AnimationPlayer>& b) {
    b.getter("current_animation", &AnimationPlayer::current_animation);
    b.getter("is_playing", &AnimationPlayer::is_playing);
    b.getter("current_animation_position", &AnimationPlayer::current_animation_position);
    b.method("play", &AnimationPlayer::play);
    b.method("stop", &AnimationPlayer::stop);
    b.method("seek", &AnimationPlayer::seek);
}

void AnimationPlayer::add_animation(const std::string& name, Animation anim) {
    for (auto& tr : anim.tracks) {
        tr.width = 0;
        tr.numbers.clear();
        // Numbers, lists of numbers, or colours written as hex; a track that mixes hex colours
        // with anything else blends as JSON values.
        size_t hex_keys = 0;
        // -1 until the first key is read; 0 once a key is no number or differs in count from those
        // before it.
        int width = -1;
        double v[4];
        for (const auto& k : tr.keys) {
            int w = 0;
            Color c;
            if (k.value.is_string() && Color::parse_hex(k.value.get_ref<const std::string&>(), c)) {
                v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
                w = 4;
                ++hex_keys;
            } else {
                w = json_numbers(k.value, v);
            }
            if (w == 0 || (width >= 0 && w != width)) { width = 0; break; }
            width = w;
            tr.numbers.insert(tr.numbers.end(), v, v + w);
        }
        tr.hex_colours = hex_keys > 0 && hex_keys == tr.keys.size();
        // Equal widths do not rule out a mix: a hex colour and a list of four numbers both count
        // 4.
        if (hex_keys > 0 && !tr.hex_colours) width = 0;
        // From here numbers holds width values per key, with those of key k starting at k * width.
        // A width of 0 sends apply to the JSON values.
        if (width > 0) tr.width = width;
        else tr.numbers.clear();
    }
    Animation& slot = anims_[name];
    slot = std::move(anim);
    if (name == current_) {
        current_anim_ = &slot;
        // The slot keeps its address when an animation is replaced, so apply could not notice the
        // change by comparing pointers, while bound_ still points at the old tracks. Null forces a
        // new binding.
        bound_anim_ = nullptr;
    }
}

void AnimationPlayer::bind_tracks(const Animation& a) {
    bound_.clear();
    Node* base = root_node();
    for (auto& tr : a.tracks) {
        Node* target = tr.node_path.empty() || tr.node_path == "." ? base : base->get_node(tr.node_path);
        const ClassInfo::Property* p = target ? target->class_info().find_property(tr.property) : nullptr;
        // Nodes are looked up once per binding and held weakly, so one that is freed meanwhile is
        // skipped. A property without a setter is stored as null, and apply then sets it by name.
        bound_.push_back({&tr, Weak<Node>(target), p && p->set ? p : nullptr});
    }
    bound_anim_ = &a;
}

const Animation* AnimationPlayer::animation(const std::string& name) const {
    auto it = anims_.find(name);
    return it == anims_.end() ? nullptr : &it->second;
}

double AnimationPlayer::current_animation_length() const {
    const Animation* a = current_anim_;
    return a ? a->length : 0.0;
}

// The override comes first, then the parent, then the player itself, so the result is never null.
Node* AnimationPlayer::root_node() const {
    if (Node* r = root_override_.get()) return r;
    return parent() ? parent() : const_cast<AnimationPlayer*>(this);
}

void AnimationPlayer::play(const std::string& name, double speed) {
    auto* a = animation(name);
    // An unknown name changes nothing: what was playing goes on.
    if (!a) {
        log_line("No animation " + name + " on " + path());
        return;
    }
    current_ = name;
    current_anim_ = a;
    speed_ = speed;
    pos_ = speed >= 0 ? 0.0 : a->length;
    bind_tracks(*a);
    set_playing(true);
    // Raised before any handler runs, so a _process or fire_calls further up the stack sees that
    // its run is over.
    ++run_;
    animation_started.emit(name);
    apply(pos_);
    // Runs the calls at time 0. fire_calls leaves out its lower bound, hence the start just below
    // 0; the next frame starts from 0 and does not run them again.
    if (speed >= 0) fire_calls(-1e-9, 0.0);
}

// The animation stays selected, so seek still works afterwards. With reset only the position goes
// back; the nodes keep the values last written.
void AnimationPlayer::stop(bool reset) {
    set_playing(false);
    ++run_;
    if (reset) pos_ = 0;
}

void AnimationPlayer::seek(double time, bool update) {
    const Animation* a = current_anim_;
    if (!a) return;
    // Calls that are jumped over do not run, as the next frame counts from the new position.
    pos_ = std::clamp(time, 0.0, a->length);
    if (update) apply(pos_);
}

void AnimationPlayer::apply(double t) {
    const Animation* a = current_anim_;
    if (!a) return;
    if (bound_anim_ != a) bind_tracks(*a);
    for (auto& b : bound_) {
        const Animation::Track& tr = *b.track;
        if (tr.keys.empty()) continue;
        Node* target = b.target.get();
        if (!target) continue;
        // Either one key's value or a blend of two neighbours.
        size_t key = 0, k0 = 0, k1 = 0;
        bool blend = false;
        // Times outside the keys hold the first or last value. This also keeps the search below
        // within the list, as a later key is sure to exist.
        if (t <= tr.keys.front().time) key = 0;
        else if (t >= tr.keys.back().time) key = tr.keys.size() - 1;
        else {
            size_t i = 1;
            while (i < tr.keys.size() && tr.keys[i].time < t) ++i;
            // Holds a value until the next key's time is reached: with keys at 0, 1 and 2, a time
            // of 0.5 gives the first and 1 the second.
            if (tr.discrete) key = tr.keys[i].time <= t ? i : i - 1;
            else { k0 = i - 1; k1 = i; blend = true; }
        }
        double f = 0;
        if (blend) {
            const auto& a0 = tr.keys[k0];
            const auto& a1 = tr.keys[k1];
            double span = a1.time - a0.time;
            // The earlier key's easing shapes the stretch up to the next one. Between keys at 1
            // and 3, a time of 1.5 is 0.25 before easing.
            f = apply_easing(span > 0 ? (t - a0.time) / span : 1.0, a0.trans, a0.ease);
        }
        // Writes plain numbers without building JSON values. If set_numbers answers false, the
        // value is set as JSON further down.
        if (tr.width > 0 && b.property && b.property->set_numbers) {
            const int w = tr.width;
            double v[4];
            if (blend) {
                const double* x = &tr.numbers[k0 * w];
                const double* y = &tr.numbers[k1 * w];
                if (tr.hex_colours) {
                    // As Color::lerp and its hex form would give.
                    for (int j = 0; j < w; ++j) {
                        const float a = float(x[j]), c = a + (float(y[j]) - a) * float(f);
                        // Rounds to the 256 steps of a hex colour: 0.5 becomes 128 / 255, about
                        // 0.502.
                        v[j] = float(uint8_t(std::clamp(c, 0.f, 1.f) * 255.f + 0.5f)) / 255.f;
                    }
                } else {
                    for (int j = 0; j < w; ++j) v[j] = x[j] + (y[j] - x[j]) * f;
                }
            } else {
                for (int j = 0; j < w; ++j) v[j] = tr.numbers[key * w + j];
            }
            if (b.property->set_numbers(*target, v, w)) continue;
        }
        if (blend) target->set(tr.property, interpolate_json(tr.keys[k0].value, tr.keys[k1].value, f));
        else target->set(tr.property, tr.keys[key].value);
    }
}

void AnimationPlayer::fire_calls(double from, double to) {
    const Animation* a = current_anim_;
    if (!a) return;
    // A call that plays, stops or restarts this player ends the run (run_ changes); one that
    // replaces the animation's calls ends it too.
    const uint64_t run = run_;
    const size_t count = a->calls.size();
    for (size_t i = 0; i < count; ++i) {
        const auto& c = a->calls[i];
        // Lower bound out, upper bound in: with frames from 0.1 to 0.2 and from 0.2 to 0.3, a call
        // at 0.2 runs once, in the first.
        if (!(c.time > from && c.time <= to)) continue;
        const std::function<void()> fn = c.fn;  // a copy: the call may replace the animation
        fn();
        if (run_ != run || a->calls.size() != count) break;
    }
}

void AnimationPlayer::_process(double delta) {
    Node::_process(delta);
    if (!playing_) return;
    const Animation* a = current_anim_;
    if (!a) { set_playing(false); return; }
    double step = delta * speed_ * speed_scale_;
    double old = pos_;
    pos_ += step;
    const uint64_t run = run_;
    if (step >= 0) {
        if (pos_ >= a->length) {
            if (a->loop && a->length > 0) {
                // The step is split at the end: with length 2, going from 1.9 by 0.3 runs the
                // calls up to 2, wraps to 0.2 and runs those from 0 to 0.2.
                fire_calls(old, a->length);
                if (run_ != run) return;  // a call played, stopped or restarted
                pos_ = std::fmod(pos_, a->length);
                fire_calls(-1e-9, pos_);
                if (run_ != run) return;  // a call played, stopped or restarted
                apply(pos_);
                return;
            }
            pos_ = a->length;
            // A copy, because a handler of the signal may play something else and so change
            // current_ while the name is still in use.
            const std::string anim = current_;
            apply(pos_);
            fire_calls(old, pos_);
            if (run_ != run) return;  // a call played, stopped or restarted
            // Cleared before the signal, so that a handler which starts the next animation is not
            // switched off again here.
            set_playing(false);
            animation_finished.emit(anim);
            return;
        }
        // Values are written before the calls run, so a callback finds the nodes as they are at
        // this time.
        apply(pos_);
        fire_calls(old, pos_);
    } else {
        if (pos_ <= 0) {
            // fmod keeps the sign: with length 2, a position of -0.3 becomes 1.7. Playing
            // backwards runs no timed calls.
            if (a->loop) { pos_ = a->length + std::fmod(pos_, a->length); apply(pos_); return; }
            pos_ = 0;
            const std::string anim = current_;
            apply(pos_);
            set_playing(false);
            animation_finished.emit(anim);
            return;
        }
        apply(pos_);
    }
}

void AnimationStateMachine::bind(Binder<AnimationStateMachine>& b) {
    b.getter("current_state", &AnimationStateMachine::current_state);
    b.method("travel", &AnimationStateMachine::travel);
    b.method("start", &AnimationStateMachine::start);
}

void AnimationStateMachine::set_player(AnimationPlayer* p) {
    // Without this the old player's finished animations would still move this machine on.
    if (auto* old = player_.get()) old->animation_finished.disconnect(this, &AnimationStateMachine::_on_animation_finished);
    player_.reset(p);
    if (p) p->animation_finished.connect(this, &AnimationStateMachine::_on_animation_finished);
}

void AnimationStateMachine::add_state(const std::string& state, const std::string& animation, const std::string& next) {
    states_[state] = {animation, next};
}

void AnimationStateMachine::add_transition(const std::string& from, const std::string& to) { transitions_.emplace(from, to); }

void AnimationStateMachine::enter(const std::string& state) {
    auto it = states_.find(state);
    if (it == states_.end()) {
        log_line("No animation state " + state);
        return;
    }
    // Set before the signal and play(), so handlers see the new state. path_ is left to the
    // callers.
    current_ = state;
    state_changed.emit(state);
    if (auto* p = player_.get(); p && !it->second.animation.empty()) p->play(it->second.animation);
}

void AnimationStateMachine::start(const std::string& state) {
    // Drops a route still under way, so it does not carry on from the new state.
    path_.clear();
    enter(state);
}

void AnimationStateMachine::travel(const std::string& state) {
    if (!states_.count(state)) {
        log_line("No animation state " + state);
        return;
    }
    path_.clear();
    // Enters directly when there is no state to leave or no transitions exist at all. Travelling
    // to the current state plays its animation again.
    if (current_.empty() || transitions_.empty() || state == current_) {
        enter(state);
        return;
    }
    // Shortest chain of transitions from the current state.
    std::map<std::string, std::string> prev;
    // Searches breadth first, so the first way found to a state has the fewest steps. seen keeps
    // loops among the transitions from running forever, and prev remembers where each state was
    // reached from.
    std::deque<std::string> q{current_};
    std::set<std::string> seen{current_};
    bool found = false;
    while (!q.empty() && !found) {
        std::string s = q.front();
        q.pop_front();
        auto [b, e] = transitions_.equal_range(s);
        for (auto it = b; it != e; ++it) {
            if (seen.insert(it->second).second) {
                prev[it->second] = s;
                if (it->second == state) { found = true; break; }
                q.push_back(it->second);
            }
        }
    }
    if (!found) {
        // Without a route the state is still entered, straight away.
        enter(state);
        return;
    }
    std::vector<std::string> chain;
    // Walks back from the target. With A to B to C and A current, the chain is C, B and turns into
    // B, C: B is entered now and C waits in path_. It is never empty, as the target differs from
    // the current state.
    for (std::string s = state; s != current_; s = prev[s]) chain.push_back(s);
    std::reverse(chain.begin(), chain.end());
    path_.assign(chain.begin() + 1, chain.end());
    enter(chain.front());
}

void AnimationStateMachine::_on_animation_finished(const std::string& anim) {
    auto it = states_.find(current_);
    // Ignores animations other than the state's own, which may have been played on the same player
    // directly.
    if (it == states_.end() || it->second.animation != anim) return;
    // A planned route goes before the state's own follow-up, and each finished animation takes one
    // step of it.
    if (!path_.empty()) {
        std::string nxt = path_.front();
        path_.erase(path_.begin());
        enter(nxt);
    } else if (!it->second.next.empty()) {
        enter(it->second.next);
    }
}

}  // namespace gf
