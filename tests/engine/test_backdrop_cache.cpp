// Tints folded into the colours under them and round lights kept with the background in a cached
// texture: the frame must look as if every tint and light were drawn as a pass of its own, the
// cache must follow every change of what it shows, and the clear is left out only under a
// picture that really covers the canvas.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/CanvasRenderer.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/render/Texture.h"
#include "engine/scene/Light2D.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/ScreenTint.h"
#include "engine/scene/Sprite2D.h"

using namespace gf;

namespace {

// A 1920 x 1080 picture in memory drawn by SDL's software renderer, with one context kept
// from frame to frame (as a window keeps it).
struct Canvas {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<SdlRenderContext> rc = std::make_unique<SdlRenderContext>(r);
    CanvasRenderer canvas;
    explicit Canvas(bool folding) { canvas.set_folding(folding); }
    ~Canvas() {
        rc.reset();
        Texture::forget_renderer(r);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
    }
    void draw(SceneTree& tree) {
        canvas.prepare(tree);
        rc->begin_frame(0, {0, 0, 0, 1});
        canvas.draw_prepared(*rc);
        rc->end_frame();
    }
    uint32_t at(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
    }
};

// The largest difference of a colour channel between two pictures (every third pixel).
int gap(const Canvas& a, const Canvas& b) {
    int g = 0;
    for (int y = 0; y < 1080; y += 3)
        for (int x = 0; x < 1920; x += 3) {
            const uint32_t p = a.at(x, y), q = b.at(x, y);
            for (int s = 0; s < 24; s += 8) g = std::max(g, std::abs(int((p >> s) & 255) - int((q >> s) & 255)));
        }
    return g;
}

std::shared_ptr<Texture> gradient_picture(const std::string& name, uint8_t blue) {
    std::vector<uint8_t> px(size_t(1920) * 1080 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        const size_t p = i / 4, x = p % 1920, y = p / 1920;
        px[i] = uint8_t(40 + x * 120 / 1920);
        px[i + 1] = uint8_t(30 + y * 150 / 1080);
        px[i + 2] = blue;
        px[i + 3] = 255;
    }
    return Texture::from_rgba(1920, 1080, px, name);
}

// A round blob with a soft edge, as a fish is.
std::shared_ptr<Texture> blob_picture() {
    std::vector<uint8_t> px(size_t(64) * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double d = std::hypot(x - 31.5, y - 31.5) / 30;
            uint8_t* p = &px[size_t(y * 64 + x) * 4];
            p[0] = 230, p[1] = uint8_t(90 + x * 2), p[2] = 40;
            p[3] = uint8_t(d < 0.8 ? 255 : d < 1 ? (1 - d) / 0.2 * 255 : 0);
        }
    return Texture::from_rgba(64, 64, px, "blob");
}

std::vector<float> lamp_falloff() {
    std::vector<float> steps;
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0;
        steps.push_back(float(std::exp(-t * t * 4.0) * (1 - t * t)));
    }
    return steps;
}

// A night tank: a background over the whole canvas, pictures over it (one see-through, one
// turned and large, one opaque), a darkness tint and a lamp over most of the canvas.
struct Tank {
    SceneTree tree;
    Sprite2D* background;
    Sprite2D* fish;
    ScreenTint* darkness;
    Light2D* lamp;
    Tank() {
        tree.root()->make_child<Node2D>("DrawsNothing")->set_z_index(-20);  // an item before the background
        background = tree.root()->make_child<Sprite2D>("Background");
        background->set_texture_object(gradient_picture("bg", 90));
        background->set_centered(false);
        background->set_z_index(-10);
        auto blob = blob_picture();
        fish = tree.root()->make_child<Sprite2D>("Fish");
        fish->set_texture_object(blob);
        fish->set_position({700, 400});
        fish->set_scale({2, 1.5});
        auto* faint = tree.root()->make_child<Sprite2D>("Faint");
        faint->set_texture_object(blob);
        faint->set_position({1200, 700});
        faint->set_modulate({1, 1, 1, 0.45f});
        auto* big = tree.root()->make_child<Sprite2D>("Big");
        big->set_texture_object(blob);
        big->set_position({400, 850});
        big->set_rotation(0.4);
        big->set_scale({5, 4});
        auto* block = tree.root()->make_child<Sprite2D>("Block");
        block->set_texture_object(Texture::from_rgba(4, 4, std::vector<uint8_t>(64, 200), "block"));
        block->set_position({1500, 300});
        block->set_scale({30, 20});
        darkness = tree.root()->make_child<ScreenTint>("Darkness");
        darkness->set_color({0.35f, 0.4f, 0.7f, 1});
        lamp = tree.root()->make_child<Light2D>("Lamp");
        lamp->set_radial_falloff(lamp_falloff(), 256);
        lamp->set_position({960, 60});
        lamp->set_texture_scale(4.6);
        lamp->set_modulate({1, 1, 1, 0.16f});
    }
};

}  // namespace

TEST(BackdropCache, TheFoldedFrameLooksLikeEveryTintAndLightDrawnAsAPass) {
    // The software renderer gives a picture the light at its middle throughout: the large block
    // where the light falls off fastest is a few levels off at its corners (a GPU renderer follows
    // the light across every picture).
    struct Case {
        const char* what;
        std::function<void(Tank&)> set_up;
        int tolerance;
    };
    const Case cases[] = {
        {"night with the lamp", [](Tank&) {}, 4},
        {"a coloured lamp at energy 2.5", [](Tank& t) { t.lamp->set_color({1, 0.6f, 0.8f, 1}); t.lamp->set_energy(2.5); }, 9},
        {"the lamp off", [](Tank& t) { t.lamp->set_enabled(false); }, 2},
        {"day: no tint", [](Tank& t) { t.darkness->set_color({1, 1, 1, 1}); }, 4},
        {"a half-strength tint", [](Tank& t) { t.darkness->set_modulate({1, 1, 1, 0.5f}); }, 4},
        {"a light from a picture", [](Tank& t) { t.lamp->set_radial_falloff({}, 0); t.lamp->set_texture_scale(2); }, 2},
        {"no background", [](Tank& t) { t.background->set_visible(false); }, 2},
    };
    for (const Case& c : cases) {
        Tank tank;
        c.set_up(tank);
        Canvas passes(false), folded(true);
        for (int frame = 0; frame < 3; ++frame) {  // the cache's first frame and the frames it is reused
            passes.draw(tank.tree);
            folded.draw(tank.tree);
            EXPECT_LE(gap(passes, folded), c.tolerance) << c.what << ", frame " << frame;
        }
    }
}

TEST(BackdropCache, IsDrawnAnewWhenWhatItShowsChangesAndOnlyThen) {
    struct Case {
        const char* what;
        std::function<void(Tank&)> change;
        int new_bakes;  // once the change has kept still for a frame
    };
    const Case cases[] = {
        {"nothing", [](Tank&) {}, 0},
        {"a fish moves", [](Tank& t) { t.fish->set_position({720, 410}); }, 0},
        {"the lamp's colour", [](Tank& t) { t.lamp->set_color({1, 0.8f, 0.5f, 1}); }, 1},
        {"the lamp's energy", [](Tank& t) { t.lamp->set_energy(1.5); }, 1},
        {"the darkness", [](Tank& t) { t.darkness->set_color({0.5f, 0.5f, 0.8f, 1}); }, 1},
        {"another background", [](Tank& t) { t.background->set_texture_object(gradient_picture("bg2", 200)); }, 1},
        {"the background moves", [](Tank& t) { t.background->set_position({-3, -2}); t.background->set_scale({1.01, 1.01}); }, 1},
        {"the lamp goes off", [](Tank& t) { t.lamp->set_enabled(false); }, 1},  // the bare backdrop is kept
    };
    for (const Case& c : cases) {
        Tank tank;
        Canvas passes(false), folded(true);
        folded.draw(tank.tree);
        folded.draw(tank.tree);
        ASSERT_EQ(folded.rc->backdrop_bakes(), 1) << c.what;
        c.change(tank);
        for (int frame = 0; frame < 3; ++frame) {
            passes.draw(tank.tree);
            folded.draw(tank.tree);
            EXPECT_LE(gap(passes, folded), 6) << c.what << ", frame " << frame;  // see the case above
        }
        EXPECT_EQ(folded.rc->backdrop_bakes(), 1 + c.new_bakes) << c.what;
    }
}

TEST(BackdropCache, ALightThatChangesEveryFrameIsDrawnDirectlyUntilItKeepsStill) {
    Tank tank;
    Canvas passes(false), folded(true);
    folded.draw(tank.tree);
    for (int frame = 0; frame < 6; ++frame) {
        tank.lamp->set_color(Color::from_hsv(frame / 6.0, 1, 1));  // a rainbow lamp
        passes.draw(tank.tree);
        folded.draw(tank.tree);
        EXPECT_LE(gap(passes, folded), 4) << "frame " << frame;
    }
    EXPECT_EQ(folded.rc->backdrop_bakes(), 1);
    for (int frame = 0; frame < 3; ++frame) folded.draw(tank.tree);
    EXPECT_EQ(folded.rc->backdrop_bakes(), 2);
    passes.draw(tank.tree);
    EXPECT_LE(gap(passes, folded), 4);
}

TEST(BackdropCache, ALightDrawnInColourStepsIsKeptBetweenTheSteps) {
    // A rainbow lamp going round once in 15 seconds, for 48 frames.
    for (int steps : {0, 32}) {
        Tank tank;
        tank.lamp->set_color_steps(steps);
        Canvas passes(false), folded(true);
        std::set<uint32_t> drawn;
        for (int frame = 0; frame < 48; ++frame) {
            tank.lamp->set_color(Color::from_hsv(0.1 + frame / 900.0, 1, 1));
            const Color d = tank.lamp->drawn_color();
            drawn.insert(uint32_t(d.r8()) << 16 | uint32_t(d.g8()) << 8 | d.b8());
            folded.draw(tank.tree);
            if (frame % 16 == 0) {
                passes.draw(tank.tree);
                EXPECT_LE(gap(passes, folded), 4) << steps << " steps, frame " << frame;
            }
        }
        if (steps == 0) {
            EXPECT_LE(folded.rc->backdrop_bakes(), 1);  // never still: drawn directly
        } else {
            EXPECT_GT(drawn.size(), 5u);  // the light did change colour
            // Each step is kept once it has held for a frame, and drawn from the cache after.
            EXPECT_GE(folded.rc->backdrop_bakes(), int(drawn.size()) - 1);
            EXPECT_LE(folded.rc->backdrop_bakes(), int(drawn.size()) + 1);
        }
    }
}

TEST(BackdropCache, TheClearIsLeftOutOnlyUnderAPictureThatCoversTheCanvas) {
    for (bool with_background : {true, false}) {
        Tank tank;
        tank.background->set_visible(with_background);
        Canvas clean(true), dirty(true);
        SDL_FillRect(dirty.surface, nullptr, 0xFFFF00FFu);  // what an earlier frame left
        clean.draw(tank.tree);
        dirty.draw(tank.tree);
        EXPECT_EQ(gap(clean, dirty), 0) << (with_background ? "background" : "no background");
    }
}
