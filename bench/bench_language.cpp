// A change of language in the game scene as it starts: the walk that tells every node and
// what the screens rewrite (shop items, collection stickers, menus), alone and with the frame
// that lays the new texts out; and a frame without any change, which the walk costs nothing.
#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/Translation.h"
#include "engine/ui/Translate.h"

namespace {

using bench::kFrame;

void start(gf::SceneTree& tree) {
    gf::set_translator([](const std::string& k) { return gf::TranslationServer::get().tr(k); });
    bench::start_game_scene(tree);
}

void finish() {
    gf::TranslationServer::get().set_locale("en");
    gf::set_translator({});
}

// Arg 0: the change alone; 1: the change and the next frame.
void BM_LanguageChange(benchmark::State& state) {
    bench::DataFolder data("language");
    gf::SceneTree tree;
    start(tree);
    const char* locales[] = {"de_DE", "en"};
    size_t i = 0;
    for (auto _ : state) {
        if (!gf::TranslationServer::get().set_locale(locales[i++ % 2])) state.SkipWithError("locale refused");
        if (state.range(0)) tree.step(kFrame);
    }
    finish();
}
BENCHMARK(BM_LanguageChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutLanguageChange(benchmark::State& state) {
    bench::DataFolder data("language_frame");
    gf::SceneTree tree;
    start(tree);
    for (auto _ : state) tree.step(kFrame);
    finish();
}
BENCHMARK(BM_FrameWithoutLanguageChange)->Unit(benchmark::kMicrosecond);

}  // namespace
