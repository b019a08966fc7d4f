// SPDX-License-Identifier: MIT
// Snapping twips to pixels for drawing. Both edges of a rectangle are rounded
// the same way, so an element whose size is a whole number of pixels (a
// 1080-twip label is 72 pixels) keeps that size wherever it stands.
#pragma once

#include "scene/element.h"

#include <SDL.h>
#include <cmath>

namespace platform {

inline int to_pixels(scene::Twips twips) {
  return static_cast<int>(std::floor(static_cast<double>(twips) / scene::twips_per_pixel + 0.5));
}

inline SDL_Rect pixel_rect(const scene::Control& control) {
  const int left = to_pixels(control.left());
  const int top = to_pixels(control.top());
  return {left, top, to_pixels(control.left() + control.width()) - left,
          to_pixels(control.top() + control.height()) - top};
}

} // namespace platform
