// Finding the one object that offers an interface, and the singletons built on it.
#include <gtest/gtest.h>

#include <memory>

#include "state/Seam.h"
#include "state/Singleton.h"
#include "engine/scene/SceneTree.h"

namespace {

class Greeter {
public:
    virtual ~Greeter() = default;
    virtual int greet() = 0;
};

class GreeterNode : public gf::Node, public Greeter {
public:
    int greet() override { return 7; }
};

// Needs no members: the base takes the class itself as its parameter, which gives each such class
// an instance of its own.
class Only : public game::Singleton<Only> {};

TEST(Seam, AnOfferEndsWithItsOwnerAndOnlyItsOwnerWithdrawsIt) {
    using S = game::Seam<Greeter>;
    auto a = std::make_unique<GreeterNode>();
    auto b = std::make_unique<GreeterNode>();
    // The first argument is the owner, whose life bounds the offer, and the second is the
    // interface handed out. Here one object is both.
    S::provide(*a, *a);
    ASSERT_EQ(S::get(), a.get());
    S::withdraw(*b);  // not b's offer
    EXPECT_EQ(S::get(), a.get());
    // A later offer replaces the standing one; the first owner need not withdraw beforehand.
    S::provide(*b, *b);
    S::withdraw(*a);  // a's offer was taken over already
    EXPECT_EQ(S::get(), b.get());
    // The seam has to notice the owner's death by itself, or get() would return a dangling
    // pointer.
    b.reset();  // gone without withdrawing
    EXPECT_EQ(S::get(), nullptr);
}

TEST(Seam, AnOfferWhileInTheTreeFollowsEntryAndExit) {
    gf::SceneTree tree;
    auto made = std::make_unique<GreeterNode>();
    // Registered while the node is still outside the tree, so nothing is on offer until add_child.
    game::Seam<Greeter>::offer_while_in_tree(*made, *made);
    EXPECT_EQ(game::Seam<Greeter>::get(), nullptr);
    GreeterNode* g = tree.root()->add_child(std::move(made));
    ASSERT_NE(game::Seam<Greeter>::get(), nullptr);
    EXPECT_EQ(game::Seam<Greeter>::get()->greet(), 7);
    // Holding the returned node keeps it alive, so the null below comes from leaving the tree and
    // not from destruction.
    std::unique_ptr<gf::Node> out = tree.root()->remove_child(g);
    EXPECT_EQ(game::Seam<Greeter>::get(), nullptr);
    tree.root()->add_child(std::move(out));
    EXPECT_EQ(game::Seam<Greeter>::get(), g);
}

TEST(Singleton, IsTheInstanceFromEnteringTheTreeUntilLeavingOrDying) {
    auto tree = std::make_unique<gf::SceneTree>();
    auto made = std::make_unique<Only>();
    Only* only = made.get();
    EXPECT_EQ(Only::instance(), nullptr);
    tree->root()->add_child(std::move(made));
    EXPECT_EQ(Only::instance(), only);
    auto out = tree->root()->remove_child(only);
    EXPECT_EQ(Only::instance(), nullptr);
    tree->root()->add_child(std::move(out));
    EXPECT_EQ(Only::instance(), only);
    // This time the node dies along with its tree, without being removed first.
    tree.reset();
    EXPECT_EQ(Only::instance(), nullptr);
}

}  // namespace
