/*
 * Turns short text scores into timed notes and chords, fits the chords to a pitch range and blends
 * rendered parts into one stereo song. The two parsers read scale degrees through Key::semis and
 * place events in beats, moving a running beat along by each token's length. Voicing and root
 * lookup then turn key-relative chord tones into MIDI notes, and passing one result in as the next
 * call's previous voicing keeps a progression moving in small steps. The mixer works in samples,
 * not beats, and resizes the caller's track and stem buffers in place.
 */
#include "music.hpp"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace sg::music {

int Key::semis(int degree) const {
    int d = degree - 1;
    // Rounds down below degree 1, where plain division would round towards zero: degree 0 gives d
    // = -1, oct = -1 and idx = 6, the seventh step an octave lower. This keeps idx within 0..6 for
    // the table lookup.
    int oct = d >= 0 ? d / 7 : -((-d + 6) / 7);
    int idx = d - 7 * oct;
    return scale[static_cast<size_t>(idx)] + 12 * oct;
}

double melody(std::vector<Note>& out, const Key& key, int base_midi, double start, const std::string& text, double vel) {
    std::istringstream in(text);
    std::string tok;
    double beat = start;
    while (in >> tok) {
        if (tok == "|") continue;
        size_t colon = tok.find(':');
        // A token without a colon is dropped and takes no time.
        if (colon == std::string::npos) continue;
        double dur = std::atof(tok.c_str() + colon + 1);
        std::string p = tok.substr(0, colon);
        if (p != "r") {
            int acc = 0, oct = 0;
            size_t i = 0;
            // The accidental is read before the digits: in C major with base_midi 60, "b3':1"
            // gives 60 + 4 - 1 + 12 = 75.
            if (p[i] == '#') { acc = 1; ++i; }
            else if (p[i] == 'b') { acc = -1; ++i; }
            int deg = 0;
            while (i < p.size() && std::isdigit(static_cast<unsigned char>(p[i]))) deg = deg * 10 + (p[i++] - '0');
            for (; i < p.size(); ++i) oct += p[i] == '\'' ? 1 : (p[i] == ',' ? -1 : 0);
            double m = base_midi + key.semis(deg) + acc + 12 * oct;
            out.push_back({beat, dur, m, vel});
        }
        // Rests take time as well, so this stays outside the note branch.
        beat += dur;
    }
    return beat;
}

std::vector<Chord> chords(const Key& key, double start, const std::string& text) {
    std::istringstream in(text);
    std::string tok;
    std::vector<Chord> out;
    double beat = start;
    while (in >> tok) {
        if (tok == "|") continue;
        size_t colon = tok.find(':');
        double dur = std::atof(tok.c_str() + colon + 1);
        std::string p = tok.substr(0, colon);
        int deg = 0;
        size_t i = 0;
        while (i < p.size() && std::isdigit(static_cast<unsigned char>(p[i]))) deg = deg * 10 + (p[i++] - '0');
        char kind = i < p.size() ? p[i] : '7';
        Chord c{beat, dur, deg, {}};
        auto add = [&](int d) { c.tones.push_back(key.semis(d)); };
        switch (kind) {
            case 't': add(deg); add(deg + 2); add(deg + 4); break;
            // Offsets count scale steps, not semitones, so the key sets the chord's quality: "5s"
            // in C major takes degrees 5, 8, 9 and 11, that is 7, 12, 14 and 17 semitones, or G C
            // D F.
            case 's': add(deg); add(deg + 3); add(deg + 4); add(deg + 6); break;
            case 'a': add(deg); add(deg + 2); add(deg + 4); add(deg + 8); break;
            default: add(deg); add(deg + 2); add(deg + 4); add(deg + 6); break;
        }
        out.push_back(c);
        beat += dur;
    }
    return out;
}

// Tries each chord tone as the lowest note, in two octaves, stacks the others above it in rotation
// and keeps the cheapest stack that fits.
std::vector<int> voice(const Key& key, const Chord& c, int lo, int hi, const std::vector<int>& prev, bool drop_root) {
    std::vector<int> pcs;
    for (size_t i = drop_root ? 1 : 0; i < c.tones.size(); ++i) pcs.push_back(((key.tonic + c.tones[i]) % 12 + 12) % 12);
    std::vector<int> best;
    double best_cost = 1e9;
    for (size_t s = 0; s < pcs.size(); ++s) {
        for (int base_oct = 0; base_oct < 2; ++base_oct) {
            std::vector<int> v;
            int m = lo + ((pcs[s] - lo) % 12 + 12) % 12 + 12 * base_oct;
            v.push_back(m);
            for (size_t k = 1; k < pcs.size(); ++k) {
                int pc = pcs[(s + k) % pcs.size()];
                // The nearest note of this pitch class strictly above the last one, which keeps
                // the stack ascending; a repeated pitch class lands a full octave higher.
                int n = v.back() + 1 + ((pc - (v.back() + 1)) % 12 + 12) % 12;
                v.push_back(n);
            }
            if (v.back() >= hi) continue;
            double cost = 0;
            if (prev.size() == v.size()) {
                // Voices are paired by position, so movement can only be compared between chords
                // of equal size; going from four notes to three falls back to the centre of the
                // range.
                for (size_t k = 0; k < v.size(); ++k) cost += std::abs(v[k] - prev[k]);
            } else {
                double centre = 0;
                for (int n : v) centre += n;
                centre /= (double)v.size();
                cost = std::fabs(centre - 0.5 * (lo + hi));
            }
            if (cost < best_cost) {
                best_cost = cost;
                best = v;
            }
        }
    }
    if (best.empty()) {  // range too narrow: stack from lo
        // Each note lies within an octave of lo, so the result can reach past hi.
        for (int pc : pcs) best.push_back(lo + ((pc - lo) % 12 + 12) % 12);
        std::sort(best.begin(), best.end());
    }
    return best;
}

int root_at(const Key& key, const Chord& c, int lo) {
    int pc = ((key.tonic + c.tones[0]) % 12 + 12) % 12;
    // Always lands in lo..lo+11: pitch class 7 with lo = 40 gives 43.
    return lo + ((pc - lo) % 12 + 12) % 12;
}

Stereo mix(std::vector<Track>& tracks, std::vector<std::pair<Stereo*, double>> stems, const MixSettings& ms, size_t frames) {
    Stereo dry(frames), rsend(frames), dsend(frames);
    for (auto& t : tracks) {
        t.dry.resize(frames, 0.0f);
        for (size_t i = 0; i < frames; ++i) {
            double pan = t.pan;
            if (t.autopan > 0) pan += t.autopan * fsin(t.autopan_hz * (double)i / kRate);
            // Constant-power pan, scaled so that a centred track keeps its level: pan 0 gives a
            // gain of 1 on both sides, pan -1 gives 1.414 and 0.
            double th = (std::clamp(pan, -1.0, 1.0) + 1.0) * 0.25 * kPi;
            double x = t.dry[i] * t.gain;
            float l = static_cast<float>(x * std::cos(th) * 1.41421356), r = static_cast<float>(x * std::sin(th) * 1.41421356);
            dry.l[i] += l;
            dry.r[i] += r;
            // The sends are taken after gain and pan, so a quieter track also feeds less reverb
            // and delay.
            rsend.l[i] += static_cast<float>(l * t.reverb);
            rsend.r[i] += static_cast<float>(r * t.reverb);
            dsend.l[i] += static_cast<float>(l * t.delay);
            dsend.r[i] += static_cast<float>(r * t.delay);
        }
    }
    for (auto& [st, send] : stems) {
        st->resize(frames);
        for (size_t i = 0; i < frames; ++i) {
            dry.l[i] += st->l[i];
            dry.r[i] += st->r[i];
            rsend.l[i] += static_cast<float>(st->l[i] * send);
            rsend.r[i] += static_cast<float>(st->r[i] * send);
        }
    }
    if (std::getenv("GF_SOUNDGEN_DEBUG")) {
        // Level of each part in the mix, to balance the arrangement.
        auto rms = [](const Mono& x, double g) {
            double e = 0;
            for (float v : x) e += (double)v * v * g * g;
            return 10 * std::log10(std::max(e / std::max<size_t>(1, x.size()), 1e-20));
        };
        for (size_t k = 0; k < tracks.size(); ++k) std::fprintf(stderr, "  track %zu: %6.1f dB\n", k, rms(tracks[k].dry, tracks[k].gain));
        for (size_t k = 0; k < stems.size(); ++k) std::fprintf(stderr, "  stem %zu: %6.1f dB\n", k, rms(stems[k].first->l, 1.0));
    }
    // The echoes must exist before the reverb runs, because a share of them goes into its input;
    // delay_return does not affect that share.
    Stereo echo = pingpong(dsend, ms.delay_s, ms.delay_feedback, ms.delay_tone);
    for (size_t i = 0; i < frames; ++i) {
        rsend.l[i] += 0.35f * echo.l[i];
        rsend.r[i] += 0.35f * echo.r[i];
    }
    Stereo wet = reverb(rsend, ms.room, ms.damp, ms.width, ms.predelay);
    if (std::getenv("GF_SOUNDGEN_DEBUG")) {
        auto rms2 = [](const Stereo& x) {
            double e = 0;
            for (size_t i = 0; i < x.size(); ++i) e += (double)x.l[i] * x.l[i] + (double)x.r[i] * x.r[i];
            return 10 * std::log10(std::max(e / std::max<size_t>(1, 2 * x.size()), 1e-20));
        };
        std::fprintf(stderr, "  dry %6.1f dB, echo %6.1f dB, reverb %6.1f dB\n", rms2(dry), rms2(echo) + 20 * std::log10(ms.delay_return),
                     rms2(wet) + 20 * std::log10(ms.reverb_return));
    }
    Stereo out(frames);
    // One filter per channel, since each carries its own memory from sample to sample.
    Biquad hl = Biquad::make(Biquad::HP, ms.highpass, 0.7), hr = Biquad::make(Biquad::HP, ms.highpass, 0.7);
    Biquad sl = Biquad::make(Biquad::HSHELF, 8000.0, 0.7, ms.air_shelf_db), sr = Biquad::make(Biquad::HSHELF, 8000.0, 0.7, ms.air_shelf_db);
    for (size_t i = 0; i < frames; ++i) {
        double l = dry.l[i] + ms.delay_return * echo.l[i] + ms.reverb_return * wet.l[i];
        double r = dry.r[i] + ms.delay_return * echo.r[i] + ms.reverb_return * wet.r[i];
        out.l[i] = sl(hl(l));
        out.r[i] = sr(hr(r));
    }
    return out;
}

}  // namespace sg::music
