// The fish picture generator as a library, shared by the gf_fishart tool and its tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "art.hpp"

namespace fishart {

namespace fs = std::filesystem;

struct Species {
  std::string name;
  int set = 0;
  int rarity = 0;
};

// A tint folder of a species and the colour changes that make it.
struct Tint {
  std::string folder;  // "" for plain
  bool gold = false;
  json morph;          // colour changes of a painted morph
};

// Everything one picture of one tint needs.
struct Look {
  json spec;  // merged description for this tint and age
  Palette pal;
  Col ink;
  bool gold = false;
  GoldRamp ramp;
  double dh = 0, sm = 1, vm = 1;
};

// Painted and Golden pictures differ from plain by at least this mean colour distance per
// drawn pixel (0..1 per channel), so every tint reads at a glance.
constexpr double kMinTintDistance = 0.08;
// Eggs are mostly clear jelly or shell: their tint shows in the yolk and the little one inside.
constexpr double kMinEggTintDistance = 0.04;

enum class Age { Egg, Baby, Adult, Ancient };

struct Options {
  std::string out, catalogue, species, tuning, contact_sheet, only, preview;
  unsigned jobs = 0;  // 0: one worker per available processor
};

void log_line(const std::string& s);
std::vector<std::string> split_csv(const std::string& line);
// False for names that would leave the picture folder ("..", "/" or "\") or are empty.
bool safe_name(const std::string& name);
std::vector<Species> read_catalogue(const std::string& path, bool& ok);
int num_alts(const std::string& name);
std::vector<Tint> tints_for(const std::string& name, const json& spec);
Look make_look(const json& spec, const Tint& t);
cairo_surface_t* render(const Look& L, const std::string& name, int set, Age age, int tint_index, double line_scale);
bool write_png(cairo_surface_t* s, const fs::path& p);
bool draw_species(const Species& sp, const json& spec, const fs::path& out_root, double line_scale);
unsigned worker_count();
// The description of one species with its chain of presets merged in; empty with `err` set on failure.
json merged_species(const json& doc, const std::string& name, std::string& err);
// Mean colour difference of two pictures over the pixels drawn in either (0 same, 1 opposite).
double picture_distance(cairo_surface_t* a, cairo_surface_t* b);
// The tints of a species as drawn: a painted morph that lands too close to plain is pushed further.
std::vector<Tint> settled_tints(const std::string& name, const json& spec, int set);
int run(const Options& o);

}  // namespace fishart
