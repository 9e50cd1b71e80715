#pragma once
// Typed observer lists. A listener is an owner object plus a handler; the same
// pair connects only once, dead owners are skipped and dropped, and an emission tells
// the listeners connected when it began, so handlers may connect, disconnect or free freely.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace gf {

enum ConnectFlags : unsigned { CONNECT_DEFAULT = 0, CONNECT_ONE_SHOT = 1 };

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    // Listeners subscribe to one sender: a copy starts with none, and an assignment
    // leaves the target's own listeners as they are.
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }
    ~Signal() {
        for (EmitScope* e = emissions_; e; e = e->outer) e->sender_gone = true;
    }

    // Connects owner's member function. Returns false when already connected.
    template <class C>
    bool connect(C* owner, void (C::*method)(Args...), unsigned flags = CONNECT_DEFAULT) {
        return add(owner, key_of(method), [owner, method](Args... a) { (owner->*method)(a...); }, flags);
    }
    // Connects a member function that ignores the signal's arguments.
    template <class C>
    bool connect(C* owner, void (C::*method)(), unsigned flags = CONNECT_DEFAULT) requires(sizeof...(Args) > 0) {
        return add(owner, key_of(method), [owner, method](Args...) { (owner->*method)(); }, flags);
    }
    // Connects a callable under a key that names it for is_connected and disconnect.
    // A null owner means the listener never dies.
    bool connect(Object* owner, const std::string& key, Handler fn, unsigned flags = CONNECT_DEFAULT) {
        return add(owner, "k:" + key, std::move(fn), flags);
    }

    template <class C, class M>
    bool is_connected(C* owner, M method) const { return find(owner, key_of(method)) != nullptr; }

    template <class C, class M>
    void disconnect(C* owner, M method) { remove(owner, key_of(method)); }
    void disconnect(Object* owner, const std::string& key) { remove(owner, "k:" + key); }
    void disconnect_all() {
        for (auto& s : slots_) s->dead = true;
        if (emitting_ == 0) slots_.clear();
        else prune_ = true;
    }

    void emit(Args... args) {
        if (slots_.empty()) return;
        // Listeners connected by a handler are told from the next emission on; while emitting,
        // disconnected slots are only marked dead and dropped once the outermost emission ends.
        // A handler may destroy the object that owns this signal: then the rest is not told.
        const size_t n = slots_.size();
        EmitScope scope(this);
        for (size_t i = 0; i < n && i < slots_.size(); ++i) {
            std::shared_ptr<Slot> s = slots_[i];  // the handler may disconnect itself
            if (s->dead) continue;
            if (s->owned && !owner_alive(*s)) { s->dead = true; prune_ = true; continue; }
            if (s->one_shot) { s->dead = true; prune_ = true; }
            s->fn(args...);
            if (scope.sender_gone) return;
        }
    }

    // Live listeners (dead owners are not counted).
    size_t connection_count() const {
        size_t n = 0;
        for (auto& s : slots_) n += (!s->dead && (!s->owned || owner_alive(*s))) ? 1 : 0;
        return n;
    }
    // Listeners held, with those of dead owners not dropped yet.
    size_t slot_count() const { return slots_.size(); }

private:
    struct Slot {
        std::weak_ptr<LifeToken> owner;
        const void* owner_ptr = nullptr;
        bool owned = false;
        std::string key;
        Handler fn;
        bool one_shot = false;
        bool dead = false;
    };

    // Counts an emission under way; the last one to end drops the dead slots (also when a
    // handler throws), unless the signal died meanwhile.
    // Emissions chain their scopes on the stack, so the destructor can tell every one of them.
    struct EmitScope {
        Signal* sig;
        EmitScope* outer;
        bool sender_gone = false;
// The signal holds the innermost scope only while that scope lives (the destructor puts the
// outer one back); GCC cannot see that and warns of a dangling pointer.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        explicit EmitScope(Signal* s) : sig(s), outer(s->emissions_) {
            ++sig->emitting_;
            sig->emissions_ = this;
        }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        ~EmitScope() {
            if (sender_gone) return;
            sig->emissions_ = outer;
            if (--sig->emitting_ == 0 && sig->prune_) {
                sig->prune_ = false;
                std::erase_if(sig->slots_, [](const auto& s) { return s->dead || (s->owned && !owner_alive(*s)); });
                sig->sweep_at_ = std::max(MIN_SWEEP_AT, 2 * sig->slots_.size());
            }
        }
    };

    template <class M>
    static std::string key_of(M method) {
        std::string k = "m:";
        k.append(reinterpret_cast<const char*>(&method), sizeof method);
        return k;
    }
    static bool owner_alive(const Slot& s) {
        auto t = s.owner.lock();
        return t && t->object;
    }
    const Slot* find(const void* owner, const std::string& key) const {
        for (auto& s : slots_)
            if (!s->dead && s->owner_ptr == owner && s->key == key && (!s->owned || owner_alive(*s))) return s.get();
        return nullptr;
    }
    template <class C>
    bool add(C* owner, std::string key, Handler fn, unsigned flags) {
        const void* optr = owner;
        if (find(optr, key)) return false;
        if (slots_.size() >= sweep_at_) drop_dead_owners();
        auto s = std::make_shared<Slot>();
        if (owner) { s->owner = static_cast<const Object*>(owner)->life_token(); s->owned = true; }
        s->owner_ptr = optr;
        s->key = std::move(key);
        s->fn = std::move(fn);
        s->one_shot = (flags & CONNECT_ONE_SHOT) != 0;
        slots_.push_back(std::move(s));
        return true;
    }
    // A signal that is seldom emitted would otherwise keep every listener that ever died.
    // The next sweep waits until the list has doubled, so connecting stays cheap.
    void drop_dead_owners() {
        for (auto& s : slots_)
            if (s->owned && !s->dead && !owner_alive(*s)) s->dead = true;
        if (emitting_ == 0) std::erase_if(slots_, [](const auto& s) { return s->dead; });
        else prune_ = true;
        sweep_at_ = std::max(MIN_SWEEP_AT, 2 * slots_.size());
    }
    void remove(const void* owner, const std::string& key) {
        for (auto& s : slots_)
            if (s->owner_ptr == owner && s->key == key) s->dead = true;
        if (emitting_ == 0) std::erase_if(slots_, [](const auto& s) { return s->dead; });
        else prune_ = true;
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    int emitting_ = 0;    // emissions under way (a handler may emit again)
    bool prune_ = false;  // dead slots to drop when the emissions end
    EmitScope* emissions_ = nullptr;  // the innermost emission under way
    static constexpr size_t MIN_SWEEP_AT = 16;
    size_t sweep_at_ = MIN_SWEEP_AT;  // the list length at which a connect drops dead owners
};

}  // namespace gf
