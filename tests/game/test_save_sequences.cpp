// Every short sequence of a player's actions, each ended by a normal quit, a kill at a random
// moment or a kill inside a save: the next start shows a game the player had at a save point,
// and after a normal quit exactly the game they left. A kill is the data folder as it was at
// that moment (every write ends in a rename, so a copy then is what a killed process leaves).
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "state/MoneyLedger.h"
#include "app/Main.h"
#include "interface/bar/TankSelector.h"
#include "interface/inspector/FishHighlight.h"
#include "interface/shop/PackShopElem.h"
#include "interface/shop/Shop.h"
#include "interface/shop/UpgradeElem.h"
#include "state/SaveLoadHandler.h"
#include "engine/core/Log.h"
#include "engine/platform/WriteSteps.h"
#include "engine/ui/Button.h"
#include "test_save_fixture.h"

namespace fs = std::filesystem;
using game::Money;
using game::SaveLoadHandler;

namespace {

enum class Action { BUY_PACK, ADD_FISH, SELL, MOVE, BUY_TANK, CHANGE_TANK };
constexpr std::array<Action, 6> kActions = {Action::BUY_PACK, Action::ADD_FISH, Action::SELL,
                                            Action::MOVE,     Action::BUY_TANK, Action::CHANGE_TANK};
constexpr const char* kActionNames[] = {"buy pack", "add fish", "sell", "move", "buy tank", "change tank"};
enum class Ending { QUIT, KILL_ANY_MOMENT, KILL_IN_SAVE };
constexpr const char* kEndingNames[] = {"normal quit", "kill at a random moment", "kill inside a save"};

// What the player would call their game: the money, the fish of every tank (-1: not bought)
// and the collection.
struct GameState {
    Money money = 0;
    std::array<int, SaveLoadHandler::NUM_TANKS> fish{};
    std::string collection;
    bool operator==(const GameState&) const = default;
};
std::string describe(const GameState& s) {
    std::ostringstream o;
    o << "$" << s.money << " fish";
    for (int n : s.fish) o << " " << n;
    o << " seen " << s.collection;
    return o.str();
}

// The data folder's files and their contents.
using Folder = std::map<std::string, std::string>;

class SaveSequenceTest : public save_test::DataFolderTest {
protected:
    bool with_gui() const override { return true; }
    void SetUp() override {
        DataFolderTest::SetUp();
        old_sink_ = gf::set_log_sink([](const std::string&) {});  // thousands of starts and saves
    }
    void TearDown() override {
        gf::userdata::set_write_step_observer({});
        gf::set_log_sink(old_sink_);
        DataFolderTest::TearDown();
    }
    gf::LogSink old_sink_;

    Folder snapshot() const {
        Folder f;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file()) {
                std::ifstream in(e.path(), std::ios::binary);
                f[fs::relative(e.path(), dir).string()] = std::string{std::istreambuf_iterator<char>(in), {}};
            }
        return f;
    }
    void restore(const Folder& f) const {
        fs::remove_all(dir / "V7");
        for (const auto& [rel, text] : f) {
            fs::create_directories((dir / rel).parent_path());
            std::ofstream(dir / rel, std::ios::binary) << text;
        }
    }
    // A start of the game on what the folder holds, no time later (so no offline income).
    void start() {
        tree.reset();
        tree = std::make_unique<gf::SceneTree>();
        gf::install_gui(*tree);
        game::build_game_scene(*tree);
        globals = game::Globals::instance();
        tank = game::Tank::instance();
        stats = game::PlayerStats::instance();
        step();
    }
    GameState state() const {
        GameState s;
        s.money = globals->ledger().money;
        auto* slh = SaveLoadHandler::instance();
        for (int id = 0; id < SaveLoadHandler::NUM_TANKS; ++id) {
            if (id == tank->tank_id()) {
                // A fish sold is gone for the player at once, though it swims off for a while.
                int n = 0;
                for (gf::Node* f : tree->nodes_in_group("Persistent_Tank_Objects"))
                    if (auto* fish = dynamic_cast<game::Fish*>(f); fish && !fish->sold() && !f->is_being_removed()) ++n;
                s.fish[size_t(id)] = n;
                continue;
            }
            if (!slh->tank_exists(id)) { s.fish[size_t(id)] = -1; continue; }
            int n = 0;
            for (const std::string& l : slh->tank_lines(id)) n += l.find("\"res://Fish/") != std::string::npos;
            s.fish[size_t(id)] = n;
        }
        for (const auto& [name, seen] : stats->fish_seen)
            if (seen) s.collection += name + ";";
        return s;
    }

    game::Fish* fish_on_show() const {
        for (gf::Node* n : tree->nodes_in_group("Persistent_Tank_Objects"))
            if (auto* f = dynamic_cast<game::Fish*>(n); f && !f->sold() && !n->is_being_removed() && !f->locked()) return f;
        return nullptr;
    }
    game::UpgradeElem* tank_item(int id) const {
        auto* tab = game::Main::instance()->get_node("Menus_Layer/Shop/Panel/Tabs/Upgrades");
        return tab ? tab->get_node_as<game::UpgradeElem>(id == 0 ? "Upgrade_Elem" : "Upgrade_Elem" + std::to_string(id + 1))
                   : nullptr;
    }

    // The action as the player does it, through the buttons where the game has them.
    void act(Action a, int& species) {
        static const char* kSpecies[] = {"Neon Tetra", "Goldfish", "Betta", "Koi", "Platy"};
        auto* main = game::Main::instance();
        auto* slh = SaveLoadHandler::instance();
        switch (a) {
        case Action::BUY_PACK: {
            auto* shop = dynamic_cast<game::Shop*>(tree->find_first("Shop"));
            shop->pack_items().front()->buy_button()->click();
            break;
        }
        case Action::ADD_FISH: {
            // A card of the pack: its fish is seen as it is dealt and goes into the tank when taken.
            const std::string name = kSpecies[species++ % 5];
            stats->new_fish_seen(name);
            globals->add_fish_from_game(name, game::FishColor::COMMON, game::Rarity::COMMON, game::PackSet::FRESHWATER_FRIENDS);
            break;
        }
        case Action::SELL:
            if (game::Fish* f = fish_on_show()) f->sell();
            break;
        case Action::MOVE: {
            game::Fish* f = fish_on_show();
            int to = -1;
            for (int id = 0; id < SaveLoadHandler::NUM_TANKS && to < 0; ++id)
                if (id != tank->tank_id() && slh->tank_exists(id) && !slh->is_tank_full(id)) to = id;
            if (!f || to < 0) break;
            game::FishHighlight* h = main->fish_highlight();
            h->set_fish(f);
            h->switch_tank_button()->click();
            h->selector()->button(to)->click();
            break;
        }
        case Action::BUY_TANK:
            // The next freshwater tank for sale; buying it switches to it.
            if (game::UpgradeElem* e = tank_item(2); e && e->progress_level() == game::UpgradeElem::PR_UNOWNED)
                e->buy_button()->click();
            break;
        case Action::CHANGE_TANK: {
            int next = slh->get_next_extant_tank();
            if (next == tank->tank_id()) break;
            main->tank_swap_button()->click();
            main->tank_swap_selector()->button(next)->click();
            break;
        }
        }
        step(2);
    }
};

// One run of a sequence: the states at its save points and the folder at every moment a kill
// could land on.
struct Moment {
    Folder folder;
    int saves_done;      // save points reached before it
    bool inside_a_save;  // a write of the next save point had begun
};

TEST_F(SaveSequenceTest, EveryShortSequenceEndsInAGameOfASavePoint) {
    // The starting game: 3 fish in tank 0, 2 in tank 1, money for anything.
    for (int i = 0; i < 3; ++i) add("Neon Tetra");
    globals->ledger().set_money(Money(100'000'000), false);
    step();
    {
        SaveLoadHandler::instance()->save_game();
        std::ofstream(dir / "V7" / SaveLoadHandler::tank_file_name(1))
            << R"({"filename":"res://Objects/Tank.prefab","parent":"/root/Main","path":"/root/Main/Tank","pebbles":"Ocean Floor","water_type":0,"max_num_fishes":60})"
            << "\n";
    }
    const Folder base0 = snapshot();
    restore(base0);
    start();
    for (int i = 0; i < 2; ++i) SaveLoadHandler::instance()->swap_fish(add("Goldfish"), 1);
    step();
    SaveLoadHandler::instance()->save_game();
    const Folder base = snapshot();

    // Every sequence of length 1 to 4; CI runs a seeded sample of them, GF_SAVE_SEQUENCES=all runs all.
    std::vector<std::vector<Action>> sequences;
    for (int len = 1; len <= 4; ++len) {
        int count = 1;
        for (int i = 0; i < len; ++i) count *= 6;
        for (int code = 0; code < count; ++code) {
            std::vector<Action> seq;
            for (int i = 0, c = code; i < len; ++i, c /= 6) seq.push_back(kActions[size_t(c % 6)]);
            sequences.push_back(seq);
        }
    }
    ASSERT_EQ(sequences.size(), 1554u);
    const char* all = std::getenv("GF_SAVE_SEQUENCES");
    const bool run_all = all && std::string(all) == "all";
    constexpr size_t kSample = 400;
    gf::rng().seed(2127);
    if (!run_all) {
        // Every sequence of up to three actions (258), and a sample of those of four.
        std::vector<std::vector<Action>> picked(sequences.begin(), sequences.begin() + 258);
        std::vector<std::vector<Action>> longer(sequences.begin() + 258, sequences.end());
        while (picked.size() < kSample) {
            size_t i = size_t(gf::rng().below(int(longer.size())));
            picked.push_back(longer[i]);
            longer.erase(longer.begin() + long(i));
        }
        sequences = std::move(picked);
    }

    int failures = 0, checked = 0;
    std::array<int, 3> by_ending{};
    for (const auto& seq : sequences) {
        std::string name;
        for (Action a : seq) name += std::string(kActionNames[int(a)]) + ", ";
        restore(base);
        start();
        std::vector<GameState> saves = {state()};  // the start is the first save point
        std::vector<Moment> moments = {{snapshot(), 1, false}};
        int writes = 0;
        gf::userdata::set_write_step_observer([&] {
            ++writes;
            moments.push_back({snapshot(), int(saves.size()), true});
        });
        int species = 0;
        for (Action a : seq) {
            const int before = writes;
            act(a, species);
            if (writes > before) saves.push_back(state());  // this action saved the game
            moments.push_back({snapshot(), int(saves.size()), false});
        }
        const GameState left = state();
        tree->close_requested.emit();
        saves.push_back(left);
        gf::userdata::set_write_step_observer({});
        const Folder after_quit = snapshot();

        std::vector<size_t> in_save;
        for (size_t i = 0; i < moments.size(); ++i)
            if (moments[i].inside_a_save) in_save.push_back(i);
        for (Ending ending : {Ending::QUIT, Ending::KILL_ANY_MOMENT, Ending::KILL_IN_SAVE}) {
            std::vector<GameState> allowed;
            if (ending == Ending::QUIT) {
                restore(after_quit);
                allowed = {left};
            } else {
                const Moment& m = ending == Ending::KILL_IN_SAVE
                                      ? moments[in_save[size_t(gf::rng().below(int(in_save.size())))]]
                                      : moments[size_t(gf::rng().below(int(moments.size())))];
                restore(m.folder);
                // The last save point reached, or the one being written when the kill came.
                allowed = {saves[size_t(m.saves_done - 1)]};
                if (m.inside_a_save) allowed.push_back(saves[size_t(m.saves_done)]);
            }
            start();
            const GameState got = state();
            ++checked;
            if (std::find(allowed.begin(), allowed.end(), got) == allowed.end()) {
                ++failures;
                ++by_ending[size_t(ending)];
                if (failures <= 20) {
                    std::string want;
                    for (const GameState& s : allowed) want += "\n    " + describe(s);
                    ADD_FAILURE() << name << kEndingNames[int(ending)] << ": the start shows\n    " << describe(got)
                                  << "\n  not one of" << want;
                }
            }
        }
    }
    EXPECT_EQ(failures, 0) << "of " << checked << " starts after " << sequences.size() << " sequences: "
                           << by_ending[0] << " after a normal quit, " << by_ending[1] << " after a kill at a random moment, "
                           << by_ending[2] << " after a kill inside a save";
}

}  // namespace
