// The floor for the game's drawing cost: the least a game of this kind can do per frame with
// SDL2's renderer. It opens a window, draws a 1920 x 1080 background and N rotated,
// colour-modulated 256 x 256 sprites (shown at 128 x 128) on the 1920 x 1080 logical canvas,
// paced to 60 frames a second, for T seconds.
//
// usage: gf_floor [N=100] [T=10] [STATS_FILE]
// With a STATS_FILE it writes the same lines as the game does with $GLIMMERFIN_FRAME_STATS:
//   "first <unix seconds>"                        when the first frame was shown
//   "stat <unix seconds> <frames> <cpu seconds>"  about once a second
// and prints a summary on stdout at the end.
#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double unix_now() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// An opaque vertical gradient, as a tank background would be.
SDL_Texture* make_background(SDL_Renderer* r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x) {
            Uint8 b = Uint8(60 + y * 160 / 1080), g = Uint8(40 + x * 60 / 1920);
            px[y * (s->pitch / 4) + x] = 0xff000000u | (Uint32(b) << 16) | (Uint32(g) << 8) | 20u;
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    return t;
}

// A fish-like blob with a soft edge and clear corners.
SDL_Texture* make_sprite(SDL_Renderer* r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            double dx = (x - 128) / 120.0, dy = (y - 128) / 60.0;
            double d = std::sqrt(dx * dx + dy * dy);
            int a = d < 0.95 ? 255 : d < 1.0 ? int((1.0 - d) / 0.05 * 255) : 0;
            px[y * (s->pitch / 4) + x] = (Uint32(a) << 24) | 0x3090e0u;
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const int n = argc > 1 ? std::atoi(argv[1]) : 100;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    FILE* stats = argc > 3 ? std::fopen(argv[3], "w") : nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gf_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1600, 900,
                                     SDL_WINDOW_RESIZABLE);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!r) {
        std::fprintf(stderr, "gf_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RenderSetLogicalSize(r, 1920, 1080);
    SDL_Texture* bg = make_background(r);
    SDL_Texture* fish = make_sprite(r);
    SDL_SetTextureBlendMode(bg, SDL_BLENDMODE_NONE);  // opaque: nothing under it needs blending

    const double cpu0 = cpu_seconds();
    const auto t0 = std::chrono::steady_clock::now();
    double last_stat = 0;
    long frames = 0;
    for (;;) {
        double el = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (el >= seconds) break;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_RenderCopy(r, bg, nullptr, nullptr);
        for (int i = 0; i < n; ++i) {
            SDL_Rect d{(i * 173) % 1700, 100 + (i * 97) % 800, 128, 128};
            SDL_SetTextureColorMod(fish, Uint8(200 + i % 55), 255, 255);
            double angle = double((frames + i) % 20 - 10);
            SDL_RenderCopyEx(r, fish, nullptr, &d, angle, nullptr, (i & 1) ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        SDL_RenderPresent(r);
        ++frames;
        if (stats) {
            if (frames == 1) std::fprintf(stats, "first %.6f\n", unix_now());
            if (el - last_stat >= 1.0 || frames == 1) {
                std::fprintf(stats, "stat %.6f %ld %.6f\n", unix_now(), frames, cpu_seconds());
                std::fflush(stats);
                last_stat = el;
            }
        }
        // 60 frames a second, whether or not the driver waits for the display.
        double next = double(frames) / 60.0;
        double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (next > now) SDL_Delay(Uint32((next - now) * 1000));
    }
    const double el = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = cpu_seconds() - cpu0;
    std::printf("floor sprites=%d wall=%.2fs frames=%ld fps=%.1f cpu_ms_per_frame=%.2f cores=%.3f\n", n, el, frames,
                frames / el, 1000.0 * cpu / std::max(1L, frames), cpu / el);
    if (stats) std::fclose(stats);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
