// Underwater scenery shared by the tank backgrounds, the card waters and the thumbnails.
#pragma once

#include "paint.hpp"

namespace uiart {

// Vertical water gradient over the whole rectangle.
void water(cairo_t* cr, double x, double y, double w, double h, const Col& top, const Col& mid, const Col& bottom);
// Soft light shafts falling from above; spread is the horizontal reach of the fan.
void light_rays(cairo_t* cr, int w, int h, Rng& rng, int n, double alpha, const Col& c, double reach = 1.0);
// Rippling light lines, added straight into the pixels of the surface within the box; strength fades
// from `top_alpha` at y0 to `bottom_alpha` at y1.
void caustics(cairo_surface_t* s, int x0, int y0, int x1, int y1, double scale, double top_alpha, double bottom_alpha,
              const Col& c, double phase = 0);
void bubble(cairo_t* cr, double x, double y, double r, double alpha = 1.0);
void bubbles(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int n, double rmin, double rmax,
             double alpha = 1.0);
// Tiny drifting specks in the water.
void motes(cairo_t* cr, Rng& rng, double x0, double y0, double x1, double y1, int n, const Col& c, double rmax);
// Far-away scenery in one flat colour: swaying plant blades rising from the baseline.
void plant_silhouettes(cairo_t* cr, Rng& rng, double x0, double x1, double base, double hmin, double hmax, int n,
                       const Col& c, double blade_w);
// Far-away rounded rocks in one colour on the baseline.
void rock_silhouettes(cairo_t* cr, Rng& rng, double x0, double x1, double base, double hmin, double hmax, int n,
                      const Col& c);
// Coral-like branching silhouettes.
void coral_silhouettes(cairo_t* cr, Rng& rng, double x0, double x1, double base, double hmin, double hmax, int n,
                       const Col& c);

}  // namespace uiart
