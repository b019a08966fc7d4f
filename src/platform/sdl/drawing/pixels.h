// SPDX-License-Identifier: MIT
// Device-pixel rectangles as SDL takes them, snapped from twips as the
// drawing rules snap them.
#pragma once

#include "platform/drawing/pixel_grid.h"
#include "platform/drawing/rect.h"

#include <SDL.h>

namespace platform::sdl {

constexpr SDL_Rect sdl_rect(const Rect& rect) {
  return {rect.x, rect.y, rect.w, rect.h};
}

inline SDL_Rect pixel_rect(const scene::Control& control, double scale = 1.0) {
  return sdl_rect(pixel_box(control, scale));
}

} // namespace platform::sdl
