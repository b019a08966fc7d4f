// SPDX-License-Identifier: MIT
// How a designed font is sized at a scale, the same on every host: its em
// at the designed size on a 96 dpi display times the scale, its lines on the
// face's em box, and the overstrike of a face emboldened by drawing it twice.
#pragma once

#include "platform/drawing/pixel_grid.h"

#include <cmath>

namespace platform {

// A face's em box, in ems: from the top of a line to the baseline, and from
// the top of a line to the top of the next.
struct EmBox {
  double ascent_em = 0.88;
  double line_height_em = 1.0;
};

struct FontSize {
  double em_px = 0;
  int baseline_px = 0;    // from the top of a line to its baseline
  int line_height_px = 0; // the height of one line, and the step between lines
  int overstrike_px = 0;
};

// Lines sit on the face's em box rather than on the rasteriser's ascent and
// height: display faces reserve far more room above and below than the
// designed faces did, which would push text out of the bottom of its
// designed label. A classic desktop emboldens a face that has no bold weight
// by drawing each glyph a second time one pixel to the right, and widens each
// advance by that pixel; on a denser display, by as many pixels as it draws a
// line wide. Growing the outline instead swells small marks: a middle dot
// becomes a dash.
inline FontSize font_size(int quarter_points, double scale, const EmBox& box, bool synthetic_bold) {
  // A quarter point is 1/3 pixel at 96 dpi.
  const double em_px = quarter_points / 3.0 * scale;
  return {.em_px = em_px,
          .baseline_px = static_cast<int>(std::lround(box.ascent_em * em_px)),
          .line_height_px = static_cast<int>(std::lround(box.line_height_em * em_px)),
          .overstrike_px = synthetic_bold ? line_width(scale) : 0};
}

} // namespace platform
