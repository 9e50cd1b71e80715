// Drawing only what shows: pictures read on loader threads, an opaque background that makes
// clearing needless, the light drawn from its falloff, the pointer's walk past subtrees
// without controls.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/render/Texture.h"
#include "engine/scene/Light2D.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/Sprite2D.h"
#include "engine/ui/Control.h"
#include "engine/ui/Gui.h"

using namespace gf;
namespace fs = std::filesystem;

namespace {

// A resource root of its own, removed afterwards.
struct Pictures {
    // old_root keeps the resource root that was set before, so the destructor can put it back for
    // the tests that follow.
    fs::path dir, old_root;
    Pictures() {
        old_root = res_root();
        // The process id in the name keeps two test programs running at once out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("gf_draw_cost_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Sprites");
        set_res_root(dir.string());
        // Textures are looked up by relative path, so the cache is emptied once the root has
        // changed, and again before it changes back. Otherwise a picture of the same name from
        // another root could be handed out.
        clear_texture_cache(true);
    }
    ~Pictures() {
        clear_texture_cache(true);
        set_res_root(old_root.string());
        // With an error code remove_all reports a failure instead of throwing, which matters in a
        // destructor. A leftover directory does not fail the test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Writes a w x h PNG whose pixel (x, y) is colour(x, y) as 0xAARRGGBB.
    template <class F>
    void png(const std::string& rel, int w, int h, F colour) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The pitch is the length of a row in bytes and may exceed w * 4, so the row offset is
        // added to a byte pointer before the cast to 32-bit pixels.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] = colour(x, y);
        // A failed ASSERT_EQ returns from png alone; the calling test carries on.
        ASSERT_EQ(IMG_SavePNG(s, (dir / rel).string().c_str()), 0);
        SDL_FreeSurface(s);
    }
};

// Collects log lines while it lives. The sink captures this object's address, so the previous sink
// has to be back in place before lines is destroyed, and the object must stay where it was built.
struct LogLines {
    std::vector<std::string> lines;
    LogSink old;
    LogLines() { old = set_log_sink([this](const std::string& l) { lines.push_back(l); }); }
    ~LogLines() { set_log_sink(old); }
};

// A 1920 x 1080 picture in memory drawn by SDL's software renderer.
struct Canvas {
    // The surface is declared before the renderer because members are initialised in that order
    // and the renderer draws into the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    // Goes from user to owner: textures let go of the renderer while it still exists, then the
    // renderer goes, then the surface whose pixels it writes.
    ~Canvas() {
        Texture::forget_renderer(r);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(surface);
    }
    // Gives the raw 0xAARRGGBB value. There is no range check, so x must stay below 1920 and y
    // below 1080.
    uint32_t at(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
    }
};

// The largest difference among blue, green and red, at shifts 0, 8 and 16; alpha at shift 24 is
// left out. For 0xFF204060 and 0xFF254060 the result is 5, from red.
int channel_gap(uint32_t a, uint32_t b) {
    int gap = 0;
    for (int s = 0; s < 24; s += 8) gap = std::max(gap, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
    return gap;
}

}  // namespace

TEST(Pictures, APngIsSizedAtOnceReadOnLoaderThreadsAndKnownOpaqueOrNot) {
    // The read-ahead switch is global, so its value is kept and restored after both passes.
    const bool was = pictures_read_ahead();
    // Read ahead on the loader threads (as in a window), or only when needed (headless).
    for (bool ahead : {true, false}) {
        SCOPED_TRACE(ahead ? "read ahead" : "read when needed");
        set_pictures_read_ahead(ahead);
        clear_texture_cache(true);
        Pictures res;
        // Red is x * 6 and blue y * 8, at most 234 and 232, so neither spills into the next
        // channel. Pixel (5, 2) has red 30 and blue 16, the values expected below.
        res.png("Sprites/Wall.png", 40, 30, [](int x, int y) { return 0xFF000000u | uint32_t(x * 6) << 16 | uint32_t(y * 8); });
        // Opaque green for x below 20 and fully clear from there on, so pixel (25, 3) has alpha 0
        // and the picture as a whole is not opaque.
        res.png("Sprites/Blob.png", 40, 30, [](int x, int) { return x < 20 ? 0xFF00FF00u : 0x0000FF00u; });
        auto wall = load_texture("Sprites/Wall.png");
        auto blob = load_texture("Sprites/Blob.png");
        auto never_drawn = load_texture("Sprites/Blob.png");
        EXPECT_EQ(never_drawn, blob);
        EXPECT_EQ(wall->size(), Vec2(40, 30));
        EXPECT_EQ(blob->size(), Vec2(40, 30));
        EXPECT_EQ(wall->pixel(5, 2), Color(30 / 255.f, 0, 16 / 255.f, 1));
        EXPECT_EQ(blob->pixel(25, 3).a, 0.f);
        EXPECT_TRUE(wall->is_opaque());
        EXPECT_FALSE(blob->is_opaque());
        EXPECT_FALSE(wall->is_placeholder());
        std::vector<uint8_t> half(4 * 4 * 4, 255);
        // Byte 3 is the alpha of the first pixel. One pixel at 254 instead of 255 is enough to
        // make the texture count as not opaque.
        half[3] = 254;
        EXPECT_FALSE(Texture::from_rgba(4, 4, half, "nearly")->is_opaque());
        EXPECT_TRUE(Texture::from_rgba(4, 4, std::vector<uint8_t>(64, 255), "white")->is_opaque());
    }
    set_pictures_read_ahead(was);
}

TEST(Pictures, AFileWithAGoodHeaderButBrokenPixelsBecomesTheCheckerAndIsReported) {
    Pictures res;
    LogLines log;
    res.png("Sprites/Good.png", 64, 48, [](int, int) { return 0xFF336699u; });
    // The header and the start of the file survive, the rest is cut off.
    std::string bytes;
    {
        std::ifstream in(res.dir / "Sprites/Good.png", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, so 40 bytes keep the size
    // but no pixel data. The temporary stream closes at the end of this statement, so the file is
    // complete on disk before it is loaded.
    std::ofstream(res.dir / "Sprites/Broken.png", std::ios::binary) << bytes.substr(0, 40);
    auto t = load_texture("Sprites/Broken.png");
    EXPECT_EQ(t->size(), Vec2(64, 48));  // as the header says
    Color c = t->pixel(1, 1);             // reading it shows the fault
    EXPECT_TRUE(t->is_placeholder());
    EXPECT_EQ(c, Color(1, 1, 1, 1));      // the checker's frame
    // Fatal, because the next check indexes the first line. It also requires that the fault is
    // reported once, not at both the size and the pixel request.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Sprites/Broken.png"), std::string::npos);
}

TEST(CanvasRenderer, TheCanvasIsCoveredOnlyByAnUprightOpaquePictureOverAllOfItDrawnFirst) {
    auto opaque = Texture::from_rgba(1920, 1080, std::vector<uint8_t>(size_t(1920) * 1080 * 4, 255), "opaque");
    std::vector<uint8_t> px(size_t(1920) * 1080 * 4, 255);
    // Byte 7 is the alpha of the second pixel, since each pixel takes four bytes.
    px[7] = 0;  // one clear pixel
    auto holed = Texture::from_rgba(1920, 1080, px, "holed");
    struct Case { const char* what; std::shared_ptr<Texture> tex; Vec2 pos; double rotation; float alpha; bool before; bool covered; };
    // The first case meets all the conditions and each later one breaks a single condition, so a
    // failure points to the rule that broke. At position {2, 0}, for instance, columns 0 and 1
    // stay open.
    const Case cases[] = {
        {"opaque over all", opaque, {0, 0}, 0, 1, false, true},
        {"one clear pixel", holed, {0, 0}, 0, 1, false, false},
        {"see-through", opaque, {0, 0}, 0, 0.99f, false, false},
        {"a strip left open", opaque, {2, 0}, 0, 1, false, false},
        {"turned", opaque, {0, 0}, 0.01, 1, false, false},
        {"something under it", opaque, {0, 0}, 0, 1, true, false},
    };
    for (const Case& c : cases) {
        SceneTree tree;
        if (c.before) {
            auto* under = tree.root()->make_child<Sprite2D>("Under");
            under->set_texture_object(opaque);
            under->set_z_index(-20);
        }
        auto* bg = tree.root()->make_child<Sprite2D>("Background");
        bg->set_texture_object(c.tex);
        // Uncentred, the picture has its top left corner at its position, so {0, 0} lines it up
        // with the whole canvas.
        bg->set_centered(false);
        bg->set_position(c.pos);
        bg->set_rotation(c.rotation);
        bg->set_modulate({1, 1, 1, c.alpha});
        bg->set_z_index(-10);
        // A picture with a hole drawn over the background must not undo the cover; the first case
        // still expects true.
        tree.root()->make_child<Sprite2D>("Fish")->set_texture_object(holed);
        CanvasRenderer r;
        r.collect(tree.root());
        EXPECT_EQ(r.canvas_covered(), c.covered) << c.what;
    }
    SceneTree empty;
    CanvasRenderer r;
    r.collect(empty.root());
    EXPECT_FALSE(r.canvas_covered());
}

TEST(CanvasRenderer, AScreenDrawnWithoutClearingUnderItsBackgroundLooksTheSame) {
    // A covered frame skips the clear: the picture must come out as with it, over any leftovers.
    SceneTree tree;
    std::vector<uint8_t> px(size_t(1920) * 1080 * 4);
    // Green follows the pixel index modulo 200, and as 1920 leaves 120, the pattern shifts from
    // row to row. A displaced background would show up in the comparison.
    for (size_t i = 0; i < px.size(); i += 4) { px[i] = 20; px[i + 1] = uint8_t(i / 4 % 200); px[i + 2] = 90; px[i + 3] = 255; }
    auto* bg = tree.root()->make_child<Sprite2D>("Background");
    bg->set_texture_object(Texture::from_rgba(1920, 1080, px, "bg"));
    bg->set_centered(false);
    auto* fish = tree.root()->make_child<Sprite2D>("Fish");
    // Every byte is 128, a half-transparent grey, 160 pixels wide after scaling. It blends with
    // what lies below, so leftovers showing through the background would change it too.
    fish->set_texture_object(Texture::from_rgba(4, 4, std::vector<uint8_t>(64, 128), "half"));
    fish->set_position({500, 400});
    fish->set_scale({40, 40});
    Canvas cleared, dirty;
    SDL_FillRect(dirty.surface, nullptr, 0xFFFF00FFu);  // what an earlier frame left
    CanvasRenderer r;
    r.collect(tree.root());
    ASSERT_TRUE(r.canvas_covered());
    for (Canvas* c : {&cleared, &dirty}) {
        SdlRenderContext rc(c->r);
        r.prepare(tree);
        // The last argument is true for the dirty canvas alone: that one keeps its magenta, while
        // the other is cleared first.
        rc.begin_frame(0, {0, 0, 0, 1}, c == &dirty);
        r.draw_prepared(rc);
        rc.end_frame();
    }
    int gap = 0;
    for (int y = 0; y < 1080; y += 7)
        for (int x = 0; x < 1920; x += 7) gap = std::max(gap, channel_gap(cleared.at(x, y), dirty.at(x, y)));
    EXPECT_LE(gap, 1);
}

TEST(Light2D, AFalloffLooksLikeThePictureOfTheSameGlowInOnePass) {
    // The light picture: the falloff in 16 even steps, linear in between, 512 pixels across.
    std::vector<float> steps;
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0;
        // The factor 1 - t * t brings the glow to exactly 0 at the rim, where the exponential
        // alone would leave about 0.018. Sixteen steps need 17 values.
        steps.push_back(float(std::exp(-t * t * 4.0) * (1 - t * t)));
    }
    Pictures res;
    res.png("Sprites/Light.png", 512, 512, [&](int x, int y) {
        // Distance from the picture's centre to the pixel's centre, scaled so that the rim lies at
        // 16. Corners beyond the rim are held at 16; with i capped at 15 they read steps[16],
        // which is 0, and stay inside the list.
        const double t = std::min(1.0, std::hypot(x + 0.5 - 256, y + 0.5 - 256) / 256) * 16;
        const int i = std::min(15, int(t));
        const double a = steps[size_t(i)] + (steps[size_t(i) + 1] - steps[size_t(i)]) * (t - i);
        return uint32_t(std::lround(a * 255)) << 24 | 0xFFFFFFu;
    });
    // Within a couple of levels of 255; the picture takes three passes at energy 2.5, each rounded.
    for (auto [energy, tolerance] : {std::pair{1.0, 2}, std::pair{2.5, 4}}) {
        Canvas drawn[2];
        for (int k = 0; k < 2; ++k) {
            SceneTree tree;
            auto* l = tree.root()->make_child<Light2D>("Lamp");
            l->set_position({960, 60});
            // The radius becomes 256 * 4.6, about 1178 pixels, so the glow runs off all four sides
            // of the canvas while the bottom corners lie outside it.
            l->set_texture_scale(4.6);
            l->set_modulate({1, 1, 1, 0.16f});
            l->set_color({1.0f, 0.6f, 0.8f, 1});
            l->set_energy(energy);
            // The two runs differ in this alone. A radius of 256 is half the picture's width, so
            // both glows have the same size.
            if (k == 0) l->set_texture("Sprites/Light.png");
            else l->set_radial_falloff(steps, 256);
            SDL_FillRect(drawn[k].surface, nullptr, 0xFF204060u);
            SdlRenderContext rc(drawn[k].r);
            CanvasRenderer r;
            r.prepare(tree);
            rc.begin_frame(0, {0, 0, 0, 1}, true);
            r.draw_prepared(rc);
            rc.end_frame();
        }
        int gap = 0;
        for (int y = 0; y < 1080; y += 5)
            for (int x = 0; x < 1920; x += 5) gap = std::max(gap, channel_gap(drawn[0].at(x, y), drawn[1].at(x, y)));
        EXPECT_LE(gap, tolerance) << "energy " << energy;
        // Two canvases without any light would match perfectly, so this makes sure that the
        // falloff changed the background near the lamp.
        EXPECT_GT(channel_gap(drawn[1].at(960, 100), 0xFF204060u), 20) << "the light shows";
    }
}

TEST(Gui, ThePointerFindsControlsUnderPlainItemsWhereverTheyMove) {
    SceneTree tree;
    Gui& gui = install_gui(tree);
    auto* fish = tree.root()->make_child<Node2D>("Fish");
    fish->make_child<Sprite2D>("Body");
    auto* holder = tree.root()->make_child<Node2D>("Holder");
    holder->set_position({100, 100});
    auto* card = holder->make_child<Node2D>("Card");
    auto* button = card->make_child<Control>("Button");
    // With the holder at {100, 100} the button covers 100 to 150 on both axes, so {120, 120} hits
    // it.
    button->set_size({50, 50});
    tree.step(1.0 / 60);
    EXPECT_EQ(fish->controls_below(), 0u);
    EXPECT_EQ(holder->controls_below(), 1u);
    EXPECT_EQ(gui.control_at({120, 120}), button);
    // Moved under the fish (out of the tree and in again): found there, and no longer counted here.
    auto owned = card->remove_child(button);
    fish->add_child(std::move(owned));
    fish->set_position({300, 300});
    tree.step(1.0 / 60);
    EXPECT_EQ(holder->controls_below(), 0u);
    EXPECT_EQ(fish->controls_below(), 1u);
    EXPECT_EQ(gui.control_at({320, 320}), button);
    EXPECT_EQ(gui.control_at({120, 120}), nullptr);
    // A whole branch leaving the tree takes its count along.
    auto gone = tree.root()->remove_child(fish);
    EXPECT_EQ(gui.control_at({320, 320}), nullptr);
    tree.root()->add_child(std::move(gone));
    EXPECT_EQ(gui.control_at({320, 320}), button);
}
