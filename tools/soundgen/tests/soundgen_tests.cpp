// Tests of the sound generator's building blocks and of the finished effects.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "dsp.hpp"
#include "music.hpp"
#include "sound.hpp"
#include "voices.hpp"
#include "wav.hpp"

using namespace sg;

namespace {

Mono sine(double hz, double amp, double seconds) {
    Mono x(secs(seconds));
    for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<float>(amp * std::sin(kTwoPi * hz * (double)i / kRate));
    return x;
}

bool has_problem(const std::vector<std::string>& probs, const std::string& needle) {
    for (const auto& p : probs)
        if (p.find(needle) != std::string::npos) return true;
    return false;
}

std::vector<uint8_t> read_all(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
int16_t le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); }

}  // namespace

// A 1 kHz sine at -20 dBFS reads -23 LUFS on one channel (the reference point
// of the K-weighting); a 100 Hz tone of the same level reads a little lower.
TEST(Loudness, MatchesTheReferenceTone) {
    Mono x = sine(997, 0.1, 3.0);
    Loudness l = measure_loudness(x, nullptr);
    EXPECT_NEAR(l.integrated, -23.01, 0.15);
    EXPECT_NEAR(l.max_momentary, -23.01, 0.15);
    Mono lo = sine(100, 0.1, 3.0);
    EXPECT_LT(measure_loudness(lo, nullptr).integrated, -23.3);
}

TEST(Limiter, NeverExceedsTheCeilingAndLeavesQuietPartsAlone) {
    Rng rng(7);
    Mono x(secs(2.0));
    for (size_t i = 0; i < x.size(); ++i) {
        double t = (double)i / kRate;
        double burst = (t > 0.5 && t < 0.7) ? 3.0 : ((t > 1.2 && t < 1.21) ? 6.0 : 0.3);
        x[i] = static_cast<float>(burst * std::sin(kTwoPi * 220 * t) + 0.01 * rng.bip());
    }
    x[secs(1.6)] = 9.0f;  // a single-sample spike
    Mono orig = x;
    std::vector<Mono*> ch{&x};
    limit(ch, 0.9, 0.004, 0.2);
    EXPECT_LE(peak(x), 0.9 + 1e-6);
    // Far from every loud part the signal is untouched.
    for (size_t i = 0; i < secs(0.45); ++i) ASSERT_FLOAT_EQ(x[i], orig[i]);
    // The gain moves smoothly: no step larger than a few percent between samples.
    // (The gain is read where the signal is large enough, per sample between readings.)
    double prev = 1.0, worst = 0.0;
    size_t prev_i = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        if (std::fabs(orig[i]) < 0.05) continue;
        double g = x[i] / orig[i];
        worst = std::max(worst, std::fabs(g - prev) / (double)std::max<size_t>(1, i - prev_i));
        prev = g;
        prev_i = i;
    }
    EXPECT_LT(worst, 0.02);
}

TEST(Notation, MelodyTokens) {
    using namespace sg::music;
    const Key c_major{60, kMajor};
    std::vector<Note> n;
    double end = melody(n, c_major, 60, 4.0, "1:1 3':0.5 | r:1 7,:2 #4:1 b7:0.5", 0.8);
    EXPECT_DOUBLE_EQ(end, 10.0);
    struct Want { double beat, dur, midi; };
    const Want want[] = {{4.0, 1.0, 60}, {5.0, 0.5, 76}, {6.5, 2.0, 59}, {8.5, 1.0, 66}, {9.5, 0.5, 70}};
    ASSERT_EQ(n.size(), std::size(want));
    for (size_t i = 0; i < n.size(); ++i) {
        EXPECT_DOUBLE_EQ(n[i].beat, want[i].beat) << i;
        EXPECT_DOUBLE_EQ(n[i].dur, want[i].dur) << i;
        EXPECT_DOUBLE_EQ(n[i].midi, want[i].midi) << i;
    }
    const Key a_minor{57, kMinor};
    EXPECT_EQ(a_minor.semis(0), -2);   // G below the tonic
    EXPECT_EQ(a_minor.semis(-6), -12);  // an octave below
    EXPECT_EQ(a_minor.semis(10), 15);  // C an octave and a third above
}

TEST(Notation, ChordKinds) {
    using namespace sg::music;
    const Key c_major{60, kMajor};
    auto ch = chords(c_major, 0, "5:4 2t:2 5s:2 1a:4");
    ASSERT_EQ(ch.size(), 4u);
    EXPECT_EQ(ch[0].tones, (std::vector<int>{7, 11, 14, 17}));  // G7
    EXPECT_EQ(ch[1].tones, (std::vector<int>{2, 5, 9}));        // D minor
    EXPECT_EQ(ch[2].tones, (std::vector<int>{7, 12, 14, 17}));  // G7sus4
    EXPECT_EQ(ch[3].tones, (std::vector<int>{0, 4, 7, 14}));    // C add9
    EXPECT_DOUBLE_EQ(ch[3].beat, 8.0);
    EXPECT_EQ(root_at(c_major, ch[0], 36), 43);
}

TEST(Notation, VoicingMovesLeast) {
    using namespace sg::music;
    const Key c_major{60, kMajor};
    auto ch = chords(c_major, 0, "1:4 4:4");
    auto first = voice(c_major, ch[0], 55, 75, {});
    for (int m : first) {
        EXPECT_GE(m, 55);
        EXPECT_LT(m, 75);
    }
    auto next = voice(c_major, ch[1], 55, 75, {60, 64, 67, 71});
    EXPECT_EQ(next, (std::vector<int>{60, 64, 65, 69}));  // C E F A: two voices step, two stay
}

TEST(Wav, HeaderSamplesAndRepeatability) {
    auto dir = std::filesystem::temp_directory_path() / "gf_soundgen_test";
    Mono l{0.0f, 1.0f, -1.0f, 0.5f, 0.0f}, r{0.0f, 0.25f, 0.0f, -0.25f, 0.0f};
    ASSERT_TRUE(write_wav(dir / "a" / "s.wav", l, &r, 42));
    ASSERT_TRUE(write_wav(dir / "b.wav", l, &r, 42));
    auto b = read_all(dir / "a" / "s.wav");
    ASSERT_EQ(b.size(), 44u + 5 * 2 * 2);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(le32(b, 4), b.size() - 8);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(le16(b, 20), 1);          // PCM
    EXPECT_EQ(le16(b, 22), 2);          // channels
    EXPECT_EQ(le32(b, 24), 44100u);     // rate
    EXPECT_EQ(le32(b, 28), 44100u * 4);  // bytes per second
    EXPECT_EQ(le16(b, 34), 16);
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(le32(b, 40), 20u);
    auto sample = [&](int frame, int ch) { return le16(b, 44 + static_cast<size_t>(frame) * 4 + static_cast<size_t>(ch) * 2); };
    EXPECT_EQ(sample(0, 0), 0);  // digital silence stays exact
    EXPECT_EQ(sample(4, 1), 0);
    EXPECT_GE(sample(1, 0), 32766);  // full scale, dither cannot wrap it around
    EXPECT_LE(sample(2, 0), -32766);
    EXPECT_NEAR(sample(3, 0), 16384, 2);
    EXPECT_NEAR(sample(3, 1), -8192, 2);
    EXPECT_EQ(b, read_all(dir / "b.wav"));
    std::filesystem::remove_all(dir);
}

TEST(Check, FindsTheFaultsOfEachKind) {
    auto loop_sine = [](double hz) {
        Sound s;
        s.kind = Kind::Loop;
        s.l = sine(hz, 0.5, 1.0);
        return s;
    };
    Sound seamless = loop_sine(100);  // whole cycles in one second
    EXPECT_TRUE(check(seamless).empty());
    Sound seam = loop_sine(100.25);  // a quarter cycle short: a step at the wrap
    EXPECT_TRUE(has_problem(check(seam), "loop seam"));

    Sound cut;
    cut.l = sine(440, 0.5, 0.2);
    cut.l.push_back(0.5f);
    EXPECT_TRUE(has_problem(check(cut), "ends not faded"));

    // A finished one-shot: a struck tone that rings down to silence.
    Sound offset;
    offset.l = sine(440, 0.5, 2.0);
    for (size_t i = 0; i < offset.l.size(); ++i) offset.l[i] *= static_cast<float>(std::exp(-(double)i / kRate / 0.15));
    finish(offset);
    EXPECT_TRUE(check(offset).empty()) << check(offset)[0];
    offset.quiet_at = {0.05};
    EXPECT_TRUE(has_problem(check(offset), "start offset"));
    offset.quiet_at.clear();

    Sound hot = offset;
    hot.l[100] = 0.95f;
    EXPECT_TRUE(has_problem(check(hot), "above the ceiling"));
}

// One-shots must end on a tail that has died away, and neither on a wall nor
// on seconds of silence; the finish makes both true of a ringing tone.
TEST(Check, OneShotsEndOnTheirTail) {
    auto ringing = [] {
        Sound s;
        s.l = sine(880, 0.5, 1.0);
        for (size_t i = 0; i < s.l.size(); ++i) s.l[i] *= static_cast<float>(std::exp(-(double)i / kRate / 0.4));
        return s;
    };
    Sound wall = ringing();  // still at about -25 dB when it stops
    fade_edges(wall.l, 0.002, 0.012);
    EXPECT_TRUE(has_problem(check(wall), "cut off"));

    Sound trailing = ringing();
    fade_edges(trailing.l, 0.002, 0.9);
    trailing.l.resize(trailing.l.size() + secs(1.0), 0.0f);
    EXPECT_TRUE(has_problem(check(trailing), "of silence"));

    Sound finished = ringing();
    finished.l.resize(finished.l.size() + secs(2.0), 0.0f);
    finished.damp_after_s = 1.0;
    finish(finished);
    EXPECT_FALSE(has_problem(check(finished), "cut off"));
    EXPECT_FALSE(has_problem(check(finished), "of silence"));
    EXPECT_LT(finished.l.size(), secs(1.5));  // damped soon after its designed second
}

// Every effect comes out at one loudness; variants of one sound, picked at
// random by the game, within a decibel of each other.
TEST(Catalogue, EffectsShareOneLoudness) {
    std::map<std::string, std::vector<double>> variants;
    double lo = 1e9, hi = -1e9;
    for (const Group& g : interface_groups())
        for (const Maker& make : g.makers) {
            Sound s = make();
            finish(s);
            double m = measure_loudness(s.l, nullptr).max_momentary;
            lo = std::min(lo, m);
            hi = std::max(hi, m);
            std::string stem = s.path.substr(0, s.path.find_last_of('_'));
            if (s.path.find("_1.wav") != std::string::npos || s.path.find("_2.wav") != std::string::npos ||
                s.path.find("_3.wav") != std::string::npos || s.path.find("_4.wav") != std::string::npos)
                variants[stem].push_back(m);
        }
    EXPECT_LT(hi - lo, 1.5) << "effects range from " << lo << " to " << hi << " LUFS";
    EXPECT_GE(variants.size(), 2u);
    for (const auto& [stem, ms] : variants) {
        auto [a, b] = std::minmax_element(ms.begin(), ms.end());
        EXPECT_LE(*b - *a, 1.0) << stem;
    }
}

// Period of a tone near `hz`, from the autocorrelation peak (parabolic fit).
double measured_hz(const Mono& x, size_t from, size_t len, double hz) {
    auto ac = [&](double lag) {
        size_t L = static_cast<size_t>(lag);
        double s = 0;
        for (size_t i = from; i < from + len; ++i) s += (double)x[i] * x[i + L];
        return s;
    };
    double p = kRate / hz;
    size_t best = static_cast<size_t>(p);
    for (size_t L = static_cast<size_t>(p * 0.9); L <= static_cast<size_t>(p * 1.1); ++L)
        if (ac((double)L) > ac((double)best)) best = L;
    double a = ac((double)best - 1), b = ac((double)best), c = ac((double)best + 1);
    double shift = 0.5 * (a - c) / (a - 2 * b + c);
    return kRate / ((double)best + shift);
}

// The plucked string is tuned by a fractional delay; it must land on pitch
// across the range the songs use, whatever its brightness.
TEST(Voices, PluckIsInTune) {
    struct Case { double hz, bright; };
    const Case cases[] = {{55.0, 0.35}, {110.0, 0.35}, {220.0, 0.6}, {440.0, 0.35}, {587.33, 0.6}, {1174.66, 0.35}};
    for (const Case& c : cases) {
        Mono x(secs(1.0), 0.0f);
        Rng rng(3);
        v_pluck(x, 0, c.hz, 0.9, 0.8, c.bright, 2.0, rng);
        double got = measured_hz(x, secs(0.15), secs(0.3), c.hz);
        double cents = 1200.0 * std::log2(got / c.hz);
        EXPECT_LT(std::fabs(cents), 3.0) << c.hz << " Hz measured " << got;
    }
}

// Every effect and loop comes out clean, at its own path, and the same twice.
// (The songs take much longer and are checked by the generator on every build.)
TEST(Catalogue, EffectsAndLoopsAreCleanUniqueAndRepeatable) {
    std::vector<Group> groups = interface_groups();
    for (auto& g : ambience_groups()) groups.push_back(g);
    std::set<std::string> paths;
    for (const Group& g : groups)
        for (const Maker& make : g.makers) {
            Sound a = make(), b = make();
            finish(a);
            finish(b);
            EXPECT_TRUE(check(a).empty()) << a.path << ": " << (check(a).empty() ? "" : check(a)[0]);
            EXPECT_TRUE(paths.insert(a.path).second) << "duplicate " << a.path;
            EXPECT_EQ(a.path.rfind("Sounds/", 0), 0u) << a.path;
            EXPECT_FALSE(a.what.empty() || a.where.empty()) << a.path;
            EXPECT_EQ(a.l, b.l) << a.path;
            EXPECT_EQ(a.r, b.r) << a.path;
        }
    EXPECT_GE(paths.size(), 40u);
}
