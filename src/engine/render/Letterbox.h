#pragma once
// Fitting the 1920 x 1080 canvas into an output of any size: uniform scale,
// centred, with bars on the sides or top and bottom.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace gf {

constexpr double CANVAS_WIDTH = 1920;
constexpr double CANVAS_HEIGHT = 1080;

struct Letterbox {
    double scale = 1;   // output pixels per canvas unit
    Vec2 offset;        // output position of the canvas's top-left corner

    // The fit of the canvas into an output of w x h (pixels or window points).
    static Letterbox fit(double w, double h, double canvas_w = CANVAS_WIDTH, double canvas_h = CANVAS_HEIGHT) {
        Letterbox lb;
        if (w <= 0 || h <= 0) return lb;
        lb.scale = std::min(w / canvas_w, h / canvas_h);
        lb.offset = {std::floor((w - canvas_w * lb.scale) / 2), std::floor((h - canvas_h * lb.scale) / 2)};
        return lb;
    }
    Vec2 to_output(Vec2 canvas) const { return offset + canvas * scale; }
    Vec2 to_canvas(Vec2 output) const { return (output - offset) / scale; }
    // The canvas's area on the output.
    Rect2 viewport(double canvas_w = CANVAS_WIDTH, double canvas_h = CANVAS_HEIGHT) const {
        return {offset, {canvas_w * scale, canvas_h * scale}};
    }
};

}  // namespace gf
