// Drawing: picture cache and placeholder, drawing order, materials, letterbox, text, screenshots.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Light2D.h"
#include "engine/core/Log.h"
#include "engine/scene/Particles2D.h"
#include "engine/platform/Resources.h"
#include "engine/scene/SceneTree.h"
#include "engine/scene/ScreenTint.h"
#include "engine/scene/Sprite2D.h"
#include "engine/text/Text.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Texture.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/render/Letterbox.h"
#include "engine/render/MaterialPasses.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/render/TextRender.h"

using namespace gf;
namespace fs = std::filesystem;

namespace {

// Collects log lines while alive.
struct LogCapture {
    std::vector<std::string> lines;
    LogSink old;
    LogCapture() { old = set_log_sink([this](const std::string& l) { lines.push_back(l); }); }
    ~LogCapture() { set_log_sink(old); }
    size_t count_containing(const std::string& s) const {
        size_t n = 0;
        for (auto& l : lines) n += l.find(s) != std::string::npos;
        return n;
    }
};

// A resource root of its own, removed afterwards.
struct TempRes {
    fs::path dir, old_root;
    TempRes() {
        old_root = res_root();
        dir = fs::temp_directory_path() / ("gf_render_test_" + std::to_string(::getpid()));
        fs::create_directories(dir / "Sprites");
        set_res_root(dir.string());
        clear_texture_cache(true);
    }
    ~TempRes() {
        clear_texture_cache(true);
        set_res_root(old_root.string());
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

std::shared_ptr<Texture> solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) { px[i] = r; px[i + 1] = g; px[i + 2] = b; px[i + 3] = a; }
    return Texture::from_rgba(w, h, px, "solid");
}

// An item that fills a rectangle, and notes its name when drawn.
class Box : public Node2D {
    GF_CLASS(Box, Node2D)
public:
    Box(std::vector<std::string>* log = nullptr, Rect2 r = {}, Color c = {}) : log_(log), rect_(r), color_(c) {}
    void _draw(RenderContext& rc, const Transform2D& xf) override {
        if (log_) log_->push_back(name());
        last_xf = xf;
        if (rect_.size.x > 0) rc.draw_rect(rect_, xf, color_);
    }
    Transform2D last_xf;

private:
    std::vector<std::string>* log_;
    Rect2 rect_;
    Color color_;
};

// A context that draws nothing.
class NullContext : public RenderContext {
public:
    void draw_texture(const std::shared_ptr<Texture>&, const Rect2&, const Rect2&, const Transform2D&, const Color&,
                      const Material*, bool, bool, BlendMode) override {}
    void draw_nine_patch(const std::shared_ptr<Texture>&, const Rect2&, const Transform2D&, int, int, int, int,
                         const Color&) override {}
    void draw_rect(const Rect2&, const Transform2D&, const Color&) override {}
    void draw_rounded_rect(const Rect2&, const Transform2D&, double, const Color&, double, const Color&) override {}
    void draw_circle(Vec2, double, const Transform2D&, const Color&) override {}
    void draw_line(Vec2, Vec2, const Transform2D&, const Color&, double) override {}
    void draw_text(const std::string&, const Rect2&, const Transform2D&, const TextStyle&, HAlign, VAlign, bool,
                   int) override {}
    void push_clip_rect(const Rect2&, const Transform2D&) override {}
    void pop_clip_rect() override {}
    double time() const override { return 0; }
};

}  // namespace

TEST(Texture, CacheSharesPicturesAndMissingOnesLogOncePerPath) {
    TempRes res;
    LogCapture log;
    // A real picture file: a screenshot of an empty scene.
    SceneTree tree;
    ASSERT_TRUE(save_screenshot(tree, (res.dir / "Sprites" / "Shot.png").string()));

    auto a = load_texture("Sprites/Shot.png");
    EXPECT_FALSE(a->is_placeholder());
    EXPECT_EQ(a->size(), Vec2(1920, 1080));
    EXPECT_EQ(load_texture("Sprites/Shot.png"), a);

    for (const std::string path : {"Sprites/Missing.png", "../outside.png", "/etc/hostname", "Sprites//x.png"}) {
        for (int i = 0; i < 3; ++i) {
            auto t = load_texture(path);
            EXPECT_TRUE(t->is_placeholder()) << path;
            EXPECT_GT(t->width(), 0);
        }
        EXPECT_EQ(log.count_containing(path), 1u) << path;
    }
    EXPECT_EQ(log.lines.size(), 4u);
    // Forgetting the cache does not repeat the report.
    clear_texture_cache(true);
    load_texture("Sprites/Missing.png");
    EXPECT_EQ(log.count_containing("Sprites/Missing.png"), 1u);
}

namespace {
// A small real PNG, as the game's pictures are written, with a background chunk after the
// header so that a cut at byte 45 lands inside a short chunk near the start.
uint32_t png_crc(const std::string& bytes) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
}
std::string small_png_with_background(const fs::path& dir) {
    SceneTree tree;
    const std::string file = (dir / "whole.png").string();
    EXPECT_TRUE(save_screenshot(tree, file));
    std::ifstream in(file, std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // bKGD for a true-colour picture: three 16-bit samples, CRC over type and data.
    std::string chunk = std::string("\0\0\0\6bKGD\0\1\0\2\0\3", 14);
    const uint32_t crc = png_crc(chunk.substr(4));
    for (int k = 3; k >= 0; --k) chunk += char((crc >> (8 * k)) & 0xff);
    return png.insert(33, chunk);  // after the signature (8) and the header chunk (25)
}
}  // namespace

// A damaged or cut picture is refused at once, with one line, and the placeholder drawn.
TEST(Texture, DamagedPicturesFailAtOnceWithOneLine) {
    TempRes res;
    const std::string good = small_png_with_background(res.dir);
    std::string bad_crc = good;
    bad_crc[33 + 12] ^= 0x40;  // a sample of the background chunk
    std::string no_end = good.substr(0, good.size() - 12);
    std::string zero_length_lie = good;
    zero_length_lie[33] = '\x7f';  // the background chunk claims 2 GB
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut45.png", good.substr(0, 45)},  {"cut_half.png", good.substr(0, good.size() / 2)},
        {"signature.png", good.substr(0, 8)}, {"empty.png", ""},
        {"bad_crc.png", bad_crc},           {"no_end.png", no_end},
        {"huge_chunk.png", zero_length_lie}, {"text.png", "not a picture at all"},
    };
    {
        std::ofstream(res.dir / "Sprites" / "good.png", std::ios::binary) << good;
        LogCapture log;
        EXPECT_FALSE(load_texture("Sprites/good.png")->is_placeholder());
        EXPECT_TRUE(log.lines.empty());
    }
    for (const auto& c : cases) {
        std::ofstream(res.dir / "Sprites" / c.name, std::ios::binary) << c.bytes;
        LogCapture log;
        auto t = load_texture(std::string("Sprites/") + c.name);
        EXPECT_TRUE(t->is_placeholder()) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_NE(log.lines[0].find(c.name), std::string::npos) << log.lines[0];
        EXPECT_EQ(png_structure_error(c.bytes).empty(), false) << c.name;
    }
    EXPECT_EQ(png_structure_error(good), "");
}

// Pictures are PNG files of a sane size: a header announcing no pixels or gigabytes of them, and
// other formats whose decoders trust their headers (two XCF headers as the fuzzer cut them), are
// refused before any decoding, like any damaged picture.
TEST(Texture, OnlyPngPicturesOfASaneSizeAreDecoded) {
    TempRes res;
    const std::string good = small_png_with_background(res.dir);
    auto crc = [](const std::string& s) {
        uint32_t c = 0xffffffffu;
        for (unsigned char b : s) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xffffffffu;
    };
    // The good picture with another width in its header (and the header's CRC made right).
    auto with_width = [&](uint32_t w) {
        std::string p = good;
        for (int i = 0; i < 4; ++i) p[16 + i] = char(w >> (24 - 8 * i));
        const uint32_t c = crc(p.substr(12, 17));
        for (int i = 0; i < 4; ++i) p[29 + i] = char(c >> (24 - 8 * i));
        return p;
    };
    ASSERT_EQ(png_structure_error(with_width(3)), "");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"xcf_no_size.png", std::string("gimp xcf ") + std::string(24, '\0') + std::string(24, '\xaa')},
        {"xcf_huge.png", std::string("gimp xcf P\xbd\0\0\0\0\0\0\x15\0\xcb?", 20)},
        {"wide.png", with_width(1u << 20)},
        {"no_width.png", with_width(0)},
        {"bitmap.png", std::string("BM") + std::string(60, '\0')},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(decode_picture(c.bytes, &why), nullptr) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
        std::ofstream(res.dir / "Sprites" / c.name, std::ios::binary) << c.bytes;
        LogCapture log;
        EXPECT_TRUE(load_texture(std::string("Sprites/") + c.name)->is_placeholder()) << c.name;
        EXPECT_EQ(log.lines.size(), 1u) << c.name;
    }
}

TEST(Texture, PlaceholderIsAFramedCheckerAndVariantsKeepAlpha) {
    auto p = placeholder_texture();
    EXPECT_EQ(p->pixel(0, 0), Color(1, 1, 1, 1));  // the frame
    Color c1 = p->pixel(10, 10), c2 = p->pixel(18, 10);
    EXPECT_NE(c1, c2);
    for (Color c : {c1, c2}) EXPECT_TRUE(c == Color(1, 0, 1, 1) || c == Color(0, 0, 0, 1));
}

TEST(Texture, TransparentEdgesTakeTheNeighbouringColour) {
    // Smooth scaling mixes in the colour of transparent pixels: next to a picture they must not be black.
    std::vector<uint8_t> px = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto t = Texture::from_rgba(4, 1, px, "edge");
    Color next = t->pixel(1, 0);
    EXPECT_EQ(next.a, 0.f);
    EXPECT_EQ(next.r, 1.f);
    EXPECT_EQ(t->pixel(0, 0), Color(1, 0, 0, 1));
}

TEST(CanvasRenderer, DrawsLayersThenZThenTreeOrderAndSkipsHiddenSubtrees) {
    SceneTree tree;
    std::vector<std::string> order;
    Node* root = tree.root();
    auto box = [&](Node* parent, const std::string& name, int z = 0) {
        auto* b = parent->add_child(std::make_unique<Box>(&order));
        b->set_name(name);
        b->set_z_index(z);
        return b;
    };
    box(root, "A");
    box(root, "B", -1);
    auto* top = root->add_child(std::make_unique<CanvasLayer>(2));
    box(top, "C");
    auto* under = root->add_child(std::make_unique<CanvasLayer>(-1));
    box(under, "D", 5);
    auto* hidden = box(root, "E");
    box(hidden, "F");
    hidden->hide();
    auto* g = box(root, "G", 1);
    box(g, "H");                      // relative z: 1
    box(g, "I", -1)->set_z_as_relative(false);
    auto* plain = root->add_child(std::make_unique<Node>("Plain"));
    box(plain, "J");                  // under a plain node: still layer 0
    auto* hidden_layer = root->add_child(std::make_unique<CanvasLayer>(3));
    box(hidden_layer, "K");
    hidden_layer->set_visible(false);
    auto* tint = root->add_child(std::make_unique<ScreenTint>(), 0);  // first in the tree, yet after layer 0's items
    tint->set_name("Tint");
    root->add_child(std::make_unique<Light2D>(), 0)->set_name("Light");  // lights after the tint

    CanvasRenderer r;
    std::vector<std::string> drawn;
    for (auto& it : r.collect(root)) drawn.push_back(it.item->name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"D", "B", "I", "A", "J", "G", "H", "Tint", "Light", "C"}));
    NullContext rc;
    r.draw(tree.root(), rc);
    EXPECT_EQ(order, (std::vector<std::string>{"D", "B", "I", "A", "J", "G", "H", "C"}));
}

// Siblings draw by their order keys (none counts as 0), children come with their parent, equal
// keys keep the tree order, a higher z still wins, and the key does not reach past the parent.
TEST(CanvasRenderer, OrderKeySortsSiblingsWithinTheirParent) {
    SceneTree tree;
    std::vector<std::string> order;
    Node* root = tree.root();
    auto box = [&](Node* parent, const std::string& name, int z, double key, bool keyed = true) {
        auto* b = parent->add_child(std::make_unique<Box>(&order));
        b->set_name(name);
        b->set_z_index(z);
        if (keyed) b->set_z_order_key(key);
        return b;
    };
    box(root, "Small", 0, -70);
    auto* big = box(root, "Big", 0, -500);
    box(big, "BigChild", 0, 0, false);  // takes -500 from its parent
    box(root, "Plain", 0, 0, false);    // key 0: after both
    box(root, "Raised", 1, -900);       // a higher z wins over any key
    box(root, "Same", 0, -70);          // equal keys keep the tree order
    auto* group = box(root, "Group", 0, 0, false);
    box(group, "Inner", 0, -1000);      // sorted among its own siblings only: stays after Plain
    CanvasRenderer r;
    std::vector<std::string> drawn;
    for (auto& it : r.collect(root)) drawn.push_back(it.item->name());
    EXPECT_EQ(drawn, (std::vector<std::string>{"Big", "BigChild", "Small", "Same", "Plain", "Group", "Inner", "Raised"}));
    EXPECT_EQ(root->children()[0]->name(), "Small");  // the tree itself is left alone
}

TEST(CanvasRenderer, PassesTheTransformThroughParentsAndTheLayerOffset) {
    SceneTree tree;
    auto* layer = tree.root()->add_child(std::make_unique<CanvasLayer>(1));
    layer->set_offset({100, 50});
    auto* parent = layer->add_child(std::make_unique<Box>());
    parent->set_position({10, 0});
    parent->set_scale({2, 2});
    auto* child = parent->add_child(std::make_unique<Box>());
    child->set_position({5, 5});
    NullContext rc;
    CanvasRenderer().draw(tree, rc);
    Vec2 p = child->last_xf.apply({1, 0});
    EXPECT_DOUBLE_EQ(p.x, 100 + 10 + 2 * (5 + 1));
    EXPECT_DOUBLE_EQ(p.y, 50 + 2 * 5);
    EXPECT_EQ(child->last_xf.apply({0, 0}), child->global_transform().origin());
}

TEST(CanvasRenderer, FindsTheSceneLampEvenWhenSwitchedOff) {
    SceneTree tree;
    tree.root()->make_child<Light2D>("Other");
    auto* lamp = tree.root()->make_child<Light2D>("Lamp");
    lamp->set_scene_lamp(true);
    lamp->set_visible(false);
    CanvasRenderer r;
    r.collect(tree.root());
    EXPECT_EQ(r.scene_lamp(), lamp);
}

TEST(Material, CutoffKeepsTheBandBetweenLeftAndRight) {
    const Rect2 src(0, 0, 128, 64), dst(-64, -32, 128, 64);
    struct Case { double left, right; bool flip; bool drawn; Rect2 src, dst; };
    const Case cases[] = {
        {0.0, 1.0, false, true, src, dst},
        {0.5, 1.0, false, true, {64, 0, 64, 64}, {0, -32, 64, 64}},
        {0.0, 0.25, false, true, {0, 0, 32, 64}, {-64, -32, 32, 64}},
        {0.25, 0.75, true, true, {32, 0, 64, 64}, {-32, -32, 64, 64}},
        {0.0, 0.25, true, true, {96, 0, 32, 64}, {-64, -32, 32, 64}},   // mirrored: the source's right part
        {-2.921875, 10.125, false, true, src, dst},                     // beyond 0..1 cuts nothing
        {0.6, 0.4, false, false, {}, {}},                               // crossed: nothing left
        {1.5, 2.0, false, false, {}, {}},
    };
    for (const Case& c : cases) {
        auto r = apply_x_cutoff(src, dst, c.left, c.right, c.flip);
        ASSERT_EQ(r.has_value(), c.drawn) << c.left << " " << c.right;
        if (!r) continue;
        EXPECT_EQ(r->first, c.src) << c.left << " " << c.right << " " << c.flip;
        EXPECT_EQ(r->second, c.dst) << c.left << " " << c.right << " " << c.flip;
    }
}

TEST(Material, TheTableSaysWhichParameterAsksForWhichEffect) {
    MaterialTable table;
    table.bind("dark", MaterialEffect::SILHOUETTE);
    table.bind("shine", MaterialEffect::RAINBOW);
    table.bind("party", MaterialEffect::RAINBOW);  // two names, one effect
    table.bind("daylight", MaterialEffect::LAMP_TINT, false);
    table.bind("grey", MaterialEffect::SATURATION);
    table.bind("left", MaterialEffect::CUT_LEFT);
    auto look = [&](std::map<std::string, json> params) {
        Material m;
        m.params = std::move(params);
        return table.look(&m);
    };
    struct Case { std::map<std::string, json> params; bool silhouette, rainbow, lamp_tint; double saturation, cut_left; };
    const Case cases[] = {
        {{}, false, false, false, 1.0, 0.0},
        {{{"Unregistered", true}, {"glow", true}}, false, false, false, 1.0, 0.0},  // names not in the table
        {{{"dark", true}}, true, false, false, 1.0, 0.0},
        {{{"dark", 1}}, true, false, false, 1.0, 0.0},
        {{{"dark", false}}, false, false, false, 1.0, 0.0},
        {{{"dark", "yes"}}, false, false, false, 1.0, 0.0},  // neither true nor a number
        {{{"party", true}, {"shine", false}}, false, true, false, 1.0, 0.0},
        {{{"daylight", false}}, false, false, true, 1.0, 0.0},  // on when set and false...
        {{{"daylight", true}}, false, false, false, 1.0, 0.0},  // ...not when true or unset
        {{{"grey", 0.25}, {"left", 0.5}}, false, false, false, 0.25, 0.5},
        {{{"grey", true}}, false, false, false, 1.0, 0.0},  // an amount wants a number
    };
    for (const Case& c : cases) {
        MaterialLook l = look(c.params);
        std::string shown = json(c.params).dump();
        EXPECT_EQ(l.silhouette, c.silhouette) << shown;
        EXPECT_EQ(l.rainbow, c.rainbow) << shown;
        EXPECT_EQ(l.lamp_tint, c.lamp_tint) << shown;
        EXPECT_EQ(l.saturation, c.saturation) << shown;
        EXPECT_EQ(l.cut_left, c.cut_left) << shown;
        EXPECT_FALSE(l.glow || l.sheen) << shown;
    }
    // No material, or an empty table: the plain look.
    EXPECT_FALSE(table.look(nullptr).silhouette);
    Material dark;
    dark.params["dark"] = true;
    EXPECT_FALSE(MaterialTable().look(&dark).silhouette);
    // Binding a name again to the same effect changes when it is on, it does not add a second entry.
    table.bind("daylight", MaterialEffect::LAMP_TINT, true);
    EXPECT_TRUE(look({{"daylight", true}}).lamp_tint);
    EXPECT_FALSE(look({{"daylight", false}}).lamp_tint);
}

TEST(Material, TheLookChoosesThePasses) {
    using V = Texture::Variant;
    const Color white{1, 1, 1, 1}, red_lamp{1, 0, 0, 1};
    auto passes = [&](MaterialLook look, Color lamp = {1, 1, 1, 1}) {
        return material_passes(look, white, BlendMode::MIX, lamp);
    };
    // Nothing asked: the picture as it is.
    auto p = passes({});
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].variant, V::NORMAL);
    EXPECT_EQ(p[0].color, white);
    // Silhouette: one dark pass of the outline, alpha kept, nothing else drawn.
    MaterialLook shadow;
    shadow.silhouette = shadow.rainbow = true;
    p = passes(shadow);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].variant, V::MASK);
    EXPECT_LT(p[0].color.r + p[0].color.g + p[0].color.b, 0.4f);
    EXPECT_EQ(p[0].color.a, 1.f);
    // Saturation: grey alone at 0, grey then colour at part strength in between.
    MaterialLook grey;
    grey.saturation = 0.0;
    p = passes(grey);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].variant, V::GREY);
    grey.saturation = 0.25;
    p = passes(grey);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].variant, V::NORMAL);
    EXPECT_FLOAT_EQ(p[1].color.a, 0.25f);
    // The lamp's colour only reaches pictures that ask for it.
    EXPECT_EQ(passes({}, red_lamp)[0].color, white);
    MaterialLook tinted_look;
    tinted_look.lamp_tint = true;
    Color tinted = passes(tinted_look, red_lamp)[0].color;
    EXPECT_EQ(tinted.r, 1.f);
    EXPECT_LT(tinted.g, 0.9f);
    // Rainbow and glow add passes; the glow goes below the picture.
    MaterialLook rainbow;
    rainbow.rainbow = true;
    p = passes(rainbow);
    ASSERT_GT(p.size(), 1u);
    EXPECT_EQ(p[1].shade, TexturePass::Shade::RAINBOW);
    MaterialLook glow;
    glow.glow = true;
    p = passes(glow);
    EXPECT_EQ(p.front().blend, BlendMode::ADD);
    EXPECT_EQ(p.back().variant, V::NORMAL);
    // Lights and other blends ignore the material.
    EXPECT_EQ(material_passes(shadow, white, BlendMode::ADD, white).size(), 1u);
}

TEST(Letterbox, FitsTheCanvasAndMapsPointsBack) {
    struct Case { double w, h, scale, ox, oy; };
    const Case cases[] = {
        {1920, 1080, 1, 0, 0},
        {3840, 2160, 2, 0, 0},
        {2560, 1080, 1, 320, 0},        // wide: bars left and right
        {1280, 1024, 2.0 / 3, 0, 152},  // tall: bars top and bottom
        {800, 600, 800.0 / 1920, 0, 75},
    };
    for (const Case& c : cases) {
        Letterbox lb = Letterbox::fit(c.w, c.h);
        EXPECT_DOUBLE_EQ(lb.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(lb.offset.x, c.ox) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(lb.offset.y, c.oy) << c.w << "x" << c.h;
        for (Vec2 p : {Vec2(0, 0), Vec2(1920, 1080), Vec2(333, 777)}) {
            Vec2 back = lb.to_canvas(lb.to_output(p));
            EXPECT_NEAR(back.x, p.x, 1e-9);
            EXPECT_NEAR(back.y, p.y, 1e-9);
        }
    }
    // A point on a bar lies outside the canvas.
    Letterbox wide = Letterbox::fit(2560, 1080);
    EXPECT_LT(wide.to_canvas({100, 500}).x, 0);
    EXPECT_EQ(wide.to_canvas({1280, 540}), Vec2(960, 540));
}

TEST(Text, MeasuresEveryScriptWithoutMissingGlyphs) {
    struct Case { std::string locale, text; };
    const Case cases[] = {
        {"en", "Freshwater Friends"},
        {"de_DE", "Süßwasserfreunde"},
        {"pl_PL", "Zażółć gęślą jaźń"},
        {"ru", "Пресноводные друзья"},
        {"ja_JP", "淡水の仲間たち"},
        {"ko_KR", "민물 친구들"},
        {"zh", "淡水伙伴"},
        {"zh_HK", "淡水夥伴"},
        // The language list shows each language in its own script, whatever the locale.
        {"en", "日本語 한국어 简体中文 繁體中文 Русский"},
        {"ru", "日本語 한국어"},
    };
    TextStyle st;
    for (const Case& c : cases) {
        text_set_locale(c.locale);
        Vec2 s = measure_text(c.text, st);
        EXPECT_GT(s.x, st.size) << c.locale << " " << c.text;
        EXPECT_GT(s.y, st.size * 0.8) << c.text;
        auto missing = missing_glyphs(c.text, st);
        EXPECT_TRUE(missing.empty()) << c.locale << " " << c.text << ": U+" << std::hex
                                     << (missing.empty() ? 0u : unsigned(missing[0]));
        st.bold = !st.bold;
    }
    text_set_locale("en");
}

TEST(Text, EachCjkLocaleGetsItsOwnFaceOfTheCollection) {
    // The CJK faces share one .ttc file: the face index must follow the locale.
    std::set<std::string> seen;
    for (const char* loc : {"en", "ja_JP", "ko_KR", "zh", "zh_HK"}) {
        text_set_locale(loc);
        for (bool bold : {false, true}) {
            std::string d = primary_font_description(bold);
            EXPECT_FALSE(d.empty()) << loc;
            EXPECT_TRUE(seen.insert(d).second) << loc << " shares " << d;
        }
    }
    text_set_locale("ru");
    EXPECT_EQ(seen.count(primary_font_description(false)), 1u);  // Cyrillic is in Noto Sans
    text_set_locale("en");
}

TEST(Text, WrapsAtTheWidthAndBetweenCjkCharacters) {
    text_set_locale("en");
    TextStyle st;
    std::string latin = "Buy packs of fish in the shop and raise them in your tank";
    Vec2 one = measure_text(latin, st);
    Vec2 wrapped = measure_text(latin, st, 300);
    EXPECT_LE(wrapped.x, 300);
    EXPECT_GE(wrapped.y, one.y * 3);
    // Newlines always break.
    EXPECT_DOUBLE_EQ(measure_text("a\nb\nc", st).y, 3 * text_line_height(st));
    text_set_locale("ja_JP");
    std::string ja = "魚を育てて、コレクションを完成させましょう。";
    TextLayout l = layout_text(ja, st, 200);
    EXPECT_GT(l.lines.size(), 2u);
    for (double w : l.widths) EXPECT_LE(w, 200);
    std::string joined;
    for (auto& line : l.lines) joined += line;
    EXPECT_EQ(joined, ja);  // nothing lost at the breaks
    text_set_locale("en");
}

TEST(Screenshot, RendersTheSceneWithMaterialsAndTint) {
    TempRes res;
    auto& table = MaterialTable::current();
    table.clear();
    table.bind("dark", MaterialEffect::SILHOUETTE);
    table.bind("grey", MaterialEffect::SATURATION);
    table.bind("cut", MaterialEffect::CUT_LEFT);
    SceneTree tree;
    tree.root()->add_child(std::make_unique<Box>(nullptr, Rect2(0, 0, 1920, 1080), Color(0, 0, 1, 1)));
    auto pic = solid(100, 100, 255, 200, 0);
    auto plain = tree.root()->make_child<Sprite2D>("Plain");
    plain->set_texture_object(pic);
    plain->set_position({200, 200});
    auto shadow = tree.root()->make_child<Sprite2D>("Shadow");
    shadow->set_texture_object(pic);
    shadow->set_position({500, 200});
    shadow->set_shader_param("dark", true);
    auto grey = tree.root()->make_child<Sprite2D>("Grey");
    grey->set_texture_object(pic);
    grey->set_position({800, 200});
    grey->set_shader_param("grey", 0.0);
    auto cut = tree.root()->make_child<Sprite2D>("Cut");
    cut->set_texture_object(pic);
    cut->set_position({1100, 200});
    cut->set_shader_param("cut", 0.5);
    auto plain_too = tree.root()->make_child<Sprite2D>("Unregistered");
    plain_too->set_texture_object(pic);
    plain_too->set_position({1400, 200});
    plain_too->set_shader_param("Silhouette", true);  // not in the table: drawn as it is
    auto* ui = tree.root()->add_child(std::make_unique<CanvasLayer>(1));
    auto* tint = tree.root()->make_child<ScreenTint>("Night");
    tint->set_color(Color(0.5f, 0.5f, 0.5f, 1));
    auto* top = ui->make_child<Sprite2D>("Top");
    top->set_texture_object(pic);
    top->set_position({200, 600});
    std::string file = (res.dir / "Sprites" / "frame.png").string();
    ASSERT_TRUE(save_screenshot(tree, file));
    table.clear();
    auto shot = load_texture("Sprites/frame.png");
    ASSERT_FALSE(shot->is_placeholder());
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
    };
    Color orange_half{0.5f, 200 / 255.f * 0.5f, 0};
    EXPECT_TRUE(near(shot->pixel(200, 200), orange_half)) << shot->pixel(200, 200).to_hex();
    Color s = shot->pixel(500, 200);
    EXPECT_LT(s.r + s.g + s.b, 0.15f) << s.to_hex();
    Color g = shot->pixel(800, 200);
    EXPECT_NEAR(g.r, g.g, 0.02f);
    EXPECT_NEAR(g.g, g.b, 0.02f);
    EXPECT_GT(g.r, 0.2f);
    EXPECT_TRUE(near(shot->pixel(1070, 200), Color(0, 0, 0.5f))) << "cut away, background shows";
    EXPECT_TRUE(near(shot->pixel(1130, 200), orange_half));
    EXPECT_TRUE(near(shot->pixel(1400, 200), orange_half)) << shot->pixel(1400, 200).to_hex();
    // The layer above the tint is not darkened.
    EXPECT_TRUE(near(shot->pixel(200, 600), Color(1, 200 / 255.f, 0))) << shot->pixel(200, 600).to_hex();
}

// A bordered box with rounded corners is a ring between two outlines taken point by point; the
// inner one's corners shrink to nothing on small or thin boxes (a progress bar's fill near 0).
TEST(SdlRenderContext, RoundedOutlinesPairUpWhateverTheRadius) {
    struct Case { const char* what; Rect2 r; double radius; int seg; };
    const Case cases[] = {
        {"round", {0, 0, 100, 40}, 10, 6},  {"square corners", {0, 0, 100, 40}, 0, 6},
        {"radius above half", {0, 0, 8, 40}, 30, 4}, {"no size", {5, 5, 0, 0}, 4, 3},
        {"negative size", {0, 0, -4, 10}, 4, 3}, {"no arc", {0, 0, 10, 10}, 3, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlRenderContext::rounded_outline(c.r, c.radius, c.seg).size(), size_t(4 * (c.seg + 1))) << c.what;

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 270, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    {
        SdlRenderContext rc(r);
        rc.begin_frame(0);
        const Transform2D xf;
        const Color fill{0, 0, 1, 1}, border{1, 0, 0, 1};
        // Borders as wide as the corners or wider, and boxes too small for their border.
        for (double w : {400.0, 12.0, 6.0, 2.0, 0.5})
            for (double radius : {0.0, 3.0, 8.0, 40.0}) rc.draw_rounded_rect(Rect2(100, 100, w, 200), xf, radius, fill, 8, border);
        rc.draw_rounded_rect(Rect2(1000, 700, 600, 200), xf, 1e300, fill, 4, border);
        rc.end_frame();
    }
    Texture::forget_renderer(r);
    SDL_DestroyRenderer(r);
    // The wide box's border is drawn (the canvas is shown at a quarter of its size).
    SDL_LockSurface(surface);
    const uint32_t px = static_cast<const uint32_t*>(surface->pixels)[size_t(25) * (surface->pitch / 4) + 75];
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    EXPECT_EQ(px & 0x00ffffffu, 0x00ff0000u) << std::hex << px;
}

TEST(SdlRenderContext, ABoxOnFractionalPixelsShowsNothingThroughItsSeams) {
    // A box grown a little under the pointer: its nine pieces meet on fractional pixels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, 0xFFFF00FFu);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(r, nullptr);
    const Rect2 box{100.3, 100.7, 300, 90};
    Transform2D xf = Transform2D::make({7.45, 3.15}, 0, {1.037, 1.043});
    {
        SdlRenderContext rc(r);
        rc.begin_frame(0, {1, 0, 1, 1}, true);
        auto white = Texture::from_rgba(30, 30, std::vector<uint8_t>(30 * 30 * 4, 255), "white");
        rc.draw_nine_patch(white, box, xf, 8, 9, 8, 9, {1, 1, 1, 1});
        rc.end_frame();
    }
    Texture::forget_renderer(r);
    SDL_DestroyRenderer(r);
    const Vec2 a = xf.apply(box.pos), b = xf.apply(box.end());
    int holes = 0;
    SDL_LockSurface(surface);
    for (int y = int(a.y) + 2; y < int(b.y) - 2; ++y)
        for (int x = int(a.x) + 2; x < int(b.x) - 2; ++x)
            if ((static_cast<const uint32_t*>(surface->pixels)[size_t(y) * (surface->pitch / 4) + x] & 0xffffffu) == 0xff00ffu)
                ++holes;
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    EXPECT_EQ(holes, 0);
}

TEST(Sprite2D, FramesRegionsAndOpaquePixels) {
    std::vector<uint8_t> px(8 * 4 * 4, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) px[(y * 8 + x) * 4 + 3] = 255;  // the left quarter is opaque
    auto tex = Texture::from_rgba(8, 4, px, "sheet");
    Sprite2D s;
    s.set_texture_object(tex);
    EXPECT_EQ(s.local_bounds(), Rect2(-4, -2, 8, 4));
    EXPECT_TRUE(s.is_pixel_opaque({-3.5, 0}));
    EXPECT_FALSE(s.is_pixel_opaque({3.5, 0}));
    s.set_flip_h(true);
    EXPECT_TRUE(s.is_pixel_opaque({3.5, 0}));
    s.set_hframes(4);
    s.set_vframes(2);
    s.set_frame(5);
    EXPECT_EQ(s.source_rect(), Rect2(2, 2, 2, 2));
    s.set_frame(99);
    EXPECT_EQ(s.frame(), 7);
    s.set_centered(false);
    s.set_offset({1, 1});
    EXPECT_EQ(s.local_bounds(), Rect2(1, 1, 2, 2));
    EXPECT_TRUE(s.set("texture", "Sprites/Not/There.png"));
    EXPECT_TRUE(s.texture()->is_placeholder());
}

TEST(Particles2D, OneShotEmitsItsAmountAndFinishesOnce) {
    SceneTree tree;
    auto* p = tree.root()->make_child<Particles2D>("Burst");
    p->amount = 12;
    p->lifetime = 0.5;
    p->one_shot = true;
    p->explosiveness = 1.0;
    p->initial_velocity_min = p->initial_velocity_max = 100;
    int finished = 0;
    p->finished.connect(nullptr, "count", [&] { ++finished; });
    tree.step(0.01);
    EXPECT_EQ(p->alive_count(), 12u);
    for (int i = 0; i < 100; ++i) tree.step(0.02);
    EXPECT_EQ(p->alive_count(), 0u);
    EXPECT_FALSE(p->emitting());
    EXPECT_EQ(finished, 1);
    p->restart();
    tree.step(0.01);
    EXPECT_EQ(p->alive_count(), 12u);
    for (int i = 0; i < 100; ++i) tree.step(0.02);
    EXPECT_EQ(finished, 2);
    // Switched on again after it went quiet: it bursts once more.
    p->set_emitting(true);
    tree.step(0.01);
    EXPECT_EQ(p->alive_count(), 12u);
    for (int i = 0; i < 100; ++i) tree.step(0.02);
    EXPECT_EQ(finished, 3);
}

TEST(Particles2D, StreamKeepsAboutAmountAlive) {
    Particles2D p;
    p.amount = 20;
    p.lifetime = 1.0;
    for (int i = 0; i < 300; ++i) p.advance(1 / 60.0);
    EXPECT_NEAR(double(p.alive_count()), 20.0, 2.0);
}
