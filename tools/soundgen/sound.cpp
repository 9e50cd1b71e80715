#include "sound.hpp"

#include <cstdio>

namespace sg {
namespace {

void scale(Mono& x, double g) {
    for (auto& v : x) v = static_cast<float>(v * g);
}

void subtract_mean(Mono& x) {
    double m = 0;
    for (float v : x) m += v;
    m /= std::max<double>(1.0, (double)x.size());
    for (auto& v : x) v = static_cast<float>(v - m);
}

std::string fmt(const char* f, double a, double b = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

}  // namespace

// Cuts the silence after the last sample above the tail floor (on every channel)
// and fades the little that is left, so a file ends where its sound has died away.
void trim_tail(Sound& s, double fade_s) {
    const float floor = static_cast<float>(db_gain(kTailFloorDb));
    size_t last = 0;
    for (const Mono* c : {&s.l, s.stereo ? &s.r : nullptr}) {
        if (!c) continue;
        for (size_t i = c->size(); i-- > last;)
            if (std::fabs((*c)[i]) > floor) {
                last = i;
                break;
            }
    }
    size_t keep = std::min(s.l.size(), last + 1 + secs(fade_s));
    s.l.resize(keep);
    fade_edges(s.l, 0.0, fade_s);
    if (s.stereo) {
        s.r.resize(keep);
        fade_edges(s.r, 0.0, fade_s);
    }
}

void finish(Sound& s) {
    Mono* r = s.stereo ? &s.r : nullptr;
    const double ceiling = db_gain(kCeilingDb);
    std::vector<Mono*> ch{&s.l};
    if (r) ch.push_back(r);
    switch (s.kind) {
        case Kind::Effect: {
            if (s.damp_after_s >= 0)
                for (Mono* c : ch)
                    for (size_t i = secs(s.damp_after_s); i < c->size(); ++i)
                        (*c)[i] *= static_cast<float>(std::exp(-((double)i / kRate - s.damp_after_s) / kDampTauS));
            remove_dc(s.l);
            if (r) remove_dc(*r);
            fade_edges(s.l, 0.0015, 0.0);
            if (r) fade_edges(*r, 0.0015, 0.0);
            double p = std::max(peak(s.l), r ? peak(*r) : 0.0);
            if (p <= 0) return;
            Loudness lu = measure_loudness(s.l, r);
            // Every effect reaches the same loudness. A short, peaky one gets there
            // by having its first transients limited (never by more than a few dB);
            // a click reads as loud as a chime only once its body carries energy.
            double want = db_gain(kEffectMomentary + s.trim_db - lu.max_momentary);
            double room = ceiling / p;
            if (want <= room) {
                scale(s.l, want);
                if (r) scale(*r, want);
            } else {
                double g = std::min(want, room * db_gain(kMaxLimitDb));
                scale(s.l, g);
                if (r) scale(*r, g);
                limit(ch, ceiling * 0.995, 0.0015, 0.05);
            }
            trim_tail(s, kEffectFadeS);
            break;
        }
        case Kind::Loop: {
            subtract_mean(s.l);
            if (r) subtract_mean(*r);
            double p = std::max(peak(s.l), r ? peak(*r) : 0.0);
            if (p <= 0) return;
            Loudness lu = measure_loudness(s.l, r);
            double g = std::min(ceiling / p, db_gain(kLoopMomentary - lu.max_momentary)) * db_gain(s.trim_db);
            scale(s.l, g);
            if (r) scale(*r, g);
            break;
        }
        case Kind::Song: {
            remove_dc(s.l);
            if (r) remove_dc(*r);
            Loudness lu = measure_loudness(s.l, r);
            double g = db_gain(kSongLufs + s.trim_db - lu.integrated);
            scale(s.l, g);
            if (r) scale(*r, g);
            limit(ch, ceiling * 0.995, 0.004, 0.25);
            fade_edges(s.l, 0.004, 0.0);
            if (r) fade_edges(*r, 0.004, 0.0);
            trim_tail(s, kSongFadeS);
            break;
        }
    }
}

std::vector<std::string> check(const Sound& s) {
    std::vector<std::string> out;
    const Mono* chans[2] = {&s.l, s.stereo ? &s.r : nullptr};
    const double ceiling = db_gain(kCeilingDb) * 1.0001;
    if (s.l.empty()) out.push_back("empty");
    if (s.stereo && s.r.size() != s.l.size()) out.push_back("channel lengths differ");
    for (const Mono* c : chans) {
        if (!c || c->empty()) continue;
        for (float v : *c)
            if (!std::isfinite(v)) {
                out.push_back("non-finite sample");
                break;
            }
        double p = peak(*c);
        if (p > ceiling) out.push_back(fmt("peak %.2f dBFS above the ceiling", 20 * std::log10(p)));
        if (p < db_gain(-30)) out.push_back(fmt("peak %.2f dBFS is far too quiet", 20 * std::log10(p)));
        if (s.kind != Kind::Loop) {
            if (std::fabs(c->front()) > 1e-3f || std::fabs(c->back()) > 1e-3f) out.push_back("ends not faded");
            // The end must be a tail that has died away, not a wall cut off by a fade.
            size_t n = c->size(), t10 = std::min(n, secs(kTailCheckS));
            double end = 0;
            for (size_t i = n - t10; i < n; ++i) end = std::max(end, (double)std::fabs((*c)[i]));
            if (end > db_gain(kTailCheckDb)) out.push_back(fmt("last 10 ms reach %.1f dBFS: the sound is cut off", 20 * std::log10(end)));
        } else {
            // The wrap from the last sample to the first must be no larger a step
            // than the steps inside the loop.
            double maxstep = 0;
            for (size_t i = 1; i < c->size(); ++i) maxstep = std::max(maxstep, (double)std::fabs((*c)[i] - (*c)[i - 1]));
            double wrap = std::fabs(c->front() - c->back());
            if (wrap > maxstep * 1.01 + 1e-6) out.push_back(fmt("loop seam step %.4f exceeds largest inner step %.4f", wrap, maxstep));
        }
        for (double q : s.quiet_at) {
            size_t a = secs(std::max(0.0, q - 0.002)), b = std::min(c->size(), secs(q + 0.001));
            double m = 0;
            for (size_t i = a; i < b; ++i) m = std::max(m, (double)std::fabs((*c)[i]));
            if (m > db_gain(-50)) out.push_back(fmt("start offset %.3f s lands on %.1f dBFS, not silence", q, 20 * std::log10(m)));
        }
    }
    if (s.kind != Kind::Loop && !s.l.empty()) {
        // A one-shot or a song must not trail seconds of silence either (on any channel).
        size_t n = s.l.size(), quiet = 0;
        auto silent = [&](size_t i) {
            return std::fabs(s.l[i]) <= db_gain(kTailFloorDb) && (!s.stereo || i >= s.r.size() || std::fabs(s.r[i]) <= db_gain(kTailFloorDb));
        };
        while (quiet < n && silent(n - 1 - quiet)) ++quiet;
        if (quiet > secs(kMaxSilentTailS)) out.push_back(fmt("ends with %.2f s of silence", (double)quiet / kRate));
    }
    if (s.kind == Kind::Effect && !s.l.empty()) {
        double m = measure_loudness(s.l, s.stereo ? &s.r : nullptr).max_momentary;
        if (m < kEffectMomentary + s.trim_db - kEffectLoudnessSlackDb)
            out.push_back(fmt("loudest moment %.1f LUFS, under the effects' %.1f", m, kEffectMomentary + s.trim_db));
    }
    return out;
}

}  // namespace sg
