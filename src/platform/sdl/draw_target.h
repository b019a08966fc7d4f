// SPDX-License-Identifier: MIT
// Where drawing goes: a renderer's current target, where that target lies in
// the window, and the part of it that drawing may touch. Everything that
// draws an element takes one, so that what it draws depends on nothing else.
#pragma once

#include "platform/layout/rect.h"

#include <SDL.h>
#include <optional>

namespace platform {

struct DrawTarget {
  SDL_Renderer* renderer = nullptr;
  // Where the target's top-left corner lies in the window: the whole window,
  // or a texture that holds a part of it.
  SDL_Point origin{0, 0};
  // In the target's own pixels; none for all of it.
  std::optional<Rect> clip = std::nullopt;

  // A rectangle given in the window, placed in the target.
  SDL_Rect placed(const Rect& in_window) const;
  // The same target with drawing kept inside a rectangle of it as well.
  DrawTarget within(const SDL_Rect& rect) const;
};

// Sets the renderer's clipping to the target's: each drawing step sets its
// own before it draws.
void clip_to(const DrawTarget& target);

// Copies a texture at its own size, cut to the target's clip first, so that
// the renderer is only ever asked for a copy that lies wholly inside the
// target (the Earth lies two pixels left of the window, the marquee slides out
// of it) and never prepares more of a texture than it will draw.
void copy_unscaled(const DrawTarget& target, SDL_Texture* texture, const SDL_Rect& where);

} // namespace platform
