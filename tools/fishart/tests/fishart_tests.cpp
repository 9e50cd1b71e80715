// Tests of the fish picture generator and of the fish data files it draws from.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>
#include <set>

#include "generator.hpp"

using namespace fishart;

namespace {

// Accepts comments in the file. Broken or missing input throws, which fails the calling test.
json load_json(const char* path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, true, true);
}

// The fields follow the column order of the catalogue, which the brace initialiser in
// catalogue_rows relies on.
struct Row {
  std::string name;
  double hours;
  int set, rarity;
};

// Reads the catalogue without read_catalogue, so the tests do not depend on its filtering. A
// number that does not parse throws here, whereas read_catalogue drops such a row.
std::vector<Row> catalogue_rows() {
  std::ifstream in(GF_FISH_CATALOGUE);
  std::string line;
  // The first line holds the column titles and is thrown away.
  std::getline(in, line);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    auto c = split_csv(line);
    if (c.size() < 4) continue;
    rows.push_back({c[0], std::stod(c[1]), std::stoi(c[2]), std::stoi(c[3])});
  }
  return rows;
}

// The process id keeps test runs at the same time apart. Leftovers are removed first, so a second
// call with the same tag in one process empties the first directory.
fs::path temp_dir(const std::string& tag) {
  fs::path p = fs::temp_directory_path() / ("gf_fishart_" + tag + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Owns the cairo surface and frees it at the end of the scope. A picture that cannot be loaded
// leaves w and h at 0, so tests check the width before they read pixels.
struct Png {
  int w = 0, h = 0;
  cairo_surface_t* s = nullptr;
  explicit Png(const fs::path& p) {
    s = cairo_image_surface_create_from_png(p.string().c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
      w = cairo_image_surface_get_width(s);
      h = cairo_image_surface_get_height(s);
    }
  }
  ~Png() { cairo_surface_destroy(s); }
  // Returns one pixel with alpha in the top byte and colours already multiplied by it. The caller
  // must keep x and y inside the picture.
  uint32_t px(int x, int y) const {
    // The stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + size_t(y) * cairo_image_surface_get_stride(s))[x];
  }
};

// A missing file gives an empty string. Comparisons therefore need a check that the file exists,
// or two missing files would count as equal.
std::string file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// ---------------------------------------------------------------- the catalogue

TEST(FishCatalogue, FiveSetsOfTwentySixInCollectionOrder) {
  auto rows = catalogue_rows();
  ASSERT_EQ(rows.size(), 130u);
  // These add up to 26 fish per set, and five sets give the 130 rows asked for above.
  const int per_rarity[5] = {8, 7, 5, 4, 2};
  std::map<std::pair<int, int>, int> count;
  for (size_t i = 0; i < rows.size(); ++i) {
    ++count[{rows[i].set, rows[i].rarity}];
    if (i > 0) {
      // Pairs compare by set first and by rarity second, so (0, 4) comes before (1, 0). Equal
      // neighbours are allowed.
      auto prev = std::make_pair(rows[i - 1].set, rows[i - 1].rarity);
      EXPECT_LE(prev, std::make_pair(rows[i].set, rows[i].rarity)) << rows[i].name << " is out of collection order";
    }
  }
  for (int s = 0; s < 5; ++s)
    for (int r = 0; r < 5; ++r) EXPECT_EQ((count[{s, r}]), per_rarity[r]) << "set " << s << " rarity " << r;
}

TEST(FishCatalogue, NamesAreUniqueAndSafeAsFolders) {
  std::set<std::string> seen;
  for (auto& r : catalogue_rows()) {
    EXPECT_TRUE(seen.insert(r.name).second) << r.name << " appears twice";
    // Each name becomes a folder below the output directory, so it has to pass the generator's own
    // name check.
    EXPECT_TRUE(safe_name(r.name)) << r.name;
    EXPECT_EQ(r.name.find(','), std::string::npos) << r.name;
  }
}

TEST(FishCatalogue, GoldfishGrowsUpInFiveMinutes) {
  auto rows = catalogue_rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0].name, "Goldfish");
  // 0.0833 hours is 4.998 minutes.
  EXPECT_DOUBLE_EQ(rows[0].hours, 0.0833);
  EXPECT_EQ(rows[0].set, 0);
  EXPECT_EQ(rows[0].rarity, 0);
}

TEST(FishCatalogue, LifetimesRiseWithRarityAndSet) {
  auto rows = catalogue_rows();
  std::map<std::pair<int, int>, std::pair<double, double>> range;  // min, max
  for (auto& r : rows) {
    // The starting values 1e9 and -1 lie outside real lifetimes, so the first row replaces both.
    // For a group already seen, try_emplace leaves the stored range alone and returns it.
    auto& m = range.try_emplace({r.set, r.rarity}, 1e9, -1.0).first->second;
    m.first = std::min(m.first, r.hours);
    m.second = std::max(m.second, r.hours);
  }
  for (size_t i = 1; i < rows.size(); ++i) {
    // Only neighbours of the same set and rarity are compared here. Steps between groups are
    // checked through the ranges below.
    if (rows[i].set == rows[i - 1].set && rows[i].rarity == rows[i - 1].rarity) {
      EXPECT_GE(rows[i].hours, rows[i - 1].hours) << rows[i].name;
    }
  }
  for (int s = 0; s < 5; ++s) {
    // The longest life at one rarity must be shorter than the shortest at the next, so the ranges
    // may not even touch.
    for (int r = 1; r < 5; ++r)
      EXPECT_LT((range[{s, r - 1}].second), (range[{s, r}].first)) << "set " << s << " rarity " << r;
    if (s > 0) {
      // Compares the shortest lives at rarity 0 in neighbouring sets. If one set starts at 0.0833
      // hours, the next has to start between about 0.17 and 0.37.
      double ratio = range[{s, 0}].first / range[{s - 1, 0}].first;
      EXPECT_GE(ratio, 2.0) << "set " << s;
      EXPECT_LE(ratio, 4.5) << "set " << s;
    }
  }
  EXPECT_GE((range[{0, 4}].second), 12.0);
  EXPECT_LE((range[{0, 4}].second), 24.0);
  // 336 hours are 14 days, and the tolerance allows one day either way.
  EXPECT_NEAR((range[{4, 4}].second), 336.0, 24.0);
}

TEST(FishCatalogue, NamedSpeciesLiveInFittingSets) {
  // species the game refers to by name, with the sets they belong in
  const std::map<std::string, std::set<int>> expected = {
      {"Goldfish", {0}},          {"Viperfish", {3}},         {"Moray Eel", {2, 3}},     {"Arowana", {1}},
      {"Blue Grass Guppy", {0}},  {"Betta", {0}},             {"Angelfish", {0}},        {"Axolotl", {1}},
      {"Red Snapper", {3}},       {"Firefish Goby", {2}},     {"Bluefin Trevally", {2, 3}}, {"Garibaldi", {2, 3}},
      {"Hammerhead Shark", {4}},  {"Blue Marlin", {4}},       {"Discus", {0, 1}},        {"Ornate Bichir", {1}},
      {"Frogfish", {2}},          {"Wolf Eel", {3}},          {"Clownfish", {2}},        {"Rainbow Trout", {1}},
      {"Sea Slug", {2}}};
  std::map<std::string, int> set_of;
  for (auto& r : catalogue_rows()) set_of[r.name] = r.set;
  for (auto& [name, sets] : expected) {
    // Must come before set_of[name] is read, since indexing a missing name would add it with set
    // 0.
    ASSERT_TRUE(set_of.count(name)) << name << " is missing";
    EXPECT_TRUE(sets.count(set_of[name])) << name << " is in set " << set_of[name];
  }
}

// ---------------------------------------------------------------- the swimming tuning

TEST(FishTuning, EverySpeciesHasSensibleValuesAndOnlyChangesToDefaults) {
  json t = load_json(GF_FISH_TUNING);
  // A tuning entry should hold only what differs from these values. A new tuning key has to be
  // added here too, or the test reports it as unknown.
  const std::map<std::string, json> defaults = {
      {"friction", 0.5},     {"horizontal_bias", 1.6}, {"mean_swim_time", 3}, {"var_swim_time", 2},
      {"accel_speed", 400},  {"accel_duration", 0.5},  {"max_speed", 500},    {"snail", false},
      {"schooling", false},  {"top_dweller", false},   {"bottom_dweller", false}};
  for (auto& r : catalogue_rows()) {
    ASSERT_TRUE(t.contains(r.name)) << r.name;
    const json& e = t[r.name];
    ASSERT_TRUE(e.contains("display_length")) << r.name;
    double dl = e["display_length"].get<double>();
    EXPECT_GE(dl, 40) << r.name;
    EXPECT_LE(dl, 600) << r.name;  // the largest giant keeps well under a third of the tank's width
    for (auto it = e.begin(); it != e.end(); ++it) {
      // The display length is required for each fish and has no default, so it is left out of the
      // comparison.
      if (it.key() == "display_length") continue;
      auto d = defaults.find(it.key());
      // Stops the test before d is used, as an unknown key leaves it at the end of the map.
      ASSERT_NE(d, defaults.end()) << r.name << " has an unknown key " << it.key();
      // JSON numbers compare by value, so 3.0 also counts as repeating the default 3.
      EXPECT_NE(*it, d->second) << r.name << " repeats the default of " << it.key();
    }
    EXPECT_FALSE(e.value("top_dweller", false) && e.value("bottom_dweller", false)) << r.name;
  }
  // Each catalogue name was found above and names are unique, so equal counts mean the tuning file
  // has no entries for other fish.
  EXPECT_EQ(t.size(), catalogue_rows().size());
}

TEST(FishTuning, CrawlersSchoolersAndSizesFollowTheAnimals) {
  json t = load_json(GF_FISH_TUNING);
  for (const char* crawler : {"Mystery Snail", "Golden Apple Snail", "Sea Slug", "Giant Isopod", "Electric Blue Crayfish"})
    EXPECT_TRUE(t[crawler].value("snail", false)) << crawler;
  for (const char* school : {"Neon Tetra", "Cardinal Tetra", "Harlequin Rasbora", "Pacific Sardine", "Northern Anchovy"})
    EXPECT_TRUE(t[school].value("schooling", false)) << school;
  EXPECT_LT(t["Neon Tetra"]["display_length"], t["Goldfish"]["display_length"]);
  EXPECT_LT(t["Goldfish"]["display_length"], t["Arowana"]["display_length"]);
  // A missing max_speed counts as the default 500. Both checks are strict, so these two fish need
  // an entry of their own.
  EXPECT_GT(t["Blue Marlin"].value("max_speed", 500), 500);
  EXPECT_LT(t["Yellow Seahorse"].value("max_speed", 500), 500);
}

// ---------------------------------------------------------------- reading input safely

TEST(FishArtInput, SplitsQuotedCsv) {
  // The cases cover a comma inside quotes, doubled quotes that stand for one, a carriage return
  // left by Windows line ends, and an empty field that must keep its place.
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  } cases[] = {
      {"Goldfish,0.0833,0,0", {"Goldfish", "0.0833", "0", "0"}},
      {"\"Big, Fish\",1,0,0", {"Big, Fish", "1", "0", "0"}},
      {"\"Say \"\"hi\"\"\",1,2,3", {"Say \"hi\"", "1", "2", "3"}},
      {"Trout,1,1,0\r", {"Trout", "1", "1", "0"}},
      {"a,,b", {"a", "", "b"}},
  };
  for (auto& c : cases) EXPECT_EQ(split_csv(c.line), c.fields) << c.line;
}

TEST(FishArtInput, RefusesNamesThatLeaveTheFolder) {
  // An empty name, a parent step, either kind of slash and an absolute path are refused, while
  // spaces and hyphens stay allowed.
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {{"Goldfish", true}, {"Blue Grass Guppy", true}, {"Red-Bellied Piranha", true}, {"", false},
               {"..", false},      {"../Evil", false},         {"a/b", false},                 {"a\\b", false},
               {"/abs", false}};
  for (auto& c : cases) EXPECT_EQ(safe_name(c.name), c.ok) << c.name;

  fs::path dir = temp_dir("cat");
  {
    std::ofstream out(dir / "cat.txt");
    // Of the five rows only one is usable: two have names that would leave the folder, one has
    // letters where numbers belong, and one is too short.
    out << "Name,Lifetime,Set,Rarity\n../Evil,1,0,0\nGood Fish,1,0,0\nsub/dir,1,0,0\nBad,x,y,z\nShort,1\n";
  }
  bool ok = true;
  auto cat = read_catalogue((dir / "cat.txt").string(), ok);
  // Bad rows are dropped one by one and do not make the whole read fail.
  EXPECT_TRUE(ok);
  ASSERT_EQ(cat.size(), 1u);
  EXPECT_EQ(cat[0].name, "Good Fish");
  fs::remove_all(dir);
}

TEST(FishArtInput, EverySpeciesHasADescriptionWithAKnownPreset) {
  json doc = load_json(GF_FISH_SPECIES);
  const json& presets = doc["presets"];
  for (auto& r : catalogue_rows()) {
    ASSERT_TRUE(doc["species"].contains(r.name)) << r.name;
    std::string p = doc["species"][r.name].value("preset", "");
    // Follows the chain of presets until one names no parent. The limit of 8 stops the walk if
    // presets refer to each other in a circle.
    for (int depth = 0; !p.empty(); ++depth) {
      ASSERT_LT(depth, 8) << r.name;
      ASSERT_TRUE(presets.contains(p)) << r.name << " names the unknown preset " << p;
      p = presets[p].value("preset", "");
    }
  }
}

// ---------------------------------------------------------------- drawing

class FishArtOutput : public ::testing::Test {
 protected:
  // Shared by the whole suite, since drawing is slow compared with looking at the results. Tests
  // should only read from it, as they all see the same files.
  static inline fs::path out;
  static void SetUpTestSuite() {
    out = temp_dir("out");
    Options o;
    o.out = out.string();
    o.catalogue = GF_FISH_CATALOGUE;
    o.species = GF_FISH_SPECIES;
    o.tuning = GF_FISH_TUNING;
    // These names limit the run to the species the tests below ask for. A test that needs another
    // fish has to add it here, and in the repeat run with one thread as well.
    o.only = "Goldfish,Betta,Yellow Seahorse,Manta Ray,Moray Eel,Frogfish";
    // Several threads are used on purpose, because a later test compares this output with a run on
    // one thread.
    o.jobs = 3;
    // If the generator fails here, there are no pictures for the tests below to look at.
    ASSERT_EQ(run(o), 0);
  }
  static void TearDownTestSuite() { fs::remove_all(out); }
  static fs::path fish(const std::string& name) { return out / "Sprites" / "Fish" / name; }
};

TEST_F(FishArtOutput, WritesEveryTintAndAgeTheGameAsksFor) {
  struct Case {
    std::string species;
    // The empty name stands for the plain tint, whose pictures lie directly in the species folder.
    std::vector<std::string> folders;
  } cases[] = {{"Betta", {"", "Rare", "Alt1", "Alt2", "Alt3", "Gold"}},
               {"Frogfish", {"", "Rare", "Alt1", "Alt2", "Alt3", "Alt4", "Gold"}},
               {"Goldfish", {"", "Rare", "Gold"}},
               {"Manta Ray", {"", "Rare", "Gold"}}};
  for (auto& c : cases)
    for (auto& f : c.folders)
      for (const char* age : {"Egg.png", "Baby.png", "Adult.png"})
        EXPECT_TRUE(fs::exists(fish(c.species) / f / age)) << c.species << "/" << f << "/" << age;
  // Also checks that no folder appears for a tint the species does not have.
  EXPECT_FALSE(fs::exists(fish("Betta") / "Alt4"));
  EXPECT_FALSE(fs::exists(fish("Manta Ray") / "Alt1"));
  // the old-age picture of the goldfish exists in each of its tints
  for (const char* f : {"", "Rare", "Gold"}) EXPECT_TRUE(fs::exists(fish("Goldfish") / f / "Ancient.png")) << f;
}

TEST_F(FishArtOutput, PicturesHaveTheSizesTheGameScalesBy) {
  for (const char* s : {"Goldfish", "Betta", "Yellow Seahorse", "Manta Ray", "Moray Eel", "Frogfish"}) {
    Png adult(fish(s) / "Adult.png"), baby(fish(s) / "Baby.png"), egg(fish(s) / "Egg.png");
    EXPECT_EQ(adult.w, 384) << s;
    EXPECT_GT(adult.h, 16) << s;
    EXPECT_EQ(egg.w, 96) << s;
    EXPECT_EQ(egg.h, 96) << s;
    EXPECT_GT(baby.w, 0) << s;
    // A baby must be narrower than the adult but may be equally tall, hence the looser check on
    // the height.
    EXPECT_LT(baby.w, adult.w) << s;
    EXPECT_LE(baby.h, adult.h) << s;
  }
  // an upright seahorse keeps its length vertical: the picture is as tall as an adult is long
  Png horse(fish("Yellow Seahorse") / "Adult.png");
  // The other adults are measured by their width, this one by its height.
  EXPECT_EQ(horse.h, 384);
}

TEST_F(FishArtOutput, BackgroundIsClearAndAlphaIsPremultiplied) {
  for (const char* s : {"Betta", "Moray Eel", "Frogfish"}) {
    for (const char* f : {"Adult.png", "Baby.png", "Egg.png"}) {
      Png p(fish(s) / f);
      ASSERT_GT(p.w, 0);
      // The top byte is the alpha, so the first and last pixel must be fully clear.
      EXPECT_EQ(p.px(0, 0) >> 24, 0u) << s << f;
      EXPECT_EQ(p.px(p.w - 1, p.h - 1) >> 24, 0u) << s << f;
      bool opaque_found = false;
      for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
          uint32_t v = p.px(x, y), a = v >> 24;
          // With premultiplied alpha no channel can exceed the alpha: white at alpha 128 is stored
          // as 128, not 255. The three checks cover red, green and blue.
          ASSERT_LE((v >> 16) & 255, a);
          ASSERT_LE((v >> 8) & 255, a);
          ASSERT_LE(v & 255, a);
          // At least one solid pixel is needed, or an entirely blank picture would pass all the
          // checks above.
          opaque_found |= a == 255;
        }
      EXPECT_TRUE(opaque_found) << s << f;
    }
  }
}

TEST_F(FishArtOutput, SameInputGivesTheSameBytesWhateverTheThreadCount) {
  fs::path again = temp_dir("again");
  Options o;
  o.out = again.string();
  o.catalogue = GF_FISH_CATALOGUE;
  o.species = GF_FISH_SPECIES;
  o.tuning = GF_FISH_TUNING;
  o.only = "Goldfish,Betta,Yellow Seahorse,Manta Ray,Moray Eel,Frogfish";
  // One thread here against three in the suite setup, with all other options the same apart from
  // the output folder.
  o.jobs = 1;
  ASSERT_EQ(run(o), 0);
  size_t files = 0;
  for (auto& e : fs::recursive_directory_iterator(out / "Sprites" / "Fish")) {
    if (!e.is_regular_file()) continue;
    // The path relative to the first output finds the matching file in the second.
    fs::path rel = fs::relative(e.path(), out);
    // Has to come before the comparison, because file_bytes gives an empty string for a missing
    // file.
    ASSERT_TRUE(fs::exists(again / rel)) << rel;
    EXPECT_EQ(file_bytes(e.path()), file_bytes(again / rel)) << rel;
    ++files;
  }
  // Keeps the test from passing on an empty folder. Goldfish, Betta, Frogfish and Manta Ray alone
  // account for 12 + 18 + 21 + 9 = 60 files, and the other two species add more.
  EXPECT_GT(files, 60u);
  fs::remove_all(again);
}

TEST_F(FishArtOutput, TintsReallyChangeThePicture) {
  const std::vector<std::string> folders = {"", "Rare", "Alt1", "Alt2", "Alt3", "Gold"};
  std::set<std::string> distinct;
  for (auto& f : folders) distinct.insert(file_bytes(fish("Betta") / f / "Adult.png"));
  // Equal pictures collapse into one entry of the set, so the sizes match only if all six differ.
  // A missing file reads as an empty string, so two missing ones would also be caught.
  EXPECT_EQ(distinct.size(), folders.size());
}

// ---------------------------------------------------------------- the tints as built

namespace {

// The pictures the build drew into the resource folder of the build tree.
fs::path built_fish() { return fs::path(GF_RES_DIR) / "Sprites" / "Fish"; }

struct Drawn {
  double hue = 0, sat = 0, val = 0;  // means over the drawn pixels
};

// Averages the colour over the pixels that are at least half opaque, so that soft edges and the
// clear background do not count.
Drawn mean_colour(const Png& p) {
  double sx = 0, sy = 0, ss = 0, sv = 0;
  long n = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      uint32_t v = p.px(x, y), a = v >> 24;
      if (a < 128) continue;
      // Dividing by the alpha instead of 255 undoes the premultiplication: a stored 64 at alpha
      // 128 is a true value of 0.5.
      Col c{((v >> 16) & 255) / double(a), ((v >> 8) & 255) / double(a), (v & 255) / double(a), 1};
      Hsv h = to_hsv(c);
      // hue averaged as an angle, weighted by saturation so greys do not pull it
      sx += std::cos(h.h * kPi / 180) * h.s;
      sy += std::sin(h.h * kPi / 180) * h.s;
      ss += h.s;
      sv += h.v;
      ++n;
    }
  Drawn d;
  // Returns zeros for a picture without drawn pixels, which avoids dividing by zero.
  if (!n) return d;
  // atan2 gives -180 to 180 degrees. Adding 360 and taking the remainder turns -10 into 350.
  d.hue = std::fmod(std::atan2(sy, sx) * 180 / kPi + 360, 360);
  d.sat = ss / n;
  d.val = sv / n;
  return d;
}

}  // namespace

// Every Painted and Golden picture is clearly apart from plain, eggs included, Painted never passes
// for Golden, and Golden reads as gold on dark and on yellow animals alike.
TEST(FishArtTints, EveryTintReadsApartFromPlain) {
  // The test reads pictures the build has already drawn and draws none itself, so it stops early
  // if they are not there.
  ASSERT_TRUE(fs::exists(built_fish() / "Goldfish" / "Adult.png")) << "build the fishart_assets target first";
  json doc = load_json(GF_FISH_SPECIES);
  // With this variable set, the measured distances and colours are printed, which helps when
  // choosing palette values or limits.
  const bool report = std::getenv("GF_TINT_REPORT") != nullptr;
  for (auto& r : catalogue_rows()) {
    std::string err;
    // Merging matters here because tints_for needs the complete description of the species.
    json spec = merged_species(doc, r.name, err);
    ASSERT_TRUE(err.empty()) << err;
    const fs::path base = built_fish() / r.name;
    Png plain(base / "Adult.png"), plain_egg(base / "Egg.png"), golden(base / "Gold" / "Adult.png");
    ASSERT_GT(plain.w, 0) << r.name;
    ASSERT_GT(golden.w, 0) << r.name;
    for (const Tint& t : tints_for(r.name, spec)) {
      // The plain tint is the one the others are measured against, so it is skipped.
      if (t.folder.empty()) continue;
      Png adult(base / t.folder / "Adult.png"), egg(base / t.folder / "Egg.png");
      ASSERT_GT(adult.w, 0) << r.name << "/" << t.folder;
      const double d = picture_distance(plain.s, adult.s), de = picture_distance(plain_egg.s, egg.s);
      if (report) std::printf("%-28s %-5s adult %.3f egg %.3f\n", r.name.c_str(), t.folder.c_str(), d, de);
      EXPECT_GE(d, kMinTintDistance) << r.name << "/" << t.folder << " is too close to plain";
      // Eggs have a limit of their own, separate from the one for adults.
      EXPECT_GE(de, kMinEggTintDistance) << r.name << "/" << t.folder << " egg is too close to plain";
      if (!t.gold) {
        // a Painted fish must never pass for a Golden one
        const double dg = picture_distance(golden.s, adult.s);
        if (report) std::printf("%-28s %-5s from gold %.3f\n", r.name.c_str(), t.folder.c_str(), dg);
        // Uses the same limit as the distance from plain, so a painted fish is held equally far
        // from both.
        EXPECT_GE(dg, kMinTintDistance) << r.name << "/" << t.folder << " looks Golden";
      }
      if (t.gold) {
        Drawn g = mean_colour(adult);
        if (report) std::printf("%-28s gold hue %.0f sat %.2f val %.2f\n", r.name.c_str(), g.hue, g.sat, g.val);
        // The mean hue has to lie between 28 and 56 degrees, the orange to yellow part of the
        // colour wheel. The saturation and brightness limits below rule out pale and dark results
        // that have the right hue.
        EXPECT_GE(g.hue, 28) << r.name << " Golden is not gold";
        EXPECT_LE(g.hue, 56) << r.name << " Golden is not gold";
        EXPECT_GE(g.sat, 0.45) << r.name << " Golden is washed out";
        EXPECT_GE(g.val, 0.62) << r.name << " Golden is too dark to read as gold";
      }
    }
  }
}

// Giants have room to feel big, and a tall giant is capped by the area it covers, not its length:
// the Megalodon covers the most, the Ocean Sunfish less than the Orca.
TEST(FishTuning, GiantsAreBigAndTallOnesAreCappedByArea) {
  ASSERT_TRUE(fs::exists(built_fish() / "Goldfish" / "Adult.png")) << "build the fishart_assets target first";
  json t = load_json(GF_FISH_TUNING);
  std::map<std::string, double> area;  // canvas pixels an adult covers in the tank
  const bool report = std::getenv("GF_TINT_REPORT") != nullptr;
  for (auto& r : catalogue_rows()) {
    Png adult(built_fish() / r.name / "Adult.png");
    ASSERT_GT(adult.w, 0) << r.name;
    long drawn = 0;
    // Counts the pixels that are at least half opaque, so empty canvas around a slender fish adds
    // nothing to its area.
    for (int y = 0; y < adult.h; ++y)
      for (int x = 0; x < adult.w; ++x) drawn += (adult.px(x, y) >> 24) >= 128;
    // The scale from picture to tank applies to both directions, so the area takes it squared. A
    // picture 384 wide shown at 192 has k = 0.5, and 40000 drawn pixels then cover 10000.
    const double k = t[r.name]["display_length"].get<double>() / adult.w;
    area[r.name] = drawn * k * k;
    if (report) std::printf("%-28s area %.0f\n", r.name.c_str(), area[r.name]);
    // The Megalodon is exempt from the cap and serves as the upper bound for the other species
    // below.
    if (r.name != "Megalodon") {
      EXPECT_LE(area[r.name], 46000) << r.name << " covers too much of the tank";
    }
  }
  for (auto& [name, a] : area) {
    if (name != "Megalodon") {
      EXPECT_LT(a, area["Megalodon"]) << name << " covers more than the Megalodon";
    }
  }
  // The Ocean Sunfish must cover less than four fifths of the Orca's area, so simply being smaller
  // is not enough.
  EXPECT_LT(area["Ocean Sunfish"], area["Orca"] * 0.8);
  EXPECT_LT(area["Manta Ray"], area["Megalodon"] * 0.75);
  // The area limits alone could be met by shrinking everything, so these giants must also keep a
  // length of at least 460.
  for (const char* giant : {"Megalodon", "Whale Shark", "Orca", "Great White Shark", "Basking Shark"})
    EXPECT_GE(t[giant]["display_length"].get<double>(), 460) << giant;
}
