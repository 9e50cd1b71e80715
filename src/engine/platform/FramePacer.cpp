#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace gf {

double FramePacer::interval(Mode mode) {
    switch (mode) {
        case Mode::FOCUSED: return 0.0;
        case Mode::UNFOCUSED: return UNFOCUSED_INTERVAL;
        case Mode::HIDDEN: return HIDDEN_INTERVAL;
    }
    return 0.0;
}

double FramePacer::real_time(double elapsed, Mode mode) {
    if (!(elapsed > 0)) return 0.0;  // also NaN
    // A sleep overshoots a little on a busy machine; anything beyond that is a stall.
    const double allowed = std::max(MAX_STEP, interval(mode) * 1.5 + MAX_STEP);
    return elapsed <= allowed ? elapsed : MAX_STEP;
}

double FramePacer::next_step(double left, double seconds, double clock_timeout, Mode mode) {
    if (seconds <= MAX_STEP || !(left > 0)) return std::max(0.0, left);
    double step = std::min(left, mode == Mode::HIDDEN ? HIDDEN_MAX_STEP : MAX_STEP);
    if (clock_timeout > 1e-9 && clock_timeout < step) step = clock_timeout;
    // No sliver left over for a step of its own.
    if (left - step < 1e-9) step = left;
    return step;
}

}  // namespace gf
