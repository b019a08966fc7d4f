// SPDX-License-Identifier: MIT
// Snapping twips to device pixels for drawing at a scale: s device pixels
// for each designed pixel of 15 twips. Both edges of a rectangle are rounded
// the same way, so an element whose size is a whole number of pixels (a
// 1080-twip label is 72 pixels at 1×) keeps that size wherever it stands.
#pragma once

#include "platform/drawing/rect.h"
#include "scene/element.h"

#include <algorithm>
#include <cmath>

namespace platform {

inline int to_pixels(scene::Twips twips, double scale = 1.0) {
  return static_cast<int>(std::floor(static_cast<double>(twips) * scale / scene::twips_per_pixel + 0.5));
}

// Where an element lies in device pixels at a scale.
inline Rect pixel_box(const scene::Control& control, double scale = 1.0) {
  const int left = to_pixels(control.left(), scale);
  const int top = to_pixels(control.top(), scale);
  return {left, top, to_pixels(control.left() + control.width(), scale) - left,
          to_pixels(control.top() + control.height(), scale) - top};
}

// A designed length in whole device pixels at a scale: round(designed_px × s).
inline int scaled_length(int designed_px, double scale) {
  return static_cast<int>(std::floor(designed_px * scale + 0.5));
}

// The width of the lines that a desktop draws one pixel wide at 1×: bevels,
// the dots of the focus rectangle, the overstrike of a synthetic bold.
inline int line_width(double scale) {
  return std::max(1, static_cast<int>(std::floor(scale + 0.5)));
}

} // namespace platform
