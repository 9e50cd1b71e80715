// Building blocks shared by the effect and ambience generators: bubbles,
// filtered noise gestures, gliding tones, coins, sparkles, and writers that
// wrap around the end of a buffer for seamless loops.
#pragma once

#include "dsp.hpp"
#include "voices.hpp"

namespace sg {

inline Mono blank(double s) { return Mono(secs(s), 0.0f); }

// Raised-cosine fade over the last stretch of a gesture of length `dur`, so a
// gesture cut off at its end never leaves a step behind.
inline double tail_fade(double t, double dur) {
    double f = std::min(0.02, 0.2 * dur), left = dur - t;
    return left >= f ? 1.0 : (left <= 0 ? 0.0 : 0.5 - 0.5 * std::cos(kPi * left / f));
}

// Adds v at index i, wrapping around for loops or dropping past the end.
inline void put(Mono& o, size_t i, double v, bool wrap) {
    if (i >= o.size()) {
        if (!wrap) return;
        i %= o.size();
    }
    o[i] += static_cast<float>(v);
}

// Air bubble: a damped sine whose pitch rises as the bubble closes.
inline void bubble(Mono& o, double at, double f0, double rise, double tau, double amp, bool wrap = false) {
    size_t s = secs(at), n = secs(tau * 8 + 0.003);
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double f = f0 * (1.0 + rise * (1.0 - std::exp(-t / (tau * 1.5))));
        ph += f / kRate;
        double a = (t < 0.0015 ? std::sin(0.5 * kPi * t / 0.0015) : 1.0) * std::exp(-t / tau);
        put(o, s + i, amp * a * fsin(ph), wrap);
    }
}

// Noise through a band-pass whose centre glides (exponentially) from f0 to f1.
// `env(t, dur)` gives the amplitude.
template <class Env>
void noise_band(Mono& o, double at, double dur, double f0, double f1, double q, double amp, Rng& rng, Env env, bool wrap = false) {
    size_t s = secs(at), n = secs(dur);
    Svf f, top;
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate, u = t / dur;
        double fc = f0 * std::pow(f1 / f0, u);
        f.run(rng.bip(), fc, q);
        top.run(f.bp, std::min(fc * 2.5, 15000.0), 0.7);  // steeper top: airy rather than hissy
        put(o, s + i, amp * env(t, dur) * tail_fade(t, dur) * top.lp, wrap);
    }
}

// Bell-shaped swell: rises for `peak_at` of the length, then falls.
inline double swell(double t, double dur, double peak_at = 0.35) {
    double u = t / dur;
    if (u <= 0 || u >= 1) return 0;
    return u < peak_at ? std::sin(0.5 * kPi * u / peak_at) : std::pow(std::cos(0.5 * kPi * (u - peak_at) / (1 - peak_at)), 2.0);
}
// Sharp attack, exponential decay.
inline auto hit(double att, double dec) {
    return [att, dec](double t, double) { return t < att ? t / att : std::exp(-(t - att) / dec); };
}

// Sine gliding from f0 to f1 with time constant `glide`, plus an optional
// second harmonic; amplitude from `env(t, dur)`.
template <class Env>
void glide(Mono& o, double at, double dur, double f0, double f1, double glide_s, double amp, Env env, double h2 = 0.0) {
    size_t s = secs(at), n = secs(dur);
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double f = f1 + (f0 - f1) * std::exp(-t / glide_s);
        ph += f / kRate;
        put(o, s + i, amp * env(t, dur) * tail_fade(t, dur) * (fsin(ph) + h2 * fsin(2 * ph)), false);
    }
}

// Struck metal disc (coin): inharmonic modes with short decays. `end_by`
// (absolute seconds, 0 = none) fades the ring out completely before that time.
inline void coin(Mono& o, double at, double f0, double amp, double ring = 1.0, double end_by = 0.0) {
    static const double ratio[5] = {1.0, 1.59, 2.32, 3.51, 4.63};
    static const double gain[5] = {1.0, 0.55, 0.7, 0.35, 0.25};
    static const double tau[5] = {0.22, 0.16, 0.12, 0.07, 0.05};
    size_t s = secs(at), n = secs(0.22 * ring * 7);
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double v = 0;
        for (int k = 0; k < 5; ++k) {
            double f = f0 * ratio[k];
            if (f > 18000) continue;
            v += gain[k] * fsin(f * t) * std::exp(-t / (tau[k] * ring));
        }
        double a = t < 0.0007 ? t / 0.0007 : 1.0;
        if (end_by > 0) {
            double left = end_by - (at + t);
            if (left <= 0) break;
            if (left < 0.05) a *= 0.5 - 0.5 * std::cos(kPi * left / 0.05);
        }
        put(o, s + i, amp * a * v * 0.35, false);
    }
}

// A shower of small high bells from a pentatonic scale, thinning out.
inline void sparkle(Mono& o, double at, double dur, int count, double lo_midi, double hi_midi, double amp, Rng& rng) {
    static const int penta[5] = {0, 2, 4, 7, 9};
    for (int k = 0; k < count; ++k) {
        double u = (double)k / std::max(1, count - 1);
        double t = at + dur * (0.85 * u + 0.15 * rng.uni()) * (0.6 + 0.4 * u);
        double m = lo_midi + (hi_midi - lo_midi) * rng.uni();
        int oct = static_cast<int>(std::floor(m / 12.0));
        int pc = penta[rng.below(5)];
        double midi = oct * 12 + pc;
        v_bell(o, secs(t), midi_hz(midi), amp * (1.0 - 0.6 * u) * rng.range(0.6, 1.0), rng.range(0.12, 0.3));
    }
}

// Plucked glissando through a pentatonic scale (harp-like).
inline void harp_gliss(Mono& o, double at, double step_s, int notes, double start_midi, int dir, double amp, Rng& rng) {
    static const int penta[5] = {0, 2, 4, 7, 9};
    int base = static_cast<int>(start_midi);
    int idx = 0;
    for (int k = 0; k < notes; ++k) {
        int d = dir > 0 ? idx : -idx;
        int oct = (d >= 0 ? d / 5 : -((-d + 4) / 5));
        int pc = penta[((d % 5) + 5) % 5];
        double midi = base + 12 * oct + pc;
        v_pluck(o, secs(at + k * step_s), midi_hz(midi), 0.9, amp * (0.75 + 0.25 * (double)k / notes), 0.35, 1.2, rng);
        ++idx;
    }
}

// White noise that repeats every n samples, passed through `filter` twice so
// the filtered result is periodic too (the first pass only warms the state).
template <class Filter>
Mono periodic_noise(size_t n, Rng& rng, Filter filter) {
    Mono src(n);
    for (auto& v : src) v = static_cast<float>(rng.bip());
    Mono out(n);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            float y = filter(src[i]);
            if (pass == 1) out[i] = y;
        }
    return out;
}

}  // namespace sg
