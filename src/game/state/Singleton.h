#pragma once
// A game-wide object of which the scene holds one (Globals, the tank, the scene root...):
// it is T::instance() from the moment it enters the tree until it leaves it or dies.
#include "state/Seam.h"
#include "engine/scene/Node.h"

namespace game {

template <class T, class Base = gf::Node>
class Singleton : public Base {
public:
    // The one in the tree, or null.
    static T* instance() { return Seam<T>::get(); }

protected:
    Singleton() {
        Seam<T>::offer_while_in_tree(*this, [this]() -> T& { return static_cast<T&>(*this); });
    }
    ~Singleton() override { Seam<T>::withdraw(*this); }
};

}  // namespace game
