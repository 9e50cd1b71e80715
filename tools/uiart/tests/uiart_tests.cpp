// Checks of the interface art: the pictures the game loads exist, line up with the layout
// the widgets rely on, and come out the same every time.
#include "jobs.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <atomic>
#include <thread>

using namespace uiart;

namespace {

// A failed read is reported with EXPECT, because the ASSERT macros only compile in functions
// returning void. The caller therefore still gets whatever the reader left in items, and its loops
// may run over short or empty lists after the failure is recorded.
Items committed_items() {
    Items items;
    std::string error;
    EXPECT_TRUE(read_items(GF_UIART_ITEMS, items, error)) << error;
    return items;
}

// Searches by exact path and returns a reference into jobs, so the Jobs passed in must outlive the
// result; every caller keeps it in a local. A miss records a failure and hands back a 1 by 1
// placeholder job, which lets the caller go on to render something. The placeholder is static
// because it too is returned by reference.
const Job& find_job(const Jobs& jobs, const std::string& path) {
    for (const auto& j : jobs)
        if (j.path == path) return j;
    ADD_FAILURE() << "no job for " << path;
    static const Job none{"", "", [](Rng&) { return std::make_unique<Img>(1, 1); }};
    return none;
}

// Builds a fresh Rng from the job's own path on each call, so the random sequence a picture gets
// does not depend on which pictures were rendered before it or on which thread renders it.
std::unique_ptr<Img> render(const Job& j) {
    Rng rng(j.path);
    return j.make(rng);
}

// Reads one pixel's alpha, 0 to 255. Cairo needs the flush before its memory is read directly. The
// stride counts bytes, so the row offset is added to the byte pointer before the cast to 32-bit
// pixels; alpha is the top byte, so 0xFF102030 gives 255. This holds for 32-bit ARGB surfaces
// only, and x and y must lie inside the picture since nothing checks them.
uint8_t alpha_at(const Img& img, int x, int y) {
    cairo_surface_flush(img.surface());
    const unsigned char* d = cairo_image_surface_get_data(img.surface());
    const int stride = cairo_image_surface_get_stride(img.surface());
    return reinterpret_cast<const uint32_t*>(d + y * stride)[x] >> 24;
}

}  // namespace

TEST(UiartItems, CommittedListIsComplete) {
    const Items items = committed_items();
    EXPECT_GE(items.gravel.size(), 6u);
    EXPECT_LE(items.gravel.size(), 8u);
    EXPECT_GE(items.decorations.size(), 8u);
}

TEST(UiartItems, BadListsAreRefused) {
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"unknown gravel", R"({"gravel": ["Ocean Floor", "Moon Dust"], "decorations": ["Treasure Chest"]})"},
        {"gravel twice", R"({"gravel": ["Ocean Floor", "Ocean Floor"], "decorations": ["Treasure Chest"]})"},
        {"no default gravel", R"({"gravel": ["Lava Rock"], "decorations": ["Treasure Chest"]})"},
        {"no default decoration", R"({"gravel": ["Ocean Floor"], "decorations": ["Castle"]})"},
        {"unknown decoration", R"({"gravel": ["Ocean Floor"], "decorations": ["Treasure Chest", "Rocket"]})"},
        {"missing key", R"({"gravel": ["Ocean Floor"]})"},
        {"not json", R"({"gravel": [)"},
        {"names not text", R"({"gravel": [1], "decorations": ["Treasure Chest"]})"},
    };
    const auto path = std::filesystem::temp_directory_path() / "uiart_items_test.json";
    for (const auto& c : cases) {
        {
            // The inner block closes the stream, which writes the text out before read_items opens
            // the same path. Each case overwrites the file of the one before.
            std::ofstream out(path);
            out << c.text;
        }
        // Both are new for each case, so a message left by an earlier case cannot satisfy the
        // check that the error is not empty.
        Items items;
        std::string error;
        EXPECT_FALSE(read_items(path.string(), items, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    Items items;
    std::string error;
    // This path is never created, so it covers a file that cannot be opened. Only the false result
    // is checked here, not the message.
    EXPECT_FALSE(read_items((path.string() + ".missing"), items, error));
    std::filesystem::remove(path);
}

TEST(UiartJobs, EveryPictureTheGameLoadsIsMade) {
    const Items items = committed_items();
    const Jobs jobs = all_jobs(items);
    std::set<std::string> paths;
    // insert reports false in second when the path is already there, so this loop finds duplicates
    // while it fills the set used for the lookups below.
    for (const auto& j : jobs) EXPECT_TRUE(paths.insert(j.path).second) << "twice: " << j.path;

    // The expected paths are spelled out here instead of being taken from the jobs, so a picture
    // dropped from all_jobs is noticed. The check runs one way: a job that is not in this list
    // does not fail the test.
    std::vector<std::string> want;
    for (const char* f : {"Freshwater", "River", "Tropical", "Ocean", "Giant", "Gold", "Rainbow"})
        for (int n = 1; n <= 5; ++n)
            want.push_back(std::string("Sprites/Card_Background/") + f + "/Card_Background" + std::to_string(n) + ".png");
    // These numbers run from 0 to 4, while the card frames above run from 1 to 5.
    for (int s = 0; s < 5; ++s)
        want.push_back("Sprites/Fish_Card_Backgrounds/Card_Background" + std::to_string(s) + ".png");
    for (const char* b : {"Painted_Background", "Gold_Background", "Rainbow_Background"})
        want.push_back(std::string("Sprites/Fish_Card_Backgrounds/") + b + ".png");
    for (int n = 1; n <= 5; ++n) {
        want.push_back("Sprites/Rarity_Gems" + std::to_string(n) + ".png");
        want.push_back("Sprites/Collection_Backgrounds/Collection_Background" + std::to_string(n) + ".png");
        want.push_back("Sprites/Food_Thumbnails/Food_Can" + std::to_string(n) + ".png");
    }
    for (int n = 1; n <= 6; ++n) want.push_back("Sprites/Food/Food" + std::to_string(n) + ".png");
    for (const char* s : {"Small", "Medium", "Large"}) {
        want.push_back(std::string("Sprites/Tank_Thumbnails/Tank_Thumbnail_") + s + ".png");
        want.push_back(std::string("Sprites/Tank_Thumbnails/Salt_Thumbnail_") + s + ".png");
    }
    // Each gravel needs two pictures under the same name, a background and a thumbnail; a
    // decoration needs one.
    for (const auto& g : items.gravel) {
        want.push_back("Sprites/Backgrounds/" + g + ".png");
        want.push_back("Sprites/Pebble_Thumbnails/" + g + ".png");
    }
    for (const auto& d : items.decorations) want.push_back("Sprites/Decorations/" + d + ".png");
    for (const char* l : {"6", "Shiny", "Blue_Fish", "Moon_Fish", "Green_Fish", "Parrot_Fish", "Logo"})
        want.push_back(std::string("Sprites/Logo_Layers/") + l + ".png");
    for (const char* p : {"Sprites/Packs_Background6.png", "Sprites/Icons/Question_Mark.png",
                          "Sprites/Hybrid_Masks/Mask10.png", "Sprites/Icons/Icon.png", "Sprites/Icons/Icon_64.png",
                          "Sprites/Icons/Lock_Closed.png", "Sprites/Icons/Lock_Open.png", "Sprites/VFX/Light.png"})
        want.push_back(p);
    for (const auto& w : want) EXPECT_TRUE(paths.count(w)) << "missing " << w;
}

// Renders each sample twice in one process and compares the pixels, which catches state carried
// over from one render to the next. Nothing is compared with stored pictures, so a deliberate
// change of the art does not fail here.
TEST(UiartJobs, SameInputSameBytes) {
    const Jobs jobs = all_jobs(committed_items());
    for (const char* p : {"Sprites/Decorations/Treasure Chest.png", "Sprites/Pebble_Thumbnails/Lava Rock.png",
                          "Sprites/Fish_Card_Backgrounds/Card_Background2.png", "Sprites/Logo_Layers/Shiny.png"}) {
        const Job& j = find_job(jobs, p);
        auto a = render(j), b = render(j);
        // The sizes must stop the test when they differ, because the byte count below comes from
        // the first picture alone and memcmp would otherwise run over the second one's buffer.
        ASSERT_EQ(a->w(), b->w());
        ASSERT_EQ(a->h(), b->h());
        cairo_surface_flush(a->surface());
        cairo_surface_flush(b->surface());
        const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(a->surface())) * a->h();
        EXPECT_EQ(0, std::memcmp(cairo_image_surface_get_data(a->surface()),
                                 cairo_image_surface_get_data(b->surface()), bytes))
            << p;
    }
}

// The widget renderer stretches the middle of a 9-slice picture: margins must leave a middle.
TEST(UiartSkin, MarginsLeaveAStretchableMiddle) {
    const Jobs jobs = all_jobs(committed_items());
    for (const auto& e : skin_entries()) {
        const Job& j = find_job(jobs, "Sprites/UI/" + e.name + ".png");
        auto img = render(j);
        EXPECT_GE(e.left, 0);
        EXPECT_GE(e.top, 0);
        // Strictly less, so at least one column remains between the margins: with left 10 and
        // right 6, a width of 16 fails and 17 passes.
        EXPECT_LT(e.left + e.right, img->w()) << e.name;
        EXPECT_LT(e.top + e.bottom, img->h()) << e.name;
        // A piece with no margins at all is not treated as stretchable, so its centre may be
        // empty.
        if (e.left + e.right + e.top + e.bottom == 0) continue;
        // the middle of a stretchable piece is filled (some are translucent), so stretching shows no hole
        const int mx = e.left + (img->w() - e.left - e.right) / 2, my = e.top + (img->h() - e.top - e.bottom) / 2;
        // The sample point is the centre of the area between the margins, not of the whole
        // picture: width 40 with left 10 and right 6 gives mx = 10 + 24 / 2 = 22.
        EXPECT_GT(alpha_at(*img, mx, my), 60) << e.name;
    }
}

// Cards are drawn as water, fish, frame and gem: the frame must let the fish show through its
// window and cover the text plaque, as the layout tells the card widget.
TEST(UiartCards, FrameWindowMatchesLayout) {
    // The layout is parsed from the same JSON text the generator provides, so the sample points
    // follow when it changes. at() throws on a missing key, which fails the test instead of
    // yielding a default.
    const auto layout = nlohmann::json::parse(card_layout_json());
    const auto& pic = layout.at("picture");
    const auto& plq = layout.at("plaque");
    const Jobs jobs = all_jobs(committed_items());
    for (const char* f : {"Freshwater", "Giant", "Gold", "Rainbow"})
        for (int r = 1; r <= 5; ++r) {
            auto img = render(find_job(
                jobs, std::string("Sprites/Card_Background/") + f + "/Card_Background" + std::to_string(r) + ".png"));
            ASSERT_EQ(img->w(), layout.at("size")[0].get<int>());
            ASSERT_EQ(img->h(), layout.at("size")[1].get<int>());
            // Centre of the window: x 20 and w 100 would give 70. Only this one pixel is sampled,
            // and it must be fully transparent; the plaque's centre must be fully opaque.
            const int cx = pic.at("x").get<int>() + pic.at("w").get<int>() / 2;
            const int cy = pic.at("y").get<int>() + pic.at("h").get<int>() / 2;
            EXPECT_EQ(alpha_at(*img, cx, cy), 0) << f << r;
            EXPECT_EQ(alpha_at(*img, plq.at("x").get<int>() + plq.at("w").get<int>() / 2,
                               plq.at("y").get<int>() + plq.at("h").get<int>() / 2),
                      255)
                << f << r;
        }
    // the waters fill the card but stay inside its rounded corners
    for (int s = 0; s < 5; ++s) {
        auto img = render(find_job(jobs, "Sprites/Fish_Card_Backgrounds/Card_Background" + std::to_string(s) + ".png"));
        // Two opposite corners stand for all four.
        EXPECT_EQ(alpha_at(*img, 0, 0), 0);
        EXPECT_EQ(alpha_at(*img, img->w() - 1, img->h() - 1), 0);
        EXPECT_EQ(alpha_at(*img, img->w() / 2, img->h() / 2), 255);
    }
}

// A decoration stands on the tank floor: its lowest solid pixels are at the bottom of the picture.
TEST(UiartDecorations, StandOnTheFloor) {
    const Items items = committed_items();
    const Jobs jobs = all_jobs(items);
    for (const auto& name : items.decorations) {
        auto img = render(find_job(jobs, "Sprites/Decorations/" + name + ".png"));
        int lowest = -1;
        // Scans upwards and stops at the first row holding a nearly opaque pixel, so soft shadows
        // with alpha 230 or less do not count as the base. If no row qualifies, lowest stays -1.
        for (int y = img->h() - 1; y >= 0 && lowest < 0; --y)
            for (int x = 0; x < img->w(); ++x)
                if (alpha_at(*img, x, y) > 230) {
                    lowest = y;
                    break;
                }
        // Allows some rows of shadow or soft edge below the base: in a picture 200 high, the
        // lowest solid row must be 160 or greater.
        EXPECT_GE(lowest, img->h() - 40) << name;
        EXPECT_EQ(alpha_at(*img, 0, 0), 0) << name;
    }
}

// The tank background is the back wall of the scene: any hole would show the clear colour.
TEST(UiartBackgrounds, FullyOpaqueCanvas) {
    const Items items = committed_items();
    const Jobs jobs = all_jobs(items);
    for (const auto& g : items.gravel) {
        auto img = render(find_job(jobs, "Sprites/Backgrounds/" + g + ".png"));
        ASSERT_EQ(img->w(), 1920);
        ASSERT_EQ(img->h(), 1080);
        int holes = 0;
        // Samples every third pixel both ways, 640 by 360 points, to keep the test quick; a hole
        // narrower than three pixels can fall between them. Counting first gives one failure per
        // picture instead of one per pixel.
        for (int y = 0; y < img->h(); y += 3)
            for (int x = 0; x < img->w(); x += 3) holes += alpha_at(*img, x, y) != 255;
        EXPECT_EQ(holes, 0) << g;
    }
}

namespace {

// Which sides of the picture carry drawn pixels (alpha above a faint anti-aliasing fringe).
std::string touched_sides(const Img& img) {
    const int w = img.w(), h = img.h();
    auto any_row = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (alpha_at(img, x, y) > 16) return true;
        return false;
    };
    auto any_col = [&](int x) {
        for (int y = 0; y < h; ++y)
            if (alpha_at(img, x, y) > 16) return true;
        return false;
    };
    // Letters are added in the fixed order T, B, L, R, and a drawn corner pixel counts for both of
    // its sides. An empty string means that nothing reaches the edge.
    std::string s;
    if (any_row(0)) s += 'T';
    if (any_row(h - 1)) s += 'B';
    if (any_col(0)) s += 'L';
    if (any_col(w - 1)) s += 'R';
    return s;
}

}  // namespace

// A picture cut by its own edge shows a flat-cut crest, spire or crystal. Only pictures meant to
// fill their box (backgrounds, the waters of the cards, the stretchable skin) may reach it, and
// decorations stand on the tank floor along their lower edge.
TEST(UiartPictures, NothingIsCutAtTheEdge) {
    const Jobs jobs = all_jobs(committed_items());
    // Returns the letters of the sides a picture may touch, in the same alphabet as touched_sides;
    // an empty string permits none.
    auto allowed = [](const std::string& p) -> std::string {
        // rfind with position 0 can match only at the start of the string, which makes it a prefix
        // test.
        auto starts = [&](const char* pre) { return p.rfind(pre, 0) == 0; };
        if (starts("Sprites/Backgrounds/") || starts("Sprites/Fish_Card_Backgrounds/")) return "TBLR";
        if (starts("Sprites/Decorations/")) return "B";
        // the hybrid mask and the shine sweep are textures that run out of their box on purpose
        if (starts("Sprites/Hybrid_Masks/") || p == "Sprites/VFX/Shine.png") return "TBLR";
        // Skin pieces may fill their box, but paths containing Icon_ fall through to the strict
        // rule below.
        if (starts("Sprites/UI/") && p.find("Icon_") == std::string::npos) return "TBLR";
        return "";
    };
    // One slot per job, sized before the threads start. Each index is claimed by a single thread,
    // so the slots need no lock. The makers themselves run concurrently here and must not write to
    // shared state.
    std::vector<std::string> found(jobs.size());
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (int t = 0; t < 4; ++t)
        pool.emplace_back([&] {
            // fetch_add returns the old value, so no two threads get the same index. Each thread
            // ends when it draws an index past the last job.
            for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
                const std::string ok = allowed(jobs[i].path);
                // With all four sides allowed nothing could be reported, so the render is skipped.
                if (ok == "TBLR") continue;
                auto img = render(jobs[i]);
                // Keeps only the sides that are not allowed: a decoration touching B and L records
                // just L.
                for (char side : touched_sides(*img))
                    if (ok.find(side) == std::string::npos) found[i] += side;
            }
        });
    // The threads use this function's locals by reference and write to found, so all must finish
    // before the results are read. Checking afterwards also reports failures in job order, however
    // the work was shared out.
    for (auto& t : pool) t.join();
    for (size_t i = 0; i < jobs.size(); ++i) EXPECT_EQ(found[i], "") << jobs[i].path << " is cut at its edge (sides T, B, L, R)";
}
