/*
 * Mixes synthesised instrument notes and drum hits into buffers that the caller has already sized.
 * Each voice works out its length first, cuts it to the space left after `at`, then adds its
 * samples with +=, so notes may overlap and the buffer never grows. Steady tones take their phase
 * straight from hz * t, in cycles, while gliding ones sum it sample by sample. Voices with noise
 * or random phases draw from the caller's Rng, so the order of those calls shapes the result.
 */
#include "voices.hpp"

namespace sg {
namespace {

// Number of samples a note may write starting at `at`.
size_t room(const Mono& out, size_t at, double len_s) {
    // The subtraction below is unsigned: a start past the end would wrap round to a huge count.
    if (at >= out.size()) return 0;
    return std::min(out.size() - at, secs(len_s));
}

// Lower notes ring longer, as on real instruments.
double pitch_decay(double hz, double base_s) { return base_s * std::pow(261.63 / hz, 0.45); }

}  // namespace

void v_epiano(Mono& out, size_t at, double hz, double dur, double vel) {
    // The base time holds at 261.63 Hz; an octave higher, 2.2 s shrinks by 2^-0.45 to about 1.6 s.
    const double rel = 0.35, tau = pitch_decay(hz, 2.2);
    size_t n = room(out, at, dur + rel);
    // Notes from about 1143 Hz up go without the 14th partial, which could otherwise pass half the
    // sample rate and fold back as a false tone.
    const bool tine = hz * 14.0 < 16000.0;
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double a = (t < 0.003 ? t / 0.003 : 1.0) * std::exp(-t / tau);
        // Half a cosine takes the level from 1 at `dur` to 0 at `dur + rel`, where the loop stops,
        // so the release ends without a click.
        if (t > dur) a *= 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (t - dur) / rel));
        // The modulation depth falls as the note rings, so it starts bright and mellows. At vel 1
        // it goes from 1.57 towards 0.12.
        double idx = (0.35 + 1.1 * vel) * std::exp(-t / 0.45) + 0.12;
        double ph = hz * t;
        // The depth is in radians but fsin counts in cycles, hence the division.
        double m = fsin(ph) * idx / kTwoPi;
        double s = fsin(ph + m) + 0.5 * fsin(ph * 1.0017 + m * 0.8);
        if (tine) s += 0.22 * vel * fsin(ph * 14.0) * std::exp(-t / 0.018);
        out[at + i] += static_cast<float>(vel * a * s * 0.62);
    }
}

void v_marimba(Mono& out, size_t at, double hz, double vel) {
    const double tau1 = pitch_decay(hz, 0.55);
    // After seven time constants the fundamental is about 61 dB down, so the note can stop there
    // without a release ramp.
    size_t n = room(out, at, tau1 * 7);
    const double r2 = 3.98, r3 = 9.1;
    const bool p3 = hz * r3 < 18000;
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double att = t < 0.0015 ? t / 0.0015 : 1.0;
        double ph = hz * t;
        // The overtones are scaled by vel here and again with the whole note, so a harder stroke
        // is brighter as well as louder.
        double s = fsin(ph) * std::exp(-t / tau1) + 0.30 * vel * fsin(ph * r2) * std::exp(-t / 0.11);
        if (p3) s += 0.07 * vel * fsin(ph * r3) * std::exp(-t / 0.035);
        out[at + i] += static_cast<float>(vel * att * s * 0.8);
    }
}

void v_kalimba(Mono& out, size_t at, double hz, double vel) {
    const double tau1 = pitch_decay(hz, 0.9);
    size_t n = room(out, at, tau1 * 7);
    const bool hi = hz * 5.95 < 18000;
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double att = t < 0.002 ? t / 0.002 : 1.0;
        double ph = hz * t;
        // The 0.1 is a tenth of a cycle, so this partial does not begin at zero; the 2 ms attack
        // hides the step.
        double s = fsin(ph) * std::exp(-t / tau1) + 0.12 * fsin(ph * 2.0 + 0.1) * std::exp(-t / (tau1 * 0.4));
        if (hi) s += 0.18 * vel * fsin(ph * 5.95) * std::exp(-t / 0.05);
        out[at + i] += static_cast<float>(vel * att * s * 0.8);
    }
}

void v_celesta(Mono& out, size_t at, double hz, double vel) {
    const double tau = pitch_decay(hz, 1.6);
    size_t n = room(out, at, tau * 7);
    const double soft = std::clamp(1200.0 / hz, 0.25, 1.0);  // keeps high notes' sidebands well below Nyquist
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double att = t < 0.002 ? t / 0.002 : 1.0;
        double ph = hz * t;
        double idx = (0.9 * vel * std::exp(-t / 0.25) + 0.08) * soft;
        double s = fsin(ph + fsin(ph * 4.0) * idx / kTwoPi) + 0.15 * fsin(ph * 2.0) * std::exp(-t / 0.4);
        out[at + i] += static_cast<float>(vel * att * std::exp(-t / tau) * s * 0.7);
    }
}

void v_bell(Mono& out, size_t at, double hz, double vel, double decay_s) {
    size_t n = room(out, at, decay_s * 7);
    const double soft = std::clamp(1500.0 / hz, 0.2, 1.0);
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double att = t < 0.0015 ? t / 0.0015 : 1.0;
        double ph = hz * t;
        // The modulator runs at 3.5 times the pitch, which puts sidebands between the harmonics
        // and gives the metallic colour. Above 1500 Hz `soft` cuts the depth, to half at 3000 Hz.
        double idx = (1.4 * std::exp(-t / (decay_s * 0.3)) + 0.1) * soft;
        double s = fsin(ph + fsin(ph * 3.5) * idx / kTwoPi) + 0.2 * fsin(ph * 2.76) * std::exp(-t / (decay_s * 0.4));
        out[at + i] += static_cast<float>(vel * att * std::exp(-t / decay_s) * s * 0.7);
    }
}

// Noise circulates in a delay line one period long; the filtering and loss on each pass turn it
// into a decaying tone.
void v_pluck(Mono& out, size_t at, double hz, double dur, double vel, double bright, double ring_s, Rng& rng) {
    const double b = 0.5 - 0.3 * std::clamp(bright, 0.0, 1.0);  // weight of the older tap
    double N = kRate / hz;
    // The two-tap average delays low frequencies by b samples, so the line and the all-pass supply
    // only the rest of the period.
    double loop = N - b;
    int D = static_cast<int>(std::floor(loop));
    double frac = loop - D;
    // A tiny fraction would push c towards 1 and make the all-pass ring, so one sample moves over
    // from the line. At 44100 Hz, a 220 Hz note with bright 0.6 has loop 200.13: D becomes 199 and
    // frac 1.13.
    if (frac < 0.15) { D -= 1; frac += 1.0; }
    if (D < 2) return;
    const double c = (1.0 - frac) / (1.0 + frac);
    // The loop runs hz times a second, so after ring_s seconds the gains multiply to 10^-3, which
    // is -60 dB. Averaging makes high partials die sooner.
    const double g = std::pow(10.0, -3.0 / (hz * ring_s));
    std::vector<float> ring(static_cast<size_t>(D));
    // Excitation: smoothed noise, then a pluck-position comb to thin it out.
    OnePole lp, lp2;
    lp.set_lp(900.0 + 5000.0 * bright);
    lp2.set_lp(900.0 + 5000.0 * bright);
    std::vector<double> ex(static_cast<size_t>(D));
    for (auto& e : ex) e = lp2.lp(lp.lp(rng.bip()));
    // The loop filters pass a constant offset unchanged, so it would linger as long as the note;
    // it is removed first.
    double mean = 0;
    for (double e : ex) mean += e;
    mean /= D;
    size_t pos = static_cast<size_t>(D * 0.18);
    for (int i = 0; i < D; ++i) {
        size_t j = static_cast<size_t>(i);
        double v = ex[j] - mean;
        double w = ex[(j + static_cast<size_t>(D) - pos) % static_cast<size_t>(D)] - mean;  // circular: the string is a loop
        ring[j] = static_cast<float>(v - 0.6 * w);
    }
    // Same loudness whatever the brightness of the excitation.
    double pk = 1e-9;
    // The tiny starting value of pk keeps the division below defined even if the excitation is all
    // zero.
    for (float v : ring) pk = std::max(pk, (double)std::fabs(v));
    for (auto& v : ring) v = static_cast<float>(v / pk * 0.7);
    const double rel = 0.12;
    size_t n = room(out, at, std::min(dur, ring_s) + rel + 0.01);
    size_t idx = 0;
    double prev = 0, apx = 0, apy = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double x = ring[idx];
        double avg = (1.0 - b) * x + b * prev;
        prev = x;
        double ap = c * avg + apx - c * apy;
        apx = avg;
        apy = ap;
        // The filtered sample replaces the one just read and returns D samples later; the output
        // uses the unfiltered x.
        ring[idx] = static_cast<float>(ap * g);
        if (++idx >= ring.size()) idx = 0;
        double a = (t < 0.003 ? std::sin(0.5 * kPi * t / 0.003) : 1.0);
        if (t > dur) a *= 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (t - dur) / rel));
        out[at + i] += static_cast<float>(x * a * vel * 1.1);
    }
}

void v_bass(Mono& out, size_t at, double hz, double dur, double vel) {
    const double rel = 0.12;
    size_t n = room(out, at, dur + rel);
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double a = (t < 0.012 ? std::sin(0.5 * kPi * t / 0.012) : 1.0) * (0.72 + 0.28 * std::exp(-t / 0.18)) * std::exp(-t / 4.0);
        if (t > dur) a *= 0.5 + 0.5 * std::cos(kPi * std::min(1.0, (t - dur) / rel));
        double ph = hz * t;
        double s = fsin(ph) + 0.22 * fsin(2 * ph) * (0.5 + 0.5 * std::exp(-t / 0.3)) + 0.06 * fsin(3 * ph) * std::exp(-t / 0.2);
        out[at + i] += static_cast<float>(vel * a * s * 0.8);
    }
}

void v_flute(Mono& out, size_t at, double hz, double dur, double vel, Rng& rng) {
    const double att = 0.07, rel = 0.16;
    size_t n = room(out, at, dur + rel);
    Svf bp;
    double ph = 0, vib_ph = rng.uni();
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        // Vibrato waits 0.25 s, then grows to 0.35% of the pitch by 0.65 s, so short notes stay
        // straight.
        double vib_depth = 0.0035 * std::clamp((t - 0.25) / 0.4, 0.0, 1.0);
        vib_ph += 5.0 / kRate;
        double scoop = 1.0 - 0.009 * std::exp(-t / 0.03);  // the breath settles onto the pitch
        double f = hz * scoop * (1.0 + vib_depth * fsin(vib_ph));
        // With a moving frequency the phase has to be summed; f * t would jump whenever f changed.
        ph += f / kRate;
        double a = env_asr(t, att, dur, rel) * (0.9 + 0.1 * std::exp(-t / 0.3));
        double tone = fsin(ph) + 0.16 * fsin(2 * ph) + 0.05 * fsin(3 * ph);
        bp.run(rng.bip(), hz * 2.0, 2.5);
        double breath = bp.bp * (0.05 + 0.25 * std::exp(-t / 0.035));
        out[at + i] += static_cast<float>(vel * a * (tone + breath) * 0.6);
    }
}

void v_pad(Stereo& out, size_t at, double hz, double dur, double vel, double attack_s, double release_s, Rng& rng) {
    if (at >= out.size()) return;
    size_t n = std::min(out.size() - at, secs(dur + release_s));
    const double det[3] = {-0.0045, 0.0, 0.0042};
    double ph0[3] = {rng.uni(), rng.uni(), rng.uni()};
    double drift = rng.uni();
    const int H = hz > 700 ? 3 : 5;
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double a = env_asr(t, attack_s, dur, release_s);
        double wob = 1.0 + 0.0012 * fsin(drift + 0.17 * t);
        double v[3];
        for (int k = 0; k < 3; ++k) {
            double ph = ph0[k] + hz * (1.0 + det[k]) * wob * t;
            double s = 0;
            for (int h = 1; h <= H; ++h) s += fsin(ph * h) / std::pow((double)h, 1.7);
            v[k] = s;
        }
        // Left takes the flat copy and right the sharp one, with the centre copy in both, so the
        // width comes from detuning. At 440 Hz the sides sit near 438 and 441.8 Hz.
        float L = static_cast<float>(vel * a * (0.75 * v[0] + 0.45 * v[1]) * 0.35);
        float R = static_cast<float>(vel * a * (0.75 * v[2] + 0.45 * v[1]) * 0.35);
        out.l[at + i] += L;
        out.r[at + i] += R;
    }
}

void v_kick_soft(Mono& out, size_t at, double vel) {
    size_t n = room(out, at, 1.2);
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        // The pitch drops from 116 Hz towards 46 Hz and is near 72 Hz after 30 ms.
        double f = 46.0 + 70.0 * std::exp(-t / 0.03);
        ph += f / kRate;
        double a = (t < 0.003 ? t / 0.003 : 1.0) * std::exp(-t / 0.16);
        out[at + i] += static_cast<float>(vel * a * fsin(ph));
    }
}

void v_shaker(Mono& out, size_t at, double vel, Rng& rng) {
    size_t n = room(out, at, 0.32);
    Svf f;
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        // The decay is held off until the 12 ms attack ends, so the peak reaches full level.
        double a = (t < 0.012 ? t / 0.012 : 1.0) * std::exp(-std::max(0.0, t - 0.012) / 0.035);
        f.run(rng.bip(), 7500.0, 1.2);
        out[at + i] += static_cast<float>(vel * a * f.bp * 0.9);
    }
}

void v_brush(Mono& out, size_t at, double vel, Rng& rng) {
    size_t n = room(out, at, 0.8);
    Svf f;
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double a = (t < 0.035 ? std::sin(0.5 * kPi * t / 0.035) : 1.0) * std::exp(-std::max(0.0, t - 0.035) / 0.09);
        f.run(rng.bip(), 3500.0 + 2000.0 * std::exp(-t / 0.05), 0.9);
        out[at + i] += static_cast<float>(vel * a * f.bp * 0.8);
    }
}

void v_wood(Mono& out, size_t at, double hz, double vel) {
    size_t n = room(out, at, 0.15);
    for (size_t i = 0; i < n; ++i) {
        double t = (double)i / kRate;
        double a = (t < 0.0008 ? t / 0.0008 : 1.0);
        double s = fsin(hz * t) * std::exp(-t / 0.018) + 0.4 * fsin(hz * 2.7 * t) * std::exp(-t / 0.008);
        out[at + i] += static_cast<float>(vel * a * s);
    }
}

void add_panned(Stereo& dst, const Mono& src, size_t at, double pan, double gain) {
    // Maps pan -1..1 to an angle of 0..pi/2, so left and right power have a constant sum. The
    // factor of root two gives a centred source a gain of 1 per side; hard left gives 1.41 and 0.
    double th = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * kPi;
    float gl = static_cast<float>(std::cos(th) * gain * 1.41421356), gr = static_cast<float>(std::sin(th) * gain * 1.41421356);
    for (size_t i = 0; i < src.size() && at + i < dst.size(); ++i) {
        dst.l[at + i] += src[i] * gl;
        dst.r[at + i] += src[i] * gr;
    }
}

}  // namespace sg
