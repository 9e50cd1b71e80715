// The save handler and the tank on show, met only through the tank's interface: a stand-in
// tank with plain saveable objects and a stand-in inspector, and no game scene around them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "state/InspectedFish.h"
#include "state/Persistent.h"
#include "state/SaveLoadHandler.h"
#include "state/Seam.h"
#include "state/TankOnShow.h"
#include "engine/platform/Platform.h"
#include "engine/scene/CanvasItem.h"
#include "engine/scene/SceneTree.h"

using game::SaveLoadHandler;

namespace {

// A saveable object whose record names its number.
class Keepsake : public gf::Node2D, public game::Persistent {
public:
    // The group is joined on construction, so a keepsake already belongs to it when keepsake()
    // puts it under the tank.
    explicit Keepsake(int n) : n_(n) { add_to_group("Persistent_Tank_Objects"); }
    std::string prefab_path() const override { return "Fish/Keepsake"; }
    // The ordered JSON type keeps insertion order, so "filename" comes before "n" in the written
    // text. The tests compare whole lines and rely on that order.
    nlohmann::ordered_json save() override {
        return {{"filename", game::prefab_resource_path(prefab_path())}, {"n", n_}};
    }
    const game::SavedFields& saved_fields() const override {
        static const game::SavedFields none;
        return none;
    }

private:
    int n_;
};

class StandInTank : public gf::Node2D, public game::TankOnShow {
public:
    StandInTank() {
        // The offer follows the node's stay in the tree, so freeing this tank is enough to leave
        // the handler without a tank on show.
        game::Seam<game::TankOnShow>::offer_while_in_tree(*this, [this]() -> game::TankOnShow& { return *this; });
    }
    int tank_id() const override { return id; }
    int decoration_capacity() const override { return 3; }
    bool is_sold(const gf::Node& object) const override { return sold.count(&object) != 0; }
    // Fish and decorations share one container, the tank itself, so a keepsake added as a direct
    // child lies in both.
    gf::Node& fish_container() override { return *this; }
    gf::Node& decoration_container() override { return *this; }
    bool holds(const gf::Node& node) const override { return is_ancestor_of(&node); }
    std::unique_ptr<gf::Node> make_fish(const nlohmann::ordered_json&, const std::string&) override { return nullptr; }
    double fish_income() const override { return 0.0; }
    void clear_fish() override {}
    void clear_decorations() override {}
    void reset_to_new(bool) override {}
    game::Fish* add_baby(const game::DrawnFish&) override { return nullptr; }
    std::string fish_path(const game::Fish&) const override { return {}; }

    int id = 3;
    // Compared by address only and not owned; an object counts as sold while its pointer is in
    // here.
    std::set<const gf::Node*> sold;
};

class StandInInspector : public gf::Node, public game::InspectedFish {
public:
    StandInInspector() {
        game::Seam<game::InspectedFish>::offer_while_in_tree(*this, [this]() -> game::InspectedFish& { return *this; });
    }
    void release_inspected_fish() override { ++releases; }
    int releases = 0;
};

class TankOnShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        // Leftovers under the same name are removed first, since a stale save would upset the
        // checks on empty and absent tanks.
        dir = std::filesystem::temp_directory_path() / ("gf_tank_on_show_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Set before the handler exists, so that whatever it reads or writes lands in the
        // temporary directory.
        gf::userdata::set_root_override(dir.string());
        tree = std::make_unique<gf::SceneTree>();
        slh = tree->root()->add_child(std::make_unique<SaveLoadHandler>());
        tank = tree->root()->add_child(std::make_unique<StandInTank>());
        inspector = tree->root()->add_child(std::make_unique<StandInInspector>());
    }
    void TearDown() override {
        // The tree goes while the override still holds, so a write made during its destruction
        // would stay in the temporary directory. The error_code overload below keeps a failed
        // removal from throwing out of the teardown.
        tree.reset();
        gf::userdata::set_root_override("");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // The tank owns the keepsake; the returned pointer is borrowed and lasts only as long as the
    // node.
    Keepsake* keepsake(int n) { return tank->add_child(std::make_unique<Keepsake>(n)); }

    std::filesystem::path dir;
    std::unique_ptr<gf::SceneTree> tree;
    SaveLoadHandler* slh = nullptr;
    StandInTank* tank = nullptr;
    StandInInspector* inspector = nullptr;
};

TEST_F(TankOnShowTest, TheTankOnShowIsWrittenUnderItsIdWithoutWhatIsSold) {
    keepsake(1);
    // Number 2 is a child of the tank like the others, but being in the sold set keeps it out of
    // the lines: 1 and 3 remain, in the order they were added.
    tank->sold.insert(keepsake(2));
    keepsake(3);
    slh->save_tank();
    const std::vector<std::string> want = {R"({"filename":"res://Fish/Keepsake.prefab","n":1})",
                                           R"({"filename":"res://Fish/Keepsake.prefab","n":3})"};
    auto text = gf::userdata::read_file("V7/tank_3_objects.save");
    ASSERT_TRUE(text);
    EXPECT_EQ(SaveLoadHandler::file_str_to_list_str(*text), want);
    // The handler's own copy must agree with the file it has just written.
    EXPECT_EQ(slh->tank_lines(3), want);
    EXPECT_FALSE(slh->other_tank_exists());
    EXPECT_EQ(slh->get_next_extant_tank(), 3) << "no other tank: the one on show";
}

// A move lets the inspector go first; the moved object, one on its way out and a sold one
// cannot move again.
TEST_F(TankOnShowTest, AMoveReleasesTheInspectedFishAndTakesEachObjectOnce) {
    Keepsake* moved = keepsake(7);
    Keepsake* sold = keepsake(8);
    tank->sold.insert(sold);
    slh->swap_fish(moved, 1);
    EXPECT_EQ(inspector->releases, 1);
    EXPECT_EQ(slh->tank_lines(1), std::vector<std::string>{R"({"filename":"res://Fish/Keepsake.prefab","n":7})"});
    // No frame has run since the move, so the object is only marked for removal and the pointer
    // can still be used for the second attempt.
    EXPECT_TRUE(moved->is_being_removed());
    slh->swap_fish(moved, 2);
    slh->swap_fish(sold, 2);
    EXPECT_TRUE(slh->tank_lines(2).empty());
    // The count stays at 1: a refused move does not disturb the inspector.
    EXPECT_EQ(inspector->releases, 1);
    EXPECT_TRUE(slh->other_tank_exists());
    EXPECT_EQ(slh->get_next_extant_tank(), 1);
}

// Without a tank on show every tank is written from its copy: the objects left in the
// scene are not taken for any tank.
TEST_F(TankOnShowTest, WithoutATankOnShowEveryTankIsWrittenFromItsCopy) {
    keepsake(1);
    tank->queue_free();
    // The free is deferred until the tree steps. After this the tank pointer must not be used.
    tree->step(1.0 / 60);
    ASSERT_EQ(game::Seam<game::TankOnShow>::get(), nullptr);
    slh->save_tank();
    for (int id : {0, 3}) {
        auto text = gf::userdata::read_file("V7/" + SaveLoadHandler::tank_file_name(id));
        // Tells a missing file from an empty one: an empty tank must still get its file. Tank 3 is
        // checked because it was the one on show until now.
        ASSERT_TRUE(text) << id;
        EXPECT_EQ(*text, "") << id;
    }
}

}  // namespace
