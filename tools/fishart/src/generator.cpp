// The fish picture generator: catalogue reading, species descriptions, tints, drawing passes,
// the worker pool and the review sheets.
#include "generator.hpp"

#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>
#if defined(__linux__)
#include <sched.h>
#endif

namespace fishart {

namespace {
// Serialises log_line, because the worker threads in run report their errors through it and their
// lines would otherwise mix.
std::mutex g_log_mutex;
}


void log_line(const std::string& s) {
  std::lock_guard<std::mutex> lk(g_log_mutex);
  std::cerr << "gf_fishart: " << s << "\n";
}

// One line of comma-separated values with double-quote quoting.
std::vector<std::string> split_csv(const std::string& line) {
  // Walks the line once with a flag for being inside quotes. For example a,"b,""c""", gives three
  // fields: a, then b,"c", then an empty one. A quoted field cannot span lines, since callers pass
  // one line at a time.
  std::vector<std::string> out;
  std::string cur;
  bool q = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char ch = line[i];
    if (q) {
      // The doubled quote has to be tested before the closing quote, or the first half of a pair
      // would end the field.
      if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cur += '"';
        ++i;
      } else if (ch == '"') {
        q = false;
      } else {
        cur += ch;
      }
    } else if (ch == '"') {
      q = true;
    } else if (ch == ',') {
      out.push_back(cur);
      // Outside quotes a carriage return is dropped below, so files with Windows line ends give
      // the same last column.
      cur.clear();
    } else if (ch != '\r') {
      cur += ch;
    }
  }
  // The last field has no comma after it and is stored here, so even an empty line yields one
  // (empty) column.
  out.push_back(cur);
  return out;
}

// The name becomes a folder under Sprites/Fish in draw_species. Two dots are refused anywhere in
// it, so "a..b" fails too.
bool safe_name(const std::string& n) {
  return !n.empty() && n.find("..") == std::string::npos && n.find('/') == std::string::npos &&
         n.find('\\') == std::string::npos;
}

// Sets ok to false when the file cannot be opened and otherwise leaves it alone, so the caller
// must start it at true. Bad rows are logged and skipped without touching ok.
std::vector<Species> read_catalogue(const std::string& path, bool& ok) {
  std::vector<Species> out;
  std::ifstream in(path);
  if (!in) {
    log_line("cannot read catalogue " + path);
    ok = false;
    return out;
  }
  std::string line;
  std::getline(in, line);  // header
  // Starts at 1 for the header, so the numbers in the messages match the lines of the file.
  int lineno = 1;
  while (std::getline(in, line)) {
    ++lineno;
    if (line.empty() || line == "\r") continue;
    auto cols = split_csv(line);
    // Columns 0, 2 and 3 are read below, so at least four must exist.
    if (cols.size() < 4) {
      log_line("catalogue line " + std::to_string(lineno) + " has too few columns, skipped");
      continue;
    }
    Species s;
    s.name = cols[0];
    // std::stoi throws on text without a leading number and on values out of range; a number
    // followed by other text, such as "3x", still reads as 3.
    try {
      s.set = std::stoi(cols[2]);
      s.rarity = std::stoi(cols[3]);
    } catch (...) {
      log_line("catalogue line " + std::to_string(lineno) + " has a bad set or rarity, skipped");
      continue;
    }
    if (!safe_name(s.name)) {
      log_line("species name \"" + s.name + "\" would leave the picture folder, skipped");
      continue;
    }
    out.push_back(s);
  }
  return out;
}

// ---------------------------------------------------------------- palettes and tints

static Col apply_hsv(Col c, double dh, double sm, double vm) {
  // Hue is turned by degrees while saturation and value are scaled and held to 0..1. Alpha passes
  // through unchanged.
  Hsv h = to_hsv(c);
  h.h += dh;
  h.s = clamp01(h.s * sm);
  h.v = clamp01(h.v * vm);
  return from_hsv(h, c.a);
}

static Palette base_palette(const json& pal) {
  // The result holds body, back, belly, fin, accent, accent2 and dark whatever the description
  // gives, which auto_morph and make_look rely on. Further keys from the description are kept.
  Palette p;
  for (auto it = pal.begin(); it != pal.end(); ++it) {
    Col c;
    // An entry that is not a string or does not parse is passed over, so a default below can still
    // fill it.
    if (it->is_string() && parse_hex(it->get<std::string>(), c)) p[it.key()] = c;
  }
  // Body comes first because back, belly, fin and dark derive from it; accent must likewise be
  // settled before accent2.
  if (!p.count("body")) p["body"] = Col{0.6, 0.6, 0.6, 1};
  Col b = p["body"];
  if (!p.count("back")) p["back"] = shade(b, -0.22);
  if (!p.count("belly")) p["belly"] = shade(b, 0.5);
  if (!p.count("fin")) p["fin"] = b;
  if (!p.count("accent")) p["accent"] = Col{1, 1, 1, 1};
  if (!p.count("accent2")) p["accent2"] = shade(p["accent"], -0.3);
  if (!p.count("dark")) p["dark"] = shade(b, -0.75);
  return p;
}

// Returns the morph description of the painted tint with index i (0 = Rare, 1.. = Alt i).
static json auto_morph(const Palette& p, int i, int count) {
  json m = json::object();
  const Hsv own = to_hsv(p.at("body"));
  // Dividing by count + 1 keeps the last step short of a full turn back to the plain hue. With
  // count 2 the step is 120, so a body hue of 200 goes to 320 and then to 440, which wraps to 80.
  double step = 360.0 / (count + 1);
  // a painted fish never lands on the hues of gold, where a player would take it for Golden
  auto away_from_gold = [](double h) {
    // Wraps to 0..360 before testing the band. A saturated body at 220 with count 1 would land on
    // 400, so 40, and is moved to 110; the stored turn is then 110 - 220 + 360 = 250.
    h = std::fmod(h + 360.0, 360.0);
    return h >= 28 && h <= 62 ? h + 70 : h;
  };
  // Turning the hue of a nearly grey colour would hardly show, so such animals get an absolute hue
  // through "colorize" and others get a relative "hue".
  if (own.s < 0.2) {
    // silvery animals take a strong new colour, well away from the faint hue they already have
    m["colorize"] = std::fmod(away_from_gold(own.h + 130.0 + step * i), 360.0);
  } else {
    const double to = away_from_gold(own.h + step * (i + 1));
    m["hue"] = std::fmod(to - own.h + 360.0, 360.0);
  }
  return m;
}

Look make_look(const json& spec, const Tint& t) {
  // The order of steps matters: patch the description, build the palette, recolour, shift, apply
  // the morph's fixed colours, boost, and last derive the ink and the gold or egg colours from the
  // result.
  Look L;
  L.spec = spec;
  // A merge patch joins objects key by key, but an array such as "pattern" is replaced as a whole
  // and a null removes its key.
  if (t.morph.contains("patch")) L.spec.merge_patch(t.morph["patch"]);
  Palette p = base_palette(jo(L.spec, "pal"));
  const json& m = t.morph;
  if (m.contains("colorize")) {
    double hue = m["colorize"].get<double>();
    for (auto& [k, c] : p) {
      Hsv h = to_hsv(c);
      if (h.v > 0.93 && h.s < 0.12) continue;  // keep whites
      h.h = hue;
      // A floor on saturation is needed because a hue alone would leave grey parts grey.
      h.s = std::max(h.s, 0.45);
      // This lifts values below 0.5 and leaves the rest: 0.1 becomes 0.34, while 0.5 stays 0.5.
      h.v = std::max(h.v, 0.3 + 0.4 * h.v);  // near-black animals need some light to show a colour
      c = from_hsv(h, c.a);
    }
  }
  // These three are also stored in the look because render hands them to the drawing context along
  // with the finished palette.
  L.dh = jn(m, "hue", 0);
  L.sm = jn(m, "sat", 1);
  L.vm = jn(m, "val", 1);
  // Skipped when nothing changes, so a plain palette is not sent through HSV and back.
  if (L.dh != 0 || L.sm != 1 || L.vm != 1)
    for (auto& [k, c] : p) c = apply_hsv(c, L.dh, L.sm, L.vm);
  // Colours named by the morph replace the shifted ones, so they come out as written unless a
  // boost follows.
  for (auto it = jo(m, "pal").begin(); it != jo(m, "pal").end(); ++it) {
    Col c;
    if (it->is_string() && parse_hex(it->get<std::string>(), c)) p[it.key()] = c;
  }
  // a morph pushed further by the tint check: richer colours, then a turn of the hue
  if (const double boost = jn(m, "boost", 0); boost > 0) {
    for (auto& [k, c] : p) {
      Hsv h = to_hsv(c);
      if (h.v > 0.93 && h.s < 0.12) continue;  // keep whites
      h.s = clamp01(h.s * (1 + 0.35 * boost) + 0.12 * boost);
      h.v = clamp01(std::max(h.v, 0.25 + 0.1 * boost));
      if (boost >= 2) h.h += 50 * (boost - 1);
      c = from_hsv(h, c.a);
    }
  }
  Col ink = shade(mix(p["body"], p["back"], 0.6), -0.72);
  // An "ink" entry in the palette wins over the derived outline colour. It has been through the
  // colour changes above like the other entries.
  if (p.count("ink")) ink = p["ink"];
  if (t.gold) {
    // spread the main colours of this animal over the whole gold ramp
    double lo = 1, hi = 0, sum = 0;
    int n = 0;
    for (const char* k : {"body", "back", "belly", "fin"}) {
      double l = luminance(p[k]);
      lo = std::min(lo, l);
      hi = std::max(hi, l);
      sum += l;
      ++n;
    }
    // The ramp is centred on the mean luminance of the four colours. With 0.4, 0.2, 0.8 and 0.4
    // the middle is 0.45 and the span 0.6 * 0.75 = 0.45; the floor of 0.3 covers animals of nearly
    // one tone.
    L.ramp.mid = sum / n;
    L.ramp.span = std::max(0.3, (hi - lo) * 0.75);
    // an animal that is golden already turns bright polished gold, not the same colour again
    auto dist = [](Col a, Col b) { return (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b)) / 3; };
    // Lowers the middle by 0.1 at a time, at most five times, until the gilded body differs from
    // its present colour by a mean of 0.16 per channel. This has to run before the palette is
    // overwritten below.
    for (int i = 0; i < 5 && dist(L.ramp(p["body"]), p["body"]) < 0.16; ++i) L.ramp.mid -= 0.1;
    // dark-banded animals keep a gold that reads as gold: the ramp never starts in the brown
    L.ramp.mid = std::min(L.ramp.mid, 0.62);
    for (auto& [k, c] : p) c = L.ramp(c);
    ink = Col{0.38, 0.19, 0.02, 1};
    L.gold = true;
  } else if (!t.folder.empty()) {
    // eggs carry the colour that sets this painted morph apart from plain
    Palette plain = base_palette(jo(spec, "pal"));
    double best = -1;
    Col pick = p["body"];
    for (const char* k : {"body", "fin", "accent", "back", "accent2", "belly"}) {
      const Col a = plain[k], b = p[k];
      const double d = std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
      // The margin lets an earlier name in the list win a near tie: with body at 0.40, fin needs
      // more than 0.45 to replace it. Distances here are sums over three channels, so they run
      // from 0 to 3.
      if (d > best + 0.05) {
        best = d;
        pick = b;
      }
    }
    // Taken when no colour moved far enough or the picked one is close to grey.
    if ((best < 0.3 || to_hsv(pick).s < 0.2) && t.morph.contains("patch")) {
      // a morph told apart by its markings: take the colour of its first coloured marking
      for (const auto& pat : t.morph["patch"].value("pattern", json::array())) {
        Col c;
        if (pat.is_object() && pat.contains("c") && pat["c"].is_string() && parse_hex(pat["c"].get<std::string>(), c) &&
            to_hsv(c).s >= 0.3) {
          pick = c;
          break;
        }
      }
    }
    p["egg_tint"] = pick;
  }
  L.pal = p;
  L.ink = ink;
  return L;
}

// ---------------------------------------------------------------- drawing one picture

static void dispatch(Ctx& c, int set, Age age) {
  const std::string kind = js(*c.sp, "kind", "fish");
  // Eggs are drawn before the kind is looked at. For other ages an unknown kind ends up in
  // draw_fish.
  if (age == Age::Egg) {
    draw_egg(c, set);
    return;
  }
  if (kind == "ray")
    draw_ray(c);
  else if (kind == "seahorse")
    draw_seahorse(c);
  else if (kind == "seadragon")
    draw_seadragon(c);
  else if (kind == "snail")
    draw_snail(c);
  else if (kind == "slug")
    draw_slug(c);
  else if (kind == "crustacean")
    draw_crustacean(c);
  else
    draw_fish(c);
}

cairo_surface_t* render(const Look& L, const std::string& name, int set, Age age, int tint_index, double line_scale) {
  // Each pass gets a fresh context with the same seed, so the measured shape and the final one
  // agree. upx is the size of one pixel in drawing units.
  auto make_ctx = [&](cairo_t* cr, double upx) {
    Ctx c;
    c.cr = cr;
    c.upx = upx;
    c.pal = L.pal;
    c.ink = L.ink;
    c.gold = L.gold;
    c.ramp = L.ramp;
    c.baby = age == Age::Baby;
    c.ancient = age == Age::Ancient;
    // The seed depends on name, tint index and whether this is a baby, so a picture repeats from
    // run to run. Adult, ancient and egg of one tint share a seed.
    c.seed = hash_name(name) ^ (0x100000001b3ull * (tint_index + 1)) ^ (c.baby ? 0xbabe : 0);
    // The context keeps a pointer into the look, which therefore has to outlive it.
    c.sp = &L.spec;
    c.dh = L.dh;
    c.sm = L.sm;
    c.vm = L.vm;
    c.line_scale = age == Age::Egg ? 1.0 : line_scale;
    return c;
  };
  const int pad = 8;
  if (age == Age::Egg) {
    // Eggs skip the measuring pass: they are drawn in a unit square scaled to 96 pixels.
    const int W = 96;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, W);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, W, W);
    Ctx c = make_ctx(cr, 1.0 / W);
    dispatch(c, set, age);
    cairo_destroy(cr);
    return s;
  }
  const bool upright = jb(L.spec, "upright", false);
  const bool centre_on_mass = js(L.spec, "kind", "fish") == "ray";
  // pass 1: draw small onto a roomy canvas and find the drawn pixels
  double x0 = 0, y0 = 0, w = 1, h = 1;
  {
    // At 256 pixels per unit this canvas covers x from -1.2 to about 2.4 and y from -1.4 to about
    // 1.4, leaving room for fins and tails outside the unit length.
    const double k = 256, ox = 1.2, oy = 1.4;
    const int MW = int(3.6 * k), MH = int(2.8 * k);
    cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, MW, MH);
    cairo_t* cr = cairo_create(m);
    cairo_translate(cr, ox * k, oy * k);
    cairo_scale(cr, k, k);
    // Uses the pixel size of the final picture, 368 pixels for a drawing one unit wide, and not
    // that of this canvas, so anything sized by upx is measured near its final extent.
    Ctx c = make_ctx(cr, 1.0 / 368.0);
    dispatch(c, set, age);
    cairo_destroy(cr);
    // Cairo must finish pending drawing before the pixel memory is read directly.
    cairo_surface_flush(m);
    const unsigned char* d = cairo_image_surface_get_data(m);
    const int stride = cairo_image_surface_get_stride(m);
    int minx = MW, miny = MH, maxx = -1, maxy = -1;
    double mass = 0, mass_x = 0;
    for (int y = 0; y < MH; ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(d + size_t(y) * stride);
      // The top byte of an ARGB32 pixel is its alpha. Values up to 8 of 255 count as empty, so a
      // faint fringe does not widen the box.
      for (int x = 0; x < MW; ++x)
        if ((row[x] >> 24) > 8) {
          minx = std::min(minx, x);
          maxx = std::max(maxx, x);
          miny = std::min(miny, y);
          maxy = std::max(maxy, y);
          mass += row[x] >> 24;
          mass_x += double(row[x] >> 24) * x;
        }
    }
    // A ray's weight is its disc, far from the middle of a picture that also holds its long tail:
    // widen the picture on the nose side so the disc sits in the middle, where the game turns it.
    if (centre_on_mass && mass > 0 && maxx >= minx) {
      // Mirrors each end about the centre of mass and keeps the wider result. With ends 200 and
      // 700 and the centre at 400, the left end moves to 100 and the right stays, putting 400 in
      // the middle.
      const double cx = mass_x / mass;
      const int lo = minx, hi = maxx;
      minx = std::max(0, std::min(lo, int(std::floor(2 * cx - hi))));
      maxx = std::min(MW - 1, std::max(hi, int(std::ceil(2 * cx - lo))));
    }
    cairo_surface_destroy(m);
    // If nothing was drawn the 1 by 1 box from above remains, which keeps the division for the
    // scale valid.
    if (maxx >= minx) {
      x0 = minx / k - ox;
      y0 = miny / k - oy;
      // Both ends are inclusive pixels, hence the added one.
      w = (maxx + 1 - minx) / k;
      h = (maxy + 1 - miny) / k;
    }
    // Only logs: the picture is still made from the box as found. A ray whose widened box was held
    // at the canvas edge is reported too.
    if (minx == 0 || miny == 0 || maxx == MW - 1 || maxy == MH - 1) log_line(name + ": drawing touches the edge of the measuring canvas");
  }
  const double full = 384 - 2 * pad;
  double target = age == Age::Baby ? full * jn(L.spec, "baby_len", 0.6) : full;
  // Scales the length to the target: the height for upright animals, the width for others. A
  // drawing 1.2 by 0.5 gets a scale of 306.7 and a picture height of 154 + 16 = 170.
  double S = target / (upright ? h : w);
  // Baby pictures are cut to their own width plus padding, while older ages keep a fixed width of
  // 384.
  int W = age == Age::Baby ? int(std::ceil(w * S)) + 2 * pad : 384;
  if (upright && age != Age::Baby) W = 384;
  int H = int(std::ceil(h * S)) + 2 * pad;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* cr = cairo_create(s);
  // Cairo applies these to a point in reverse order: the box corner moves to the origin, then the
  // scale, then the centring that leaves the padding.
  cairo_translate(cr, (W - w * S) / 2.0, (H - h * S) / 2.0);
  cairo_scale(cr, S, S);
  cairo_translate(cr, -x0, -y0);
  Ctx c = make_ctx(cr, 1.0 / S);
  dispatch(c, set, age);
  cairo_destroy(cr);
  // The caller owns the returned surface and must destroy it.
  return s;
}

bool write_png(cairo_surface_t* s, const fs::path& p) {
  cairo_surface_flush(s);
  return cairo_surface_write_to_png(s, p.string().c_str()) == CAIRO_STATUS_SUCCESS;
}

// Gives the number of Alt folders. Species not listed have none but still get Rare and Gold. The
// contact sheet has columns up to Alt4, so a larger count here needs more columns there.
int num_alts(const std::string& name) {
  static const std::map<std::string, int> t = {
      {"Arowana", 1},         {"Blue Grass Guppy", 3}, {"Betta", 3},     {"Angelfish", 1},      {"Axolotl", 3},
      {"Red Snapper", 3},     {"Firefish Goby", 1},    {"Bluefin Trevally", 1}, {"Garibaldi", 3},
      {"Hammerhead Shark", 3}, {"Blue Marlin", 1},     {"Discus", 1},    {"Ornate Bichir", 1},  {"Frogfish", 4},
      {"Wolf Eel", 1},        {"Clownfish", 1},        {"Rainbow Trout", 1}, {"Sea Slug", 1}};
  auto it = t.find(name);
  return it == t.end() ? 0 : it->second;
}

std::vector<Tint> tints_for(const std::string& name, const json& spec) {
  std::vector<Tint> out;
  // Plain must stay first: settled_tints and draw_species keep the picture at index 0 as the
  // reference for the rest. The position is also the tint index that feeds the seed.
  out.push_back({"", false, json::object()});
  int n = num_alts(name);
  Palette p = base_palette(jo(spec, "pal"));
  const json& morphs = jo(spec, "morphs");
  for (int i = 0; i <= n; ++i) {
    std::string folder = i == 0 ? "Rare" : "Alt" + std::to_string(i);
    // A described morph takes precedence over a computed one. The index still advances, so
    // describing one morph does not shift the hues of the others.
    json m = morphs.contains(folder) ? morphs[folder] : auto_morph(p, i, n + 1);
    out.push_back({folder, false, m});
  }
  out.push_back({"Gold", true, json::object()});
  return out;
}

double picture_distance(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  // Pictures can differ in height, so the shared area from the top left is compared and the
  // remainder is left out.
  const int w = std::min(cairo_image_surface_get_width(a), cairo_image_surface_get_width(b));
  const int h = std::min(cairo_image_surface_get_height(a), cairo_image_surface_get_height(b));
  const unsigned char* da = cairo_image_surface_get_data(a);
  const unsigned char* db = cairo_image_surface_get_data(b);
  const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
  double sum = 0;
  long n = 0;
  auto unpremul = [](uint32_t v, double out[4]) {
    out[3] = (v >> 24) / 255.0;
    // Cairo stores colours multiplied by alpha. Red 64 at alpha 128 becomes 64 / 128 = 0.5 here; a
    // zero alpha gives black and avoids the division.
    const double k = out[3] > 0 ? 1.0 / (out[3] * 255.0) : 0;
    out[0] = ((v >> 16) & 255) * k;
    out[1] = ((v >> 8) & 255) * k;
    out[2] = (v & 255) * k;
  };
  for (int y = 0; y < h; ++y) {
    const uint32_t* ra = reinterpret_cast<const uint32_t*>(da + size_t(y) * sa);
    const uint32_t* rb = reinterpret_cast<const uint32_t*>(db + size_t(y) * sb);
    for (int x = 0; x < w; ++x) {
      double pa[4], pb[4];
      unpremul(ra[x], pa);
      unpremul(rb[x], pb);
      // Background in both pictures is left out of the count, so wide empty margins do not dilute
      // the mean.
      if (pa[3] < 0.5 && pb[3] < 0.5) continue;
      // a pixel drawn in only one picture counts as fully different
      if (pa[3] < 0.5 || pb[3] < 0.5) {
        sum += 1;
      } else {
        sum += (std::fabs(pa[0] - pb[0]) + std::fabs(pa[1] - pb[1]) + std::fabs(pa[2] - pb[2])) / 3.0;
      }
      ++n;
    }
  }
  return n ? sum / double(n) : 0.0;
}

// Pushes a painted morph further round the colour wheel until its adult is clearly apart from
// the plain one. `plain` is the plain adult; returns the accepted adult picture.
static cairo_surface_t* settle_tint(Tint& t, const json& spec, const Species& sp, int ti, double line_scale,
                                    cairo_surface_t* plain) {
  cairo_surface_t* adult = nullptr;
  // Makes at most five pictures. The fifth is accepted whatever its distance, and plain, gold or a
  // missing reference accept the first.
  for (int attempt = 0;; ++attempt) {
    adult = render(make_look(spec, t), sp.name, sp.set, Age::Adult, ti, line_scale);
    if (t.folder.empty() || t.gold || !plain || attempt == 4 || picture_distance(plain, adult) >= kMinTintDistance)
      return adult;
    cairo_surface_destroy(adult);
    // Each boost replaces the last and the look is rebuilt from the description, so pushes do not
    // pile up. The value stays in t, and later looks made from that tint carry it.
    t.morph["boost"] = attempt + 1;
  }
}

std::vector<Tint> settled_tints(const std::string& name, const json& spec, int set) {
  std::vector<Tint> tints = tints_for(name, spec);
  Species sp{name, set, 0};
  cairo_surface_t* plain = nullptr;
  // Follows the same settling as draw_species without writing files, at a line scale of 1. The
  // plain picture is kept alive for the comparisons and freed at the end.
  for (size_t i = 0; i < tints.size(); ++i) {
    cairo_surface_t* s = settle_tint(tints[i], spec, sp, int(i), 1.0, plain);
    if (i == 0)
      plain = s;
    else
      cairo_surface_destroy(s);
  }
  if (plain) cairo_surface_destroy(plain);
  return tints;
}

bool draw_species(const Species& sp, const json& spec, const fs::path& out_root, double line_scale) {
  fs::path dir = out_root / "Sprites" / "Fish" / sp.name;
  bool ok = true;
  std::vector<Tint> tints = tints_for(sp.name, spec);
  cairo_surface_t* plain_adult = nullptr;
  int ti = 0;
  for (Tint& t : tints) {
    fs::path d = t.folder.empty() ? dir : dir / t.folder;
    std::error_code ec;
    fs::create_directories(d, ec);
    if (ec) {
      log_line("cannot create " + d.string());
      return false;
    }
    // Has to come before the looks below, because settling may add a boost to t that egg, baby and
    // ancient must share with the adult.
    cairo_surface_t* adult_pic = settle_tint(t, spec, sp, ti, line_scale, plain_adult);
    Look adult = make_look(spec, t);
    json bspec = spec;
    // The age's changes are merged before make_look applies the morph's patch, so where both set
    // the same key the morph wins.
    if (spec.contains("baby")) bspec.merge_patch(spec["baby"]);
    Look baby = make_look(bspec, t);
    std::vector<std::pair<Age, const Look*>> todo = {{Age::Egg, &adult}, {Age::Baby, &baby}, {Age::Adult, &adult}};
    // Declared outside the branch because the list stores a pointer to it that is used in the loop
    // below. The egg shares the adult look.
    Look ancient;
    if (spec.contains("ancient")) {
      json aspec = spec;
      aspec.merge_patch(spec["ancient"]);
      ancient = make_look(aspec, t);
      todo.push_back({Age::Ancient, &ancient});
    }
    for (auto& [age, look] : todo) {
      // The adult was already rendered while settling the tint, so that surface is reused.
      cairo_surface_t* s = age == Age::Adult ? adult_pic : render(*look, sp.name, sp.set, age, ti, line_scale);
      const char* file = age == Age::Egg ? "Egg.png" : age == Age::Baby ? "Baby.png" : age == Age::Adult ? "Adult.png" : "Ancient.png";
      if (!write_png(s, d / file)) {
        log_line("cannot write " + (d / file).string());
        ok = false;
      }
      // The plain adult is kept as the reference for the following tints; other surfaces are freed
      // once written.
      if (s == adult_pic && ti == 0)
        plain_adult = s;
      else
        cairo_surface_destroy(s);
    }
    ++ti;
  }
  if (plain_adult) cairo_surface_destroy(plain_adult);
  return ok;
}

// ---------------------------------------------------------------- contact sheets

static void contact_sheets(const std::vector<Species>& cat, const json& all, const fs::path& out_root, const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  const int label_w = 210, cell_w = 250, row_h = 118, per_sheet = 13;
  for (int set = 0; set < 5; ++set) {
    std::vector<const Species*> rows;
    // The second argument holds the merged species of this run, so a run limited by name gives
    // sheets with just those.
    for (auto& s : cat)
      if (s.set == set && all.contains(s.name)) rows.push_back(&s);
    // Splits a set into sheets of 13 rows: 27 species give parts 1, 2 and 3 with 13, 13 and 1
    // rows.
    for (size_t start = 0, part = 1; start < rows.size(); start += per_sheet, ++part) {
      size_t end = std::min(rows.size(), start + per_sheet);
      const int cols = 7;
      int W = label_w + cols * cell_w, H = int(end - start) * row_h + 40;
      cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
      cairo_t* cr = cairo_create(sheet);
      cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, H);
      cairo_pattern_add_color_stop_rgb(bg, 0, 0.55, 0.8, 0.92);
      cairo_pattern_add_color_stop_rgb(bg, 1, 0.16, 0.4, 0.62);
      cairo_set_source(cr, bg);
      cairo_paint(cr);
      cairo_pattern_destroy(bg);
      cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
      const char* heads[] = {"Plain", "Rare", "Alt1", "Alt2", "Alt3", "Alt4", "Gold"};
      cairo_set_font_size(cr, 16);
      for (int k = 0; k < cols; ++k) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, label_w + k * cell_w + 10, 26);
        cairo_show_text(cr, heads[k]);
      }
      for (size_t i = start; i < end; ++i) {
        const Species& s = *rows[i];
        double y = 40 + double(i - start) * row_h;
        if ((i - start) % 2 == 0) {
          cairo_rectangle(cr, 0, y, W, row_h);
          cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
          cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_font_size(cr, 15);
        cairo_move_to(cr, 10, y + row_h / 2.0);
        cairo_show_text(cr, s.name.c_str());
        fs::path base = out_root / "Sprites" / "Fish" / s.name;
        for (int k = 0; k < cols; ++k) {
          // The headings double as folder names, except for the first, whose pictures lie in the
          // species folder itself.
          std::string folder = k == 0 ? "" : heads[k];
          fs::path d = folder.empty() ? base : base / folder;
          if (!fs::exists(d / "Adult.png")) continue;
          double x = label_w + k * cell_w;
          auto place = [&](const fs::path& p, double bx, double by, double bw, double bh) {
            cairo_surface_t* img = cairo_image_surface_create_from_png(p.string().c_str());
            if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
              double iw = cairo_image_surface_get_width(img), ih = cairo_image_surface_get_height(img);
              // Fits the picture in its box without distortion. A 384 by 170 picture in 182 by 110
              // is scaled by 0.474 to about 182 by 81 and moved down by about 15 to centre it.
              double k2 = std::min(bw / iw, bh / ih);
              cairo_save(cr);
              cairo_translate(cr, bx + (bw - iw * k2) / 2, by + (bh - ih * k2) / 2);
              cairo_scale(cr, k2, k2);
              cairo_set_source_surface(cr, img, 0, 0);
              cairo_paint(cr);
              cairo_restore(cr);
            }
            // A failed load still returns a surface object, so it is released on both paths.
            cairo_surface_destroy(img);
          };
          bool anc = fs::exists(d / "Ancient.png");
          place(d / "Egg.png", x + 2, y + 4, 34, 34);
          place(d / "Baby.png", x + 2, y + 40, 60, 70);
          // Adult and ancient share the width when both exist; otherwise the adult takes all 182
          // pixels.
          if (anc) {
            place(d / "Adult.png", x + 64, y + 4, 90, row_h - 8);
            place(d / "Ancient.png", x + 156, y + 4, 90, row_h - 8);
          } else {
            place(d / "Adult.png", x + 64, y + 4, 182, row_h - 8);
          }
        }
      }
      cairo_destroy(cr);
      std::ostringstream fn;
      fn << "set" << set << "_" << part << ".png";
      write_png(sheet, dir / fn.str());
      cairo_surface_destroy(sheet);
    }
  }
}


// A close-up sheet at full size of the given species, one row per tint, for checking details.
static void preview(const std::vector<Species>& todo, const json& all, const fs::path& out_root, const fs::path& file) {
  struct Row {
    fs::path dir;
    std::string label;
  };
  std::vector<Row> rows;
  for (auto& s : todo) {
    fs::path base = out_root / "Sprites" / "Fish" / s.name;
    // The variable counts as set even when its value is empty. Without it the sheet shows plain
    // and Rare.
    bool every = std::getenv("GF_PREVIEW_ALL") != nullptr;
    for (auto& t : tints_for(s.name, all.at(s.name)))
      if (every || t.folder.empty() || t.folder == "Rare")
        rows.push_back({t.folder.empty() ? base : base / t.folder, s.name + (t.folder.empty() ? "" : " / " + t.folder)});
  }
  // Heights are collected in a first pass because the sheet must be created at its full height
  // before anything is painted.
  std::vector<double> heights;
  double H = 0;
  for (auto& r : rows) {
    double h = 110;
    for (const char* f : {"Adult.png", "Ancient.png", "Baby.png"}) {
      cairo_surface_t* img = cairo_image_surface_create_from_png((r.dir / f).string().c_str());
      if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) h = std::max(h, double(cairo_image_surface_get_height(img)) + 24);
      cairo_surface_destroy(img);
    }
    heights.push_back(h);
    H += h;
  }
  const int W = 1300;
  // Cairo image surfaces cannot exceed 32767 pixels a side, so a long list is cut off at the
  // bottom.
  H = std::min(H, 30000.0);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, int(H));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.33, 0.62, 0.8);
  cairo_paint(cr);
  double y = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i % 2) {
      cairo_rectangle(cr, 0, y, W, heights[i]);
      cairo_set_source_rgb(cr, 0.27, 0.55, 0.74);
      cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    cairo_move_to(cr, 6, y + 16);
    cairo_show_text(cr, rows[i].label.c_str());
    double x = 6;
    for (const char* f : {"Egg.png", "Baby.png", "Adult.png", "Ancient.png"}) {
      cairo_surface_t* img = cairo_image_surface_create_from_png((rows[i].dir / f).string().c_str());
      if (cairo_surface_status(img) == CAIRO_STATUS_SUCCESS) {
        // Painted without scaling, so one picture pixel is one sheet pixel.
        cairo_set_source_surface(cr, img, x, y + 20);
        cairo_paint(cr);
        x += cairo_image_surface_get_width(img) + 10;
      }
      cairo_surface_destroy(img);
    }
    y += heights[i];
  }
  cairo_destroy(cr);
  write_png(sheet, file);
  cairo_surface_destroy(sheet);
}

// Worker count: the processors this process may run on (so a pinned build uses what it has), at least two.
unsigned worker_count() {
  // hardware_concurrency may return 0 when it is unknown; the minimum of two below covers that.
  unsigned n = std::thread::hardware_concurrency();
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) n = unsigned(CPU_COUNT(&set));
#endif
  return std::max(2u, n);
}


json merged_species(const json& doc, const std::string& name, std::string& err) {
  const json& presets = jo(doc, "presets");
  const json& descs = jo(doc, "species");
  // err is written on failure and not cleared on success, so the caller must pass an empty string
  // to tell the cases apart.
  if (!descs.contains(name)) {
    err = "no description for species \"" + name + "\"";
    return json();
  }
  const json& d = descs[name];
  json m = json::object();
  std::string pre = js(d, "preset", "");
  if (!pre.empty()) {
    if (!presets.contains(pre)) {
      err = "species \"" + name + "\" names an unknown preset " + pre;
      return json();
    }
    // a preset may build on another one
    std::vector<json> chain;
    std::string p = pre;
    // The limit of eight ends a loop of presets that name each other. An unknown name further up
    // the chain just ends it; only the species' own preset is checked above.
    for (int depth = 0; !p.empty() && depth < 8 && presets.contains(p); ++depth) {
      chain.push_back(presets[p]);
      p = js(presets[p], "preset", "");
    }
    // The chain runs from nearest to furthest, so it is merged backwards. If a species names a and
    // a names b, the order is b, a, then the species, and the more specific value wins.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) m.merge_patch(*it);
  }
  m.merge_patch(d);
  return m;
}

int run(const Options& o) {
  auto t0 = std::chrono::steady_clock::now();
  bool ok = true;
  std::vector<Species> cat = read_catalogue(o.catalogue, ok);
  if (!ok) return 1;
  json doc;
  try {
    std::ifstream in(o.species);
    // The last argument lets the species file contain comments. A file that cannot be opened also
    // lands in the handler, since empty input does not parse.
    doc = json::parse(in, nullptr, true, true);
  } catch (const std::exception& e) {
    log_line(std::string("cannot parse ") + o.species + ": " + e.what());
    return 1;
  }
  // Species shown small in the tank get bolder outlines so they stay readable at their size.
  json tuning = json::object();
  if (!o.tuning.empty()) {
    try {
      std::ifstream in(o.tuning);
      tuning = json::parse(in);
    } catch (const std::exception& e) {
      log_line(std::string("cannot parse ") + o.tuning + ": " + e.what());
      return 1;
    }
  }
  auto line_scale_of = [&](const std::string& name) {
    double dl = tuning.is_object() && tuning.contains(name) ? jn(tuning[name], "display_length", 200) : 200;
    // A length of 200 gives 1 and 100 gives about 1.52. At 50 the power is about 2.3 and is held
    // to 1.9, and at 400 about 0.66 is raised to 0.85.
    return std::clamp(std::pow(200.0 / std::max(dl, 20.0), 0.6), 0.85, 1.9);
  };
  json merged = json::object();
  std::vector<Species> todo;
  for (auto& s : cat) {
    // Commas are added on both sides so that whole names match: "Goby" in the list does not select
    // "Firefish Goby".
    if (!o.only.empty() && ("," + o.only + ",").find("," + s.name + ",") == std::string::npos) continue;
    std::string err;
    json m = merged_species(doc, s.name, err);
    if (!err.empty()) {
      log_line(err);
      // A species without a usable description makes the exit code 1, but the others are still
      // drawn.
      ok = false;
      continue;
    }
    merged[s.name] = m;
    todo.push_back(s);
  }
  fs::path root(o.out);
  std::error_code ec;
  fs::create_directories(root / "Sprites" / "Fish", ec);
  if (ec) {
    log_line("cannot create " + (root / "Sprites" / "Fish").string());
    return 1;
  }
  unsigned n = o.jobs ? o.jobs : worker_count();
  std::atomic<size_t> next{0};
  std::atomic<bool> all_ok{true};
  // Workers read the merged descriptions through a const reference, since they share them without
  // a lock and must not insert keys.
  const json& cmerged = merged;
  std::vector<double> scales;
  for (auto& s : todo) scales.push_back(line_scale_of(s.name));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < n; ++t)
    pool.emplace_back([&] {
      // fetch_add hands each index to one worker, so a thread that finishes early simply takes the
      // next species.
      for (size_t i; (i = next.fetch_add(1)) < todo.size();) {
        if (!draw_species(todo[i], cmerged.at(todo[i].name), root, scales[i])) all_ok = false;
      }
    });
  // The join must come before all_ok is read and before the sheets, which load the finished
  // pictures back from disk.
  for (auto& th : pool) th.join();
  if (!all_ok) ok = false;
  if (!o.contact_sheet.empty()) contact_sheets(cat, merged, root, o.contact_sheet);
  if (!o.preview.empty()) preview(todo, merged, root, o.preview);
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::ostringstream msg;
  msg << "drew " << todo.size() << " species on " << n << " threads in " << secs << " s";
  log_line(msg.str());
  return ok ? 0 : 1;
}

}  // namespace fishart
