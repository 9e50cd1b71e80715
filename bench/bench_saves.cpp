// Saving and loading a full game: six tanks of 100 fish each, tank 0 on show.
#include <benchmark/benchmark.h>

#include "BenchScene.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

#include "app/GameScene.h"
#include "world/Fish.h"
#include "world/Tank.h"
#include "state/Globals.h"
#include "state/SaveLoadHandler.h"
#include "engine/audio/AudioServer.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/scene/Area2D.h"
#include "engine/scene/SceneTree.h"

namespace {

namespace fs = std::filesystem;

// The game scene on a data folder of its own, with six saved tanks of 100 fish.
struct FullGame {
    FullGame() {
        tree = bench::start_aquarium_scene();
        auto* globals = game::Globals::instance();
        for (int i = 0; i < 100; ++i) {
            game::Fish* f = globals->add_fish_from_game(i % 2 ? "Neon Tetra" : "Goldfish", game::FishColor::COMMON,
                                                          game::Rarity::COMMON, game::PackSet::FRESHWATER_FRIENDS, -1);
            if (i % 3) f->set_xp(10'000'000);
        }
        tree->step(1.0 / 60);
        slh = game::SaveLoadHandler::instance();
        slh->save_tank();
        const std::string name = game::SaveLoadHandler::tank_file_name(0);
        auto text = gf::userdata::read_file(std::string("V7/") + name);
        for (int id = 1; id < 6; ++id)
            gf::userdata::write_file("V7/" + game::SaveLoadHandler::tank_file_name(id), text.value_or(""));
        slh->load_all_tanks_into_memory();
        slh->save_game();
    }
    ~FullGame() {
        bench::end_aquarium_scene(tree);
    }
    bench::DataFolder data{"saves"};  // first in, last out: the game is gone before its folder
    const fs::path& dir = data.dir();
    std::unique_ptr<gf::SceneTree> tree;
    game::SaveLoadHandler* slh = nullptr;
};

void BM_SaveGame(benchmark::State& state) {
    FullGame game;
    for (auto _ : state) game.slh->save_game();
    state.counters["fish"] = 600;
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

// After fish were moved into every tank: the copies of all six tanks are written.
void BM_SaveGameEveryTank(benchmark::State& state) {
    FullGame game;
    for (auto _ : state) {
        state.PauseTiming();
        for (int id = 1; id < 6; ++id) fs::remove(game.dir / "V7" / game::SaveLoadHandler::tank_file_name(id));
        state.ResumeTiming();
        game.slh->save_game();
    }
    state.counters["fish"] = 600;
}
BENCHMARK(BM_SaveGameEveryTank)->Unit(benchmark::kMillisecond);

// What flushing one tank file to this disk costs: written and closed (0), also synced (1),
// then the folder synced too (2).
void BM_TankFileWrite(benchmark::State& state) {
    FullGame game;
    auto text = gf::userdata::read_file("V7/" + game::SaveLoadHandler::tank_file_name(0)).value_or("");
    const fs::path file = game.dir / "V7" / "bench.tmp";
    for (auto _ : state) {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fflush(f);
        if (state.range(0) >= 1) ::fsync(fileno(f));
        std::fclose(f);
        if (state.range(0) >= 2) {
            int d = ::open((game.dir / "V7").c_str(), O_RDONLY | O_DIRECTORY);
            ::fsync(d);
            ::close(d);
        }
    }
    state.counters["bytes"] = double(text.size());
}
BENCHMARK(BM_TankFileWrite)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
    FullGame game;
    for (auto _ : state) {
        game.slh->load_game();
        // The fish replaced by the load leave at the end of the frame.
        game.tree->flush_end_of_frame();
    }
    state.counters["fish"] = double(game::Tank::instance()->num_tank_fishes());
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

}  // namespace
