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

void finish(Sound& s) {
    Mono* r = s.stereo ? &s.r : nullptr;
    const double ceiling = db_gain(kCeilingDb);
    switch (s.kind) {
        case Kind::Effect:
        case Kind::Loop: {
            if (s.kind == Kind::Effect) {
                remove_dc(s.l);
                if (r) remove_dc(*r);
                fade_edges(s.l, 0.0015, 0.012);
                if (r) fade_edges(*r, 0.0015, 0.012);
            } else {
                subtract_mean(s.l);
                if (r) subtract_mean(*r);
            }
            double p = std::max(peak(s.l), r ? peak(*r) : 0.0);
            if (p <= 0) return;
            Loudness lu = measure_loudness(s.l, r);
            double target = s.kind == Kind::Effect ? kEffectMomentary : kLoopMomentary;
            double g = std::min(ceiling / p, db_gain(target - lu.max_momentary)) * db_gain(s.trim_db);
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
            std::vector<Mono*> ch{&s.l};
            if (r) ch.push_back(r);
            limit(ch, ceiling * 0.995, 0.004, 0.25);
            fade_edges(s.l, 0.004, 0.08);
            if (r) fade_edges(*r, 0.004, 0.08);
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
    return out;
}

}  // namespace sg
