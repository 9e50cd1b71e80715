// Seamless loops: the tank's water ambience, the lamp hum and the pack hover
// hum. Every periodic part uses whole cycles over the loop length, noise is
// filtered as a periodic signal, and events near the end wrap to the start, so
// the last sample runs straight into the first.
#include "sound.hpp"
#include "synth_util.hpp"

namespace sg {
namespace {

// A slow periodic wobble between 0 and 1 with `cycles` whole cycles per loop.
double lfo(double t, double loop_s, int cycles, double phase) {
    return 0.5 + 0.5 * fsin(cycles * t / loop_s + phase);
}

Sound water_loop() {
    const double L = 32.0;
    const size_t n = secs(L);
    Sound s;
    s.path = "Sounds/Ambient/water_loop.wav";
    s.what = "32 s seamless stereo loop: soft moving water, an air stone's bubbles, a few deeper bloops";
    s.where = "the ambient sound player of Main (Ambient bus), looping all the time; the shop fades it out";
    s.kind = Kind::Loop;
    s.stereo = true;
    s.trim_db = -3.0;
    s.l.assign(n, 0.0f);
    s.r.assign(n, 0.0f);
    Rng rng(901);
    // Water body: dark periodic noise, gently swelling.
    for (int side = 0; side < 2; ++side) {
        Biquad lp = Biquad::make(Biquad::LP, 520.0, 0.6), lp2 = Biquad::make(Biquad::LP, 900.0, 0.5);
        Biquad hp = Biquad::make(Biquad::HP, 60.0, 0.7);
        Mono body = periodic_noise(n, rng, [&](float x) { return hp(lp2(lp(x))); });
        Biquad bp = Biquad::make(Biquad::BP, 1800.0, 0.7);
        Mono hiss = periodic_noise(n, rng, [&](float x) { return bp(x); });
        Mono& o = side ? s.r : s.l;
        double ph = side ? 0.37 : 0.0;
        for (size_t i = 0; i < n; ++i) {
            double t = (double)i / kRate;
            double a = 0.55 + 0.3 * lfo(t, L, 3, ph) + 0.15 * lfo(t, L, 7, ph + 0.2);
            double h = 0.3 + 0.7 * lfo(t, L, 5, ph + 0.5);
            o[i] += static_cast<float>(0.9 * a * body[i] + 0.035 * h * hiss[i]);
        }
    }
    // The air stone: bubbles in little bursts, spread across the stereo field.
    Mono bl(n, 0.0f), br(n, 0.0f);
    double t = 0;
    while (t < L) {
        int burst = 1 + rng.below(4);
        for (int k = 0; k < burst; ++k) {
            double f = 700.0 * std::pow(4.0, rng.uni());
            double amp = rng.range(0.03, 0.12) * std::pow(700.0 / f, 0.3);
            double pan = rng.range(0.1, 0.9);
            double at = t + k * rng.range(0.008, 0.03);
            Mono tmp = blank(0.25);
            bubble(tmp, 0.0, f, rng.range(0.3, 1.0), rng.range(0.006, 0.02), amp);
            size_t s0 = secs(at);
            for (size_t i = 0; i < tmp.size(); ++i) {
                put(bl, s0 + i, tmp[i] * std::sqrt(1 - pan), true);
                put(br, s0 + i, tmp[i] * std::sqrt(pan), true);
            }
        }
        t += rng.range(0.04, 0.35);
    }
    // A few large, slow bloops.
    for (double at = 1.3; at < L; at += rng.range(3.5, 6.0)) {
        Mono tmp = blank(0.5);
        bubble(tmp, 0.0, rng.range(160, 300), rng.range(0.4, 0.9), rng.range(0.04, 0.07), rng.range(0.08, 0.14));
        double pan = rng.range(0.25, 0.75);
        size_t s0 = secs(at);
        for (size_t i = 0; i < tmp.size(); ++i) {
            put(bl, s0 + i, tmp[i] * std::sqrt(1 - pan), true);
            put(br, s0 + i, tmp[i] * std::sqrt(pan), true);
        }
    }
    // Soften the bubbles a little so they sit behind the music, as if heard through glass.
    {
        Biquad fl = Biquad::make(Biquad::LP, 3800.0, 0.7), fr = Biquad::make(Biquad::LP, 3800.0, 0.7);
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < n; ++i) {
                float a = fl(bl[i]), b = fr(br[i]);
                if (pass) {
                    s.l[i] += a;
                    s.r[i] += b;
                }
            }
    }
    return s;
}

Sound lamp_hum() {
    const double L = 6.0;
    const size_t n = secs(L);
    Sound s;
    s.path = "Sounds/Tank/lamp_hum.wav";
    s.what = "6 s seamless loop: quiet warm mains hum (100/200/300 Hz) with a faint ballast buzz";
    s.where = "the tank lamp's hum, looping exactly while the lamp is visible";
    s.kind = Kind::Loop;
    s.trim_db = -6.0;
    s.l.assign(n, 0.0f);
    Rng rng(902);
    Biquad bp = Biquad::make(Biquad::BP, 2600.0, 0.8);
    Mono buzz = periodic_noise(n, rng, [&](float x) { return bp(x); });
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double w = 0.85 + 0.15 * lfo(t, L, 3, 0.1);
        double v = fsin(100 * t) + 0.45 * fsin(200 * t + 0.2) * (0.8 + 0.2 * lfo(t, L, 2, 0.3)) + 0.18 * fsin(300 * t + 0.5);
        double hz100 = 0.5 + 0.5 * fsin(100 * t);
        v += 0.06 * buzz[i] * hz100 * hz100;
        s.l[i] = static_cast<float>(w * v);
    }
    return s;
}

Sound hover_hum() {
    const double L = 4.0;
    const size_t n = secs(L);
    Sound s;
    s.path = "Sounds/UI/hover_hum.wav";
    s.what = "4 s seamless loop: airy shimmering A major hum";
    s.where = "SFXHover: started once and looped, faded in (to -27 dB) while the pointer is over a pack stack";
    s.kind = Kind::Loop;
    s.trim_db = -8.0;  // a shimmer under the water, never above it
    s.l.assign(n, 0.0f);
    Rng rng(903);
    Biquad bp = Biquad::make(Biquad::BP, 4200.0, 1.2);
    Mono air = periodic_noise(n, rng, [&](float x) { return bp(x); });
    // Frequencies in steps of 1/L Hz, so each has whole cycles in the loop.
    const double f[5] = {220.0, 329.75, 440.0, 554.25, 880.0};
    const double a[5] = {0.6, 0.45, 0.5, 0.3, 0.12};
    const int cyc[5] = {1, 2, 3, 5, 7};
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double v = 0;
        for (int k = 0; k < 5; ++k) v += a[k] * (0.4 + 0.6 * lfo(t, L, cyc[k], 0.13 * k)) * fsin(f[k] * t);
        v += 0.05 * air[i] * (0.5 + 0.5 * lfo(t, L, 4, 0.0));
        s.l[i] = static_cast<float>(v);
    }
    return s;
}

}  // namespace

std::vector<Group> ambience_groups() { return {{"ambience", {water_loop, lamp_hum, hover_hum}}}; }

}  // namespace sg
