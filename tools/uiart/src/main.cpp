// gf_uiart: draws every picture of the game except the fish themselves (cards, packs,
// tank backgrounds, gravel, decorations, food, interface skin, icons, logo, effects).
//
//   gf_uiart --out RES_DIR [--items items.json] [--contact-sheet DIR] [--threads N] [--only TEXT]
//
// The output is deterministic: every picture draws with its own generator seeded from its
// path, so the bytes do not depend on the number of workers or their order.

#include "jobs.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <sched.h>

namespace fs = std::filesystem;
using namespace uiart;

namespace {

// Cores this process may run on (honours taskset and container limits), at least 2.
unsigned default_threads() {
    // hardware_concurrency may return 0 when the count is unknown; the lower bound in the return
    // covers that case as well as a process pinned to a single core.
    unsigned n = std::thread::hardware_concurrency();
    cpu_set_t set;
    // The affinity mask replaces the hardware count only when the call succeeds, so a failure
    // keeps the first value. Pinned to 3 cores of 16, the result is 3.
    if (sched_getaffinity(0, sizeof set, &set) == 0) n = static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(2u, n);
}

void usage() {
    std::fprintf(stderr,
                 "usage: gf_uiart --out RES_DIR [--items items.json] [--contact-sheet DIR]\n"
                 "                [--threads N] [--only TEXT]\n");
}

// A file that cannot be opened leaves the stream in its failed state, so the conversion to bool
// reports that case too, without a separate check.
bool write_text(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// One review sheet per group: every picture on a checkerboard, with its path below it.
void write_sheets(const fs::path& out_root, const fs::path& dir, const Jobs& jobs) {
    // The map orders the sheets by name. The groups hold pointers into jobs, so jobs must not grow
    // or be reordered while this runs.
    std::map<std::string, std::vector<const Job*>> groups;
    for (const auto& j : jobs) groups[j.sheet].push_back(&j);
    fs::create_directories(dir);
    for (const auto& [name, list] : groups) {
        const bool wide = name == "backgrounds";
        // The picture area is lower than its cell: 250 - 210 or 390 - 360 leaves room for the two
        // text lines written below it.
        const int cw = wide ? 640 : 240, ch = wide ? 390 : 250, pic_h = wide ? 360 : 210;
        const int cols = wide ? 2 : 6;
        // Rounds up so that a partly filled last row still gets its space: 13 pictures in 6
        // columns give (13 + 5) / 6 = 3 rows.
        const int rows = static_cast<int>((list.size() + cols - 1) / cols);
        Img sheet(cols * cw + 20, rows * ch + 20);
        cairo_t* cr = sheet.cr();
        set(cr, hex(0x22303f));
        cairo_paint(cr);
        for (size_t i = 0; i < list.size(); ++i) {
            const int cx = 10 + static_cast<int>(i % cols) * cw, cy = 10 + static_cast<int>(i / cols) * ch;
            // checkerboard shows transparency
            for (int y = 0; y < pic_h; y += 12)
                for (int x = 0; x < cw - 10; x += 12) {
                    set(cr, ((x / 12 + y / 12) % 2) ? hex(0x56606c) : hex(0x48515c));
                    cairo_rectangle(cr, cx + x, cy + y, 12, 12);
                    cairo_fill(cr);
                }
            // Reads the finished file back from disk, so the pool must have ended before. On
            // failure cairo returns a surface in an error state rather than null, which is why the
            // status is tested and the surface is destroyed on both paths.
            cairo_surface_t* s = cairo_image_surface_create_from_png((out_root / list[i]->path).string().c_str());
            if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
                const double sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
                // The 1.0 keeps small pictures at their own size. A 512 x 512 picture in a 240
                // wide cell gets min(1, 226 / 512, 206 / 512) = 0.402 and is shown about 206
                // pixels high.
                const double k = std::min({1.0, (cw - 14) / sw, (pic_h - 4) / sh});
                const double dw = sw * k, dh = sh * k;
                cairo_save(cr);
                cairo_translate(cr, cx + (cw - 10 - dw) / 2, cy + (pic_h - dh) / 2);
                cairo_scale(cr, k, k);
                cairo_set_source_surface(cr, s, 0, 0);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
                char dim[32];
                std::snprintf(dim, sizeof dim, "%dx%d", static_cast<int>(sw), static_cast<int>(sh));
                cairo_set_font_face(cr, bold_font());
                cairo_set_font_size(cr, 10);
                set(cr, hex(0x9fb3c8));
                // Written only for a picture that loaded, so a cell with a name but no size marks
                // a file that could not be read.
                cairo_move_to(cr, cx + 2, cy + pic_h + 26);
                cairo_show_text(cr, dim);
            }
            cairo_surface_destroy(s);
            std::string label = fs::path(list[i]->path).stem().string();
            // Names above 30 characters become 28 plus two dots, so a label has 30 characters at
            // most and stays near its own cell.
            if (label.size() > 30) label = label.substr(0, 28) + "..";
            cairo_set_font_face(cr, bold_font());
            cairo_set_font_size(cr, 11);
            set(cr, hex(0xf0f4f8));
            cairo_move_to(cr, cx + 2, cy + pic_h + 13);
            cairo_show_text(cr, label.c_str());
        }
        sheet.write_png((dir / (name + ".png")).string());
    }
    // Cards as the player sees them: water, a fish, frame and gem, for every set and rarity.
    const char* folders[] = {"Freshwater", "River", "Tropical", "Ocean", "Giant", "Gold", "Rainbow"};
    const char* waters[] = {"Card_Background0", "Card_Background1", "Card_Background2", "Card_Background3",
                            "Card_Background4", "Gold_Background", "Rainbow_Background"};
    Img prev(5 * 250 + 10, 7 * 350 + 10);
    set(prev.cr(), hex(0x22303f));
    cairo_paint(prev.cr());
    // The caller owns the returned surface and must destroy it, even when loading failed.
    auto load = [&](const std::string& rel) {
        return cairo_image_surface_create_from_png((out_root / rel).string().c_str());
    };
    // One fish serves all 35 cards, so it is released after both loops, while the other two layers
    // and the gem are loaded and released for each card.
    cairo_surface_t* fish = load("Sprites/Logo_Layers/6.png");
    for (int s = 0; s < 7; ++s)
        for (int r = 1; r <= 5; ++r) {
            const double x = 10 + (r - 1) * 250, y = 10 + s * 350;
            cairo_surface_t* parts[3] = {load(std::string("Sprites/Fish_Card_Backgrounds/") + waters[s] + ".png"),
                                         fish,
                                         load(std::string("Sprites/Card_Background/") + folders[s] +
                                              "/Card_Background" + std::to_string(r) + ".png")};
            for (int k = 0; k < 3; ++k) {
                // A layer that failed to load is skipped and the rest of the card is still drawn.
                // The order of parts is the stacking order: water, fish, then frame.
                if (cairo_surface_status(parts[k]) != CAIRO_STATUS_SUCCESS) continue;
                if (k == 1)
                    draw_fit(prev.cr(), parts[k], x + 20, y + 20, 200, 192);
                else
                    draw_fit(prev.cr(), parts[k], x, y, 240, 340);
            }
            cairo_surface_t* gem = load("Sprites/Rarity_Gems" + std::to_string(r) + ".png");
            // The 40 wide gem box starts 100 pixels in, which centres it on the 240 wide card: 100
            // + 40 + 100.
            if (cairo_surface_status(gem) == CAIRO_STATUS_SUCCESS) draw_fit(prev.cr(), gem, x + 100, y + 199, 40, 40);
            cairo_surface_destroy(gem);
            cairo_surface_destroy(parts[0]);
            cairo_surface_destroy(parts[2]);
        }
    cairo_surface_destroy(fish);
    prev.write_png((dir / "card_preview.png").string());

    // Packs as the shop and the holder show them: pouch with its fish in front.
    {
        const char* names[] = {"Freshwater Friends", "River Fish", "Tropical Fish", "Ocean Zone", "Giants"};
        Img pk(6 * 250 + 10, 340);
        set(pk.cr(), hex(0x22303f));
        cairo_paint(pk.cr());
        for (int i = 0; i < 6; ++i) {
            const std::string back = i < 5 ? std::string("Sprites/Packs/") + names[i] + "_Background.png"
                                           : std::string("Sprites/Packs_Background6.png");
            // names has five entries, so the sixth pouch, whose background comes from its own
            // path, borrows the front of the first pack.
            const std::string front = std::string("Sprites/Packs/") + names[i < 5 ? i : 0] + "_Front.png";
            // The background goes first because the front has to cover it; both are fitted into
            // the same box.
            for (const auto& rel : {back, front}) {
                cairo_surface_t* s = load(rel);
                if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) draw_fit(pk.cr(), s, 10 + i * 250, 10, 240, 320);
                cairo_surface_destroy(s);
            }
        }
        pk.write_png((dir / "pack_preview.png").string());
    }

    // The skin stretched the way the widget renderer will: nine slices, corners kept.
    const std::map<std::string, std::pair<int, int>> stretch = {
        {"Button_Normal", {300, 72}},  {"Button_Green_Hover", {220, 90}}, {"Button_Red_Pressed", {260, 72}},
        {"Button_Disabled", {200, 72}}, {"Panel_Light", {420, 220}},     {"Panel_Dark", {420, 220}},
        {"Popup_Window", {520, 340}},   {"Tab_Active", {220, 56}},        {"Tab_Inactive", {220, 56}},
        {"Slider_Track", {360, 28}},    {"Slider_Fill", {220, 28}},       {"Progress_Background", {360, 36}},
        {"Progress_Fill", {240, 36}},   {"Edit_Field", {360, 56}},        {"Edit_Field_Focus", {360, 56}},
        {"Scroll_Track", {24, 240}},    {"Scroll_Grabber", {24, 120}},    {"Sticker_Panel_Legendary", {128, 128}}};
    Img sk(1400, 1100);
    set(sk.cr(), hex(0x3a5f8a));
    cairo_paint(sk.cr());
    double x = 20, y = 20, row_h = 0;
    for (const auto& e : skin_entries()) {
        // Only skin entries listed in the table are shown. They are placed in the order of
        // skin_entries(), not in the order of the map.
        auto it = stretch.find(e.name);
        if (it == stretch.end()) continue;
        cairo_surface_t* src = load("Sprites/UI/" + e.name + ".png");
        if (cairo_surface_status(src) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(src);
            continue;
        }
        const double W = it->second.first, H = it->second.second;
        // Starts a new row when the right edge would pass 1380. The step down uses the tallest
        // piece of the row just ended, so pieces of different heights do not overlap.
        if (x + W > 1380) {
            x = 20;
            y += row_h + 20;
            row_h = 0;
        }
        const double sw = cairo_image_surface_get_width(src), sh = cairo_image_surface_get_height(src);
        // xs and ys are the cut lines in the source, xd and yd those in the target. The outer
        // bands are equally wide in both, so corners keep their size and only the middle
        // stretches: with insets of 20, a 64 wide source stretched to 300 takes its middle from 24
        // to 260.
        const double xs[4] = {0, static_cast<double>(e.left), sw - e.right, sw};
        const double ys[4] = {0, static_cast<double>(e.top), sh - e.bottom, sh};
        const double xd[4] = {0, static_cast<double>(e.left), W - e.right, W};
        const double yd[4] = {0, static_cast<double>(e.top), H - e.bottom, H};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const double w0 = xs[i + 1] - xs[i], h0 = ys[j + 1] - ys[j];
                const double w1 = xd[i + 1] - xd[i], h1 = yd[j + 1] - yd[j];
                // An inset of 0 makes an empty band. Skipping it avoids a division by zero and a
                // scale of 0, which would put the cairo context into a lasting error state.
                if (w0 <= 0 || h0 <= 0 || w1 <= 0 || h1 <= 0) continue;
                cairo_save(sk.cr());
                // The clip is set before the scale, so it is measured in sheet pixels and limits
                // the paint below to this one slice.
                cairo_rectangle(sk.cr(), x + xd[i], y + yd[j], w1, h1);
                cairo_clip(sk.cr());
                cairo_translate(sk.cr(), x + xd[i], y + yd[j]);
                cairo_scale(sk.cr(), w1 / w0, h1 / h0);
                // The offset is in source pixels because the scale is already active; it brings
                // the corner of the slice to the origin.
                cairo_set_source_surface(sk.cr(), src, -xs[i], -ys[j]);
                // Padding repeats the border pixels, so filtering at the rim of the picture does
                // not mix in transparent ones.
                cairo_pattern_set_extend(cairo_get_source(sk.cr()), CAIRO_EXTEND_PAD);
                cairo_paint(sk.cr());
                cairo_restore(sk.cr());
            }
        cairo_surface_destroy(src);
        x += W + 20;
        row_h = std::max(row_h, H);
    }
    sk.write_png((dir / "skin_stretched.png").string());
}

}  // namespace

// Returns 2 for a wrong command line, 1 for a failed read or write and 0 otherwise. The pictures
// come first, then the JSON descriptions, the sheets that read the pictures back, and the stamp at
// the very end.
int main(int argc, char** argv) {
    std::string out, items_path, sheet_dir, only;
    unsigned threads = default_threads();
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Advances i past the value, so the loop does not take it for an option. With no argument
        // left it prints the usage and exits with 2.
        auto val = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        // For --threads, text that is not a number becomes 0 in atoi and is then raised to 1.
        if (a == "--out")
            out = val();
        else if (a == "--items")
            items_path = val();
        else if (a == "--contact-sheet")
            sheet_dir = val();
        else if (a == "--only")
            only = val();
        else if (a == "--threads")
            threads = static_cast<unsigned>(std::max(1, std::atoi(val().c_str())));
        else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "gf_uiart: unknown option %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    if (out.empty()) {
        usage();
        return 2;
    }
    // The default lies beside the program as named in argv[0]. Started by bare name through PATH,
    // the parent path is empty and items.json is looked up in the current directory.
    if (items_path.empty()) items_path = (fs::path(argv[0]).parent_path() / "items.json").string();

    Items items;
    std::string error;
    if (!read_items(items_path, items, error)) {
        std::fprintf(stderr, "%s", error.c_str());
        return 1;
    }

    const auto t0 = std::chrono::steady_clock::now();
    Jobs jobs = all_jobs(items);
    if (!only.empty())
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                                  [&](const Job& j) { return j.path.find(only) == std::string::npos; }),
                   jobs.end());
    // Biggest pictures first so the workers finish together.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        // Compares only whether a job belongs to the backgrounds; the stable sort keeps the order
        // of all_jobs inside both groups.
        return (a.sheet == "backgrounds") > (b.sheet == "backgrounds");
    });

    const fs::path root(out);
    // The set folds repeated directories into one. They are all made before the pool starts, so
    // the workers need not create directories.
    std::set<fs::path> dirs;
    for (const auto& j : jobs) dirs.insert((root / j.path).parent_path());
    for (const auto& d : dirs) fs::create_directories(d);

    bold_font();  // resolve the font once before the workers start
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex log_mu;
    auto worker = [&] {
        for (;;) {
            // fetch_add hands each index to exactly one worker, so no job is drawn twice. The
            // counter ends above jobs.size(), once for each worker that found nothing left.
            const size_t i = next.fetch_add(1);
            if (i >= jobs.size()) return;
            const Job& j = jobs[i];
            Rng rng(j.path);
            std::unique_ptr<Img> img = j.make(rng);
            const fs::path p = root / j.path;
            // The picture is written beside its final name and then renamed, so an interrupted
            // write does not leave half a picture under the real path.
            const fs::path tmp = p.string() + ".tmp";
            if (!img || !img->write_png(tmp.string())) {
                std::lock_guard<std::mutex> lk(log_mu);
                std::fprintf(stderr, "gf_uiart: failed to write %s\n", p.string().c_str());
                failed = true;
                // One failure does not stop the rest: the worker takes the next job, and main
                // returns 1 after the join.
                continue;
            }
            std::error_code ec;
            // The error_code form does not throw; an exception leaving a thread function would end
            // the whole process.
            fs::rename(tmp, p, ec);
            if (ec) {
                std::lock_guard<std::mutex> lk(log_mu);
                std::fprintf(stderr, "gf_uiart: cannot move %s into place: %s\n", p.string().c_str(),
                             ec.message().c_str());
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    // No more workers than jobs: 8 threads for 3 pictures start 3. An empty list still starts one,
    // which returns at once.
    const unsigned n = std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(1, jobs.size())));
    for (unsigned t = 0; t < n; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    if (failed) return 1;

    // A run limited by --only leaves the descriptions and the stamp as they are, since it covers
    // just part of the pictures.
    if (only.empty()) {
        // ordered_json keeps the order of insertion, so skin.json lists its entries as
        // skin_entries() returns them instead of alphabetically.
        nlohmann::ordered_json skin;
        for (const auto& e : skin_entries())
            skin[e.name] = {{"file", "Sprites/UI/" + e.name + ".png"},
                            {"left", e.left},
                            {"top", e.top},
                            {"right", e.right},
                            {"bottom", e.bottom}};
        fs::create_directories(root / "Sprites/UI");
        fs::create_directories(root / "Sprites/Card_Background");
        if (!write_text(root / "Sprites/UI/skin.json", skin.dump(2) + "\n") ||
            !write_text(root / "Sprites/Card_Background/layout.json", card_layout_json())) {
            std::fprintf(stderr, "gf_uiart: cannot write the skin description\n");
            return 1;
        }
    }
    if (!sheet_dir.empty()) write_sheets(root, sheet_dir, jobs);
    if (only.empty()) {
        if (!write_text(root / "Sprites/.uiart.stamp", std::to_string(jobs.size()) + " pictures\n")) return 1;
    }
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("gf_uiart: %zu pictures in %.2f s with %u workers\n", jobs.size(), secs, n);
    return 0;
}
