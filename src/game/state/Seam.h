#pragma once
// Where the game finds the one object that offers an interface to the others (the save
// handler's tank store, the pack holder's card row, each game-wide singleton): by the
// interface's type, not by a name. Users ask each time and cope with there being none.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Node.h"

namespace game {

template <class I>
class Seam {
public:
    // The object on offer, or null when there is none or it is gone.
    static I* get() {
        auto token = owner_.lock();
        return token && token->object ? impl_ : nullptr;
    }

    // Offers impl, a part of owner, until it is withdrawn, another takes its place or owner dies.
    static void provide(I& impl, const gf::Object& owner) {
        impl_ = &impl;
        owner_ = owner.life_token();
        owner_ptr_ = &owner;
    }
    // Ends owner's offer; an offer another object has made since stays.
    static void withdraw(const gf::Object& owner) {
        if (owner_ptr_ != &owner) return;
        impl_ = nullptr;
        owner_.reset();
        owner_ptr_ = nullptr;
    }

    // Offers what `impl()` returns (an I& that is part of owner) from each time owner
    // enters the scene tree until it leaves it; at once when owner is in the tree already.
    template <class Get>
        requires std::is_invocable_r_v<I&, Get>
    static void offer_while_in_tree(gf::Node& owner, Get impl) {
        const std::string key = std::string("seam ") + typeid(I).name();
        owner.tree_entered.connect(&owner, key, [&owner, impl] { provide(impl(), owner); });
        owner.tree_exiting.connect(&owner, key, [&owner] { withdraw(owner); });
        if (owner.is_inside_tree()) provide(impl(), owner);
    }
    static void offer_while_in_tree(gf::Node& owner, I& impl) {
        offer_while_in_tree(owner, [&impl]() -> I& { return impl; });
    }

private:
    static inline I* impl_ = nullptr;
    static inline std::weak_ptr<gf::LifeToken> owner_;
    static inline const gf::Object* owner_ptr_ = nullptr;
};

}  // namespace game
