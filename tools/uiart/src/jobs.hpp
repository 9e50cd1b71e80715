// The list of pictures the generator makes. Each module adds its own jobs.
#pragma once

#include "paint.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace uiart {

struct Job {
    std::string path;   // relative to the resource root, e.g. "Sprites/Food/Food1.png"
    std::string sheet;  // contact sheet it belongs to
    std::function<std::unique_ptr<Img>(Rng&)> make;
};
using Jobs = std::vector<Job>;

struct Items {
    std::vector<std::string> gravel;
    std::vector<std::string> decorations;
};

// A 9-slice picture of the interface skin: margins that stay unscaled.
struct SkinEntry {
    std::string name;  // file name below Sprites/UI without ".png"
    int left, top, right, bottom;
};

void add_card_jobs(Jobs& jobs);
void add_pack_jobs(Jobs& jobs);
void add_tank_jobs(Jobs& jobs, const Items& items);
void add_decoration_jobs(Jobs& jobs, const Items& items);
void add_ui_jobs(Jobs& jobs);
void add_logo_jobs(Jobs& jobs);
void add_misc_jobs(Jobs& jobs);

// Every picture for the given item lists, in a fixed order.
Jobs all_jobs(const Items& items);
// Reads and checks items.json; on failure writes the reasons to `error` and returns false.
bool read_items(const std::string& path, Items& items, std::string& error);

std::vector<SkinEntry> skin_entries();
// Where cards place their parts (the transparent picture window, the text plaque, the gem).
std::string card_layout_json();

// Names the generator knows how to draw; items.json may only list these.
const std::vector<std::string>& known_gravel();
const std::vector<std::string>& known_decorations();

// Faceted gem (sides 0: smooth round stone) in the house style.
void draw_gem(cairo_t* cr, double cx, double cy, double r, const Col& c, int sides, double rot, double lw);

// A gold coin with a little fish stamped on it.
void draw_coin(cairo_t* cr, double cx, double cy, double r);

// A friendly cartoon fish in the house style, used by the logo, the packs and the icon.
struct FishLook {
    Col body{1.0, 0.55, 0.2, 1};
    Col belly{1.0, 0.85, 0.55, 1};
    Col fin{1.0, 0.4, 0.25, 1};
    Col stripe{1, 1, 1, 0};    // alpha 0: no stripes
    int stripes = 0;
    double height = 0.62;      // body height relative to length
    double tail = 1.0;         // tail size factor
    double dorsal = 1.0;       // dorsal fin size factor
    bool spots = false;
    Col spot{1, 1, 1, 0.6};
    bool shiny = false;        // metallic gold sheen with sparkles
    bool rainbow = false;      // hue bands across the body
    bool moon = false;         // a pale moon-like disc body
    bool parrot_beak = false;  // a beak-like mouth
    double line = 0;           // outline width; 0: derived from the length
};
// Draws the fish centred at (cx, cy), length len (tail tip to nose), facing right.
void draw_fish(cairo_t* cr, double cx, double cy, double len, const FishLook& look, uint64_t seed = 1);

}  // namespace uiart
