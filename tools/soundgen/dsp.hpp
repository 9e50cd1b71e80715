// Small offline DSP kit for the sound generator: deterministic random numbers,
// a table sine, filters, envelopes, reverb, delay, loudness measurement and a
// look-ahead limiter. Everything works on float buffers at one sample rate.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sg {

// Turns times, pitches and decibels into sample counts and gains, then makes, filters, measures
// and limits whole float buffers. Filters take one sample per call and keep their history between
// calls, so samples must go in order and each channel needs its own filter object. The buffer
// functions build fresh filters on each call, so no state carries from one sound to the next; the
// sine table is shared, but is only read once built. Echo and reverb return the wet signal alone
// for the caller to mix, while fades, DC removal and limiting rewrite their buffers in place.
inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Mono = std::vector<float>;

// Both channels must keep the same length: size() looks at the left one only, and the effects
// index the right one by it.
struct Stereo {
    Mono l, r;
    Stereo() = default;
    explicit Stereo(size_t n) : l(n, 0.0f), r(n, 0.0f) {}
    size_t size() const { return l.size(); }
    void resize(size_t n) {
        l.resize(n, 0.0f);
        r.resize(n, 0.0f);
    }
};

// Rounds to the nearest sample, so secs(0.1) is 4410. The time must not be negative, since the
// result is unsigned.
inline size_t secs(double s) { return static_cast<size_t>(std::llround(s * kRate)); }
// Equal temperament around note 69 at 440 Hz: 81 gives 880. Fractional notes work as detuning.
inline double midi_hz(double m) { return 440.0 * std::pow(2.0, (m - 69.0) / 12.0); }
inline double db_gain(double db) { return std::pow(10.0, db / 20.0); }

// splitmix64: fixed, portable, and good enough for audio noise and choices.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so the result
    // can be 0 but stays below 1.
    double uni() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double range(double a, double b) { return a + (b - a) * uni(); }
    double bip() { return 2.0 * uni() - 1.0; }
    // Gives 0 to n - 1; n must be above zero, because it is the divisor.
    int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }

private:
    uint64_t s_;
};

// Sine from a table with linear interpolation; phase in cycles.
class SineTable {
public:
    static constexpr int N = 8192;
    SineTable() {
        // Runs to N inclusive: the extra entry lets at() read the right-hand neighbour of the last
        // interval without wrapping.
        for (int i = 0; i <= N; ++i) t_[static_cast<size_t>(i)] = static_cast<float>(std::sin(kTwoPi * i / N));
    }
    float at(double phase) const {
        // Subtracting the floor also wraps negative phases: -0.25 becomes 0.75, which lands on
        // entry 6144, the trough.
        double p = phase - std::floor(phase);
        double x = p * N;
        int i = static_cast<int>(x);
        // A tiny negative phase can round up to exactly 1.0, making i equal N. Stepping back gives
        // f = 1 and reads the final entry instead of running past the table.
        if (i >= N) i = N - 1;
        float f = static_cast<float>(x - i);
        return t_[static_cast<size_t>(i)] + f * (t_[static_cast<size_t>(i) + 1] - t_[static_cast<size_t>(i)]);
    }

private:
    std::array<float, N + 1> t_{};
};

// Built on the first call and shared from then on.
inline const SineTable& sine_table() {
    static const SineTable t;
    return t;
}
inline float fsin(double phase_cycles) { return sine_table().at(phase_cycles); }

// RBJ biquad, transposed direct form II.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // Filter memory. set() leaves it alone, so a running filter can be retuned without restarting
    // from silence.
    double z1 = 0, z2 = 0;

    static Biquad make(int type, double f, double q, double gain_db = 0.0) {
        Biquad b;
        b.set(type, f, q, gain_db);
        return b;
    }
    enum { LP, HP, BP, PEAK, LSHELF, HSHELF };
    void set(int type, double f, double q, double gain_db = 0.0) {
        // Keeps the cutoff above zero and just under half the sample rate, where the formulas
        // below would degenerate.
        f = std::clamp(f, 5.0, kRate * 0.49);
        double w = kTwoPi * f / kRate, cw = std::cos(w), sw = std::sin(w);
        // A is the square root of the linear gain, hence 40 and not 20. Only the peak and shelf
        // types use it; PEAK multiplies by A above and divides by A below, which gives the full
        // gain at the centre.
        double alpha = sw / (2.0 * q), A = std::pow(10.0, gain_db / 40.0);
        double a0 = 1;
        switch (type) {
            case LP: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = b0; a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha; break;
            case HP: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = b0; a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha; break;
            case BP: b0 = alpha; b1 = 0; b2 = -alpha; a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha; break;
            case PEAK:
                b0 = 1 + alpha * A; b1 = -2 * cw; b2 = 1 - alpha * A;
                a0 = 1 + alpha / A; a1 = -2 * cw; a2 = 1 - alpha / A; break;
            case LSHELF: {
                double s = 2 * std::sqrt(A) * alpha;
                b0 = A * ((A + 1) - (A - 1) * cw + s); b1 = 2 * A * ((A - 1) - (A + 1) * cw);
                b2 = A * ((A + 1) - (A - 1) * cw - s); a0 = (A + 1) + (A - 1) * cw + s;
                a1 = -2 * ((A - 1) + (A + 1) * cw); a2 = (A + 1) + (A - 1) * cw - s; break;
            }
            case HSHELF: {
                double s = 2 * std::sqrt(A) * alpha;
                b0 = A * ((A + 1) + (A - 1) * cw + s); b1 = -2 * A * ((A - 1) + (A + 1) * cw);
                b2 = A * ((A + 1) + (A - 1) * cw - s); a0 = (A + 1) - (A - 1) * cw + s;
                a1 = 2 * ((A - 1) - (A + 1) * cw); a2 = (A + 1) - (A - 1) * cw - s; break;
            }
        }
        // operator() has no a0 term, so the coefficients are scaled to make it 1.
        b0 /= a0; b1 /= a0; b2 /= a0; a1 /= a0; a2 /= a0;
    }
    float operator()(double x) {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return static_cast<float>(y);
    }
};

// Zero-delay-feedback state-variable filter; the cutoff may change every sample.
struct Svf {
    // The states of the two integrators; lp, bp and hp are merely the outputs of the latest run().
    double ic1 = 0, ic2 = 0;
    double lp = 0, bp = 0, hp = 0;
    void run(double x, double f, double q) {
        f = std::clamp(f, 10.0, kRate * 0.45);
        double g = std::tan(kPi * f / kRate), k = 1.0 / q;
        // Solves the feedback loop algebraically for the current sample instead of using the
        // previous output, which is what keeps the filter stable while f moves. The coefficients
        // are worked out anew on each call, tan included.
        double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        // Trapezoidal integrator update: the new state is twice the output less the old state.
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        // The high-pass is what remains of the input, so hp + k * bp + lp always adds up to x.
        lp = v2; bp = v1; hp = x - k * v1 - v2;
    }
};

// lp() and hp() both advance the same y, so call just one of them per sample on a given object.
struct OnePole {
    double a = 0, y = 0;
    void set_lp(double f) { a = std::exp(-kTwoPi * f / kRate); }
    float lp(double x) { y = x + a * (y - x); return static_cast<float>(y); }
    float hp(double x) { y = x + a * (y - x); return static_cast<float>(x - y); }
};

// Attack/decay shapes, t in seconds from note start.
inline double env_ad(double t, double att, double dec) {
    if (t < 0) return 0;
    if (t < att) return std::sin(0.5 * kPi * t / att);
    return std::exp(-(t - att) / dec);
}
// Attack, hold at 1 until `len`, then a release of `rel` (raised-cosine edges).
inline double env_asr(double t, double att, double len, double rel) {
    if (t < 0) return 0;
    double a = t < att ? 0.5 - 0.5 * std::cos(kPi * t / att) : 1.0;
    if (t > len) {
        double u = (t - len) / rel;
        if (u >= 1) return 0;
        // Multiplies rather than replaces, so a note whose `len` is shorter than its attack
        // releases from the level it had reached, with no jump.
        a *= 0.5 + 0.5 * std::cos(kPi * u);
    }
    return a;
}

// Fades both ends of a buffer with raised-cosine ramps.
inline void fade_edges(Mono& x, double in_s, double out_s) {
    // Each ramp is cut to the buffer length. In a short buffer the two may overlap, and their
    // gains then multiply. The outermost sample of a ramp gets gain 0.
    size_t n = x.size(), fi = std::min(n, secs(in_s)), fo = std::min(n, secs(out_s));
    for (size_t i = 0; i < fi; ++i) x[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * (double)i / (double)fi));
    for (size_t i = 0; i < fo; ++i) x[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * (double)i / (double)fo));
}

inline void remove_dc(Mono& x) {
    OnePole hp;
    // Subtracts a 12 Hz low-pass from the signal. The average starts at 0, so a constant offset
    // dies away over about 13 ms instead of vanishing at the first sample.
    hp.set_lp(12.0);
    for (auto& v : x) v = hp.hp(v);
}

inline double peak(const Mono& x) {
    double p = 0;
    for (float v : x) p = std::max(p, (double)std::fabs(v));
    return p;
}

// Freeverb-style reverb: eight damped combs and four allpasses per side.
class Reverb {
public:
    Reverb(double room, double damp, double width) {
        static const int combs[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int alls[4] = {556, 441, 341, 225};
        for (int s = 0; s < 2; ++s) {
            // The right side's delays are 23 samples longer, so the two tails differ although both
            // sides get the same input.
            int spread = s ? 23 : 0;
            for (int i = 0; i < 8; ++i) comb_[s][i].buf.assign(static_cast<size_t>(combs[i] + spread), 0.0f);
            for (int i = 0; i < 4; ++i) ap_[s][i].buf.assign(static_cast<size_t>(alls[i] + spread), 0.0f);
        }
        // Comb feedback: room 0 gives 0.7 and room 1 gives 0.98. It must stay below 1 or the tail
        // grows, which limits room to about 1.07.
        fb_ = 0.7 + 0.28 * room;
        damp_ = 0.4 * damp;
        // Width 1 keeps the sides apart (1 and 0); width 0 mixes them equally (0.5 and 0.5),
        // giving mono.
        wet1_ = 0.5 * (1 + width);
        wet2_ = 0.5 * (1 - width);
    }
    void process(float inl, float inr, float& outl, float& outr) {
        // The input is summed to mono, so its panning is lost here. The small factor makes room
        // for eight resonating combs added together.
        double in = (inl + inr) * 0.015;
        double o[2] = {0, 0};
        for (int s = 0; s < 2; ++s) {
            for (auto& c : comb_[s]) {
                // Reads the oldest sample before overwriting it, so the delay equals the buffer
                // length. The low-pass in `store` sits inside the loop, so highs fade faster with
                // each round.
                float y = c.buf[c.pos];
                c.store = y * (1 - damp_) + c.store * damp_;
                c.buf[c.pos] = static_cast<float>(in + c.store * fb_);
                if (++c.pos >= c.buf.size()) c.pos = 0;
                o[s] += y;
            }
            for (auto& a : ap_[s]) {
                float b = a.buf[a.pos];
                float y = static_cast<float>(-o[s] + b);
                a.buf[a.pos] = static_cast<float>(o[s] + b * 0.5);
                if (++a.pos >= a.buf.size()) a.pos = 0;
                o[s] = y;
            }
        }
        outl = static_cast<float>(o[0] * wet1_ + o[1] * wet2_);
        outr = static_cast<float>(o[1] * wet1_ + o[0] * wet2_);
    }

private:
    struct Comb { std::vector<float> buf; size_t pos = 0; double store = 0; };
    struct All { std::vector<float> buf; size_t pos = 0; };
    Comb comb_[2][8];
    All ap_[2][4];
    double fb_, damp_, wet1_, wet2_;
};

// Applies a reverb to a stereo send and returns the wet signal (same length).
inline Stereo reverb(const Stereo& in, double room, double damp, double width, double predelay_s) {
    // The output is as long as the input, so a tail is cut off there unless the send ends in
    // enough silence.
    Reverb rv(room, damp, width);
    Stereo out(in.size());
    size_t pd = secs(predelay_s);
    for (size_t i = 0; i < in.size(); ++i) {
        float a = i >= pd ? in.l[i - pd] : 0.0f, b = i >= pd ? in.r[i - pd] : 0.0f;
        rv.process(a, b, out.l[i], out.r[i]);
    }
    return out;
}

// Ping-pong delay with a darkening feedback path; returns the wet signal.
inline Stereo pingpong(const Stereo& in, double delay_s, double feedback, double tone_hz) {
    size_t d = std::max<size_t>(1, secs(delay_s));
    Stereo out(in.size());
    std::vector<float> bl(d, 0.0f), br(d, 0.0f);
    OnePole fl, fr;
    fl.set_lp(tone_hz);
    fr.set_lp(tone_hz);
    size_t p = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        float yl = bl[p], yr = br[p];
        float m = 0.5f * (in.l[i] + in.r[i]);
        // The input enters the left line only, and each line feeds the other. An impulse comes out
        // left after d samples, right after 2d scaled by `feedback`, left after 3d by its square,
        // and is low-passed on each pass.
        bl[p] = fl.lp(m + feedback * yr);
        br[p] = fr.lp(feedback * yl);
        out.l[i] = yl;
        out.r[i] = yr;
        if (++p >= d) p = 0;
    }
    return out;
}

// K-weighting after ITU-R BS.1770 (shelf and high-pass), designed for 44.1 kHz.
struct KWeight {
    Biquad shelf, hp;
    KWeight() {
        {
            double f0 = 1681.974450955533, G = 3.999843853973347, Q = 0.7071752369554196;
            // The tan() prewarping places the corner frequencies correctly for kRate, so the
            // coefficients follow if the rate changes.
            double K = std::tan(kPi * f0 / kRate), Vh = std::pow(10.0, G / 20.0), Vb = std::pow(Vh, 0.4996667741545416);
            double a0 = 1.0 + K / Q + K * K;
            shelf.b0 = (Vh + Vb * K / Q + K * K) / a0;
            shelf.b1 = 2.0 * (K * K - Vh) / a0;
            shelf.b2 = (Vh - Vb * K / Q + K * K) / a0;
            shelf.a1 = 2.0 * (K * K - 1.0) / a0;
            shelf.a2 = (1.0 - K / Q + K * K) / a0;
        }
        {
            double f0 = 38.13547087602444, Q = 0.5003270373238773;
            double K = std::tan(kPi * f0 / kRate);
            double a0 = 1.0 + K / Q + K * K;
            hp.b0 = 1.0; hp.b1 = -2.0; hp.b2 = 1.0;
            hp.a1 = 2.0 * (K * K - 1.0) / a0;
            hp.a2 = (1.0 - K / Q + K * K) / a0;
        }
    }
    double operator()(double x) { return hp(shelf(x)); }
};

struct Loudness {
    double integrated = -120;  // gated integrated loudness, LUFS
    double max_momentary = -120;  // loudest 400 ms window, LUFS
};

// Loudness of one or two channels (pass the same buffer twice for mono, which
// is then counted once).
inline Loudness measure_loudness(const Mono& l, const Mono* r) {
    KWeight kl, kr;
    size_t n = l.size();
    std::vector<double> e(n);
    for (size_t i = 0; i < n; ++i) {
        double a = kl(l[i]);
        double v = a * a;
        if (r) {
            double b = kr((*r)[i]);
            v += b * b;
        }
        e[i] = v;
    }
    size_t blk = secs(0.4), hop = secs(0.1);
    std::vector<double> blocks;
    Loudness out;
    if (n < blk) {
        double s = 0;
        for (double v : e) s += v;
        // Divides by a full 400 ms block, as if the sound were padded with silence: a steady 100
        // ms tone reads 6 dB below its own level.
        s /= (double)blk;
        double L = -0.691 + 10 * std::log10(std::max(s, 1e-20));
        out.integrated = out.max_momentary = L;
        return out;
    }
    std::vector<double> pre(n + 1, 0.0);
    // Running sums make each window's energy a single subtraction, however much the windows
    // overlap.
    for (size_t i = 0; i < n; ++i) pre[i + 1] = pre[i] + e[i];
    for (size_t s = 0; s + blk <= n; s += hop) blocks.push_back((pre[s + blk] - pre[s]) / (double)blk);
    auto lufs = [](double ms) { return -0.691 + 10 * std::log10(std::max(ms, 1e-20)); };
    double sum = 0;
    int cnt = 0;
    for (double b : blocks) {
        out.max_momentary = std::max(out.max_momentary, lufs(b));
        if (lufs(b) > -70) { sum += b; ++cnt; }
    }
    if (!cnt) return out;
    // Second gate, 10 dB below the mean of the blocks that passed -70. If that mean is -20, blocks
    // at -30 or lower are dropped, so pauses don't pull the result down. Means are taken on
    // energy, not on decibels.
    double rel = lufs(sum / cnt) - 10;
    sum = 0;
    cnt = 0;
    for (double b : blocks)
        if (lufs(b) > -70 && lufs(b) > rel) { sum += b; ++cnt; }
    out.integrated = cnt ? lufs(sum / cnt) : -120;
    return out;
}

// Look-ahead peak limiter: the gain never lets |x| exceed `ceiling`, falls
// smoothly ahead of each peak and recovers with the given release time.
inline void limit(std::vector<Mono*> chans, double ceiling, double lookahead_s, double release_s) {
    size_t n = chans[0]->size();
    size_t L = std::max<size_t>(2, secs(lookahead_s));
    std::vector<float> t(n, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        double p = 0;
        for (auto* c : chans) p = std::max(p, (double)std::fabs((*c)[i]));
        // The gain this sample needs on its own: a peak of 1.0 under a ceiling of 0.5 gives 0.5.
        if (p > ceiling) t[i] = static_cast<float>(ceiling / p);
    }
    // Sliding minimum over [i - L, i + L].
    std::vector<float> m(n);
    {
        // Holds sample indices whose t values rise from head to tail, so the head is the window's
        // minimum. Each index is pushed once and slots aren't reused, so the array needs no
        // wrapping.
        std::vector<size_t> dq(n + 2 * L + 2);
        size_t head = 0, tail = 0, next = 0;
        for (size_t i = 0; i < n; ++i) {
            size_t hi = std::min(n - 1, i + L);
            while (next <= hi) {
                while (tail > head && t[dq[tail - 1]] >= t[next]) --tail;
                dq[tail++] = next++;
            }
            size_t lo = i >= L ? i - L : 0;
            while (dq[head] < lo) ++head;
            m[i] = t[dq[head]];
        }
    }
    double rel = 1.0 - std::exp(-1.0 / (release_s * kRate));
    double g = 1.0;
    for (size_t i = 0; i < n; ++i) {
        // Drops at once to a lower target but climbs back exponentially; the averaging below turns
        // the sudden drop into a ramp.
        g = std::min<double>(m[i], g + (1.0 - g) * rel);
        m[i] = static_cast<float>(g);
    }
    // Box average over L samples, centred; stays below every target it covers.
    size_t h = L / 2;
    std::vector<double> pre(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) pre[i + 1] = pre[i] + m[i];
    for (size_t i = 0; i < n; ++i) {
        // The box reaches h either way, well within the L of the minimum, so each value it
        // averages is already at or below t[i]. The ramp down is therefore complete before the
        // peak arrives. Near the ends the box shrinks, and so does the divisor.
        size_t a = i >= h ? i - h : 0, b = std::min(n, i + h + 1);
        double gi = (pre[b] - pre[a]) / (double)(b - a);
        // Guards against rounding in the running sums lifting the gain slightly above what this
        // sample allows.
        gi = std::min<double>(gi, t[i]);
        for (auto* c : chans) (*c)[i] = static_cast<float>((*c)[i] * gi);
    }
}

}  // namespace sg
