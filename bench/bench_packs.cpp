// Opening one pack: the stack rolls and the draw of its four cards, with an empty collection
// and with every species owned in every tint (gold climbs, rainbow searches, painted colours);
// and a stack of packs in the game scene opening one, with its burst made and gone.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameScene.h"
#include "app/GameServices.h"
#include "app/Main.h"
#include "interface/packs/CardReceiver.h"
#include "interface/packs/Pack.h"
#include "interface/packs/PackHolder.h"
#include "rules/PackDraw.h"
#include "interface/packs/PackOpenParticles.h"
#include "state/FishCosts.h"
#include "state/GameRandom.h"
#include "state/PackOdds.h"
#include "state/Globals.h"
#include "state/PlayerStats.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/audio/AudioServer.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Gui.h"

namespace {

void BM_OpenPack(benchmark::State& state) {
    const bool everything_owned = state.range(0) != 0;
    gf::set_res_root(GF_TEST_RES_DIR);
    gf::rng().pin_seed(11);
    auto tree = std::make_unique<gf::SceneTree>();
    auto* costs = tree->root()->add_child(std::make_unique<game::FishCosts>());
    auto* globals = tree->root()->add_child(std::make_unique<game::Globals>());
    auto* stats = tree->root()->add_child(std::make_unique<game::PlayerStats>());
    if (everything_owned)
        for (const auto& name : costs->fish_in_file_order())
            for (int tint = game::FishColor::COMMON; tint <= game::FishColor::VOID; ++tint)
                stats->unlock_fish_and_check_novelty(name, game::FishColor(tint));
    game::PackOdds& odds = globals->odds();
    game::PackDraw stack(game::PackSet::TROPICAL, odds, costs->catalogue(), *stats, game::GameRandom::shared());
    for (auto _ : state) {
        stack.roll_stack();
        benchmark::DoNotOptimize(stack.open());
    }
    state.SetItemsProcessed(state.iterations() * stack.fish_per_pack());
    tree.reset();
    gf::rng().pin_seed(std::nullopt);
}
BENCHMARK(BM_OpenPack)->Arg(0)->Arg(1)->ArgName("everything_owned")->Unit(benchmark::kNanosecond);

// Keeps the cards as a row would, without making card nodes.
struct CountingReceiver : game::CardReceiver {
    int64_t dealt = 0;
    void deal_card(const game::PackDraw::Card& card) override { dealt += static_cast<int64_t>(card.fish.size() > 0); }
};

void BM_OpenPackStack(benchmark::State& state) {
    gf::set_res_root(GF_TEST_RES_DIR);
    gf::rng().pin_seed(12);
    gf::AudioServer::get().init(false);
    game::register_game_scenes();
    auto tree = std::make_unique<gf::SceneTree>();
    gf::install_gui(*tree);
    game::build_game_scene(*tree);
    CountingReceiver row;
    auto made = gf::instantiate_as<game::Pack>(game::Pack::prefab_path(game::PackSet::TROPICAL));
    made->set_card_receiver(&row);
    made->set_pack_services(game::GameServices::get().packs());
    gf::Node* main = game::Main::instance();
    game::Pack* stack = main->add_child(std::move(made));
    for (int i = 0; i < 60; ++i) tree->step(1.0 / 60.0);
    for (auto _ : state) {
        // Two packs, so the opening brings the next one to the top and the stack stays.
        stack->set_num_packs(2);
        stack->open();
        for (size_t i = main->child_count(); i-- > 0;)
            if (dynamic_cast<game::PackOpenParticles*>(main->child(i))) main->remove_child(main->child(i));
    }
    state.SetItemsProcessed(state.iterations());
    benchmark::DoNotOptimize(row.dealt);
    tree.reset();
    gf::rng().pin_seed(std::nullopt);
}
BENCHMARK(BM_OpenPackStack)->Unit(benchmark::kMicrosecond);

// A press-free opening in the game as a player sees it: four real fish cards made, dressed
// with their pictures and effects and added to the holder's row, plus the burst; then one
// frame of the game, so the cards enter, lay out and start to play.
void BM_OpenPackIntoHolder(benchmark::State& state) {
    gf::set_res_root(GF_TEST_RES_DIR);
    gf::rng().pin_seed(13);
    gf::AudioServer::get().init(false);
    game::register_game_scenes();
    auto tree = std::make_unique<gf::SceneTree>();
    gf::install_gui(*tree);
    game::build_game_scene(*tree);
    auto* holder = dynamic_cast<game::PackHolder*>(tree->find_first("Pack_Holder"));
    for (int i = 0; i < 30; ++i) tree->step(1.0 / 60.0);
    game::PackStack* stack = holder->add_pack(game::PackSet::FRESHWATER_FRIENDS);
    auto* pack = dynamic_cast<game::Pack*>(stack);
    for (int i = 0; i < 60; ++i) tree->step(1.0 / 60.0);
    for (auto _ : state) {
        stack->set_num_packs(2);
        pack->open();
        tree->step(1.0 / 60.0);
        state.PauseTiming();
        holder->clear_fish_cards();
        for (int i = 0; i < 2; ++i) tree->step(1.0 / 60.0);
        stack = holder->add_pack(game::PackSet::FRESHWATER_FRIENDS);
        pack = dynamic_cast<game::Pack*>(stack);
        for (int i = 0; i < 30; ++i) tree->step(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    tree.reset();
    gf::rng().pin_seed(std::nullopt);
}
BENCHMARK(BM_OpenPackIntoHolder)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
