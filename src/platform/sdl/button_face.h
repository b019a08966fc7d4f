// SPDX-License-Identifier: MIT
// A push button's face as a desktop draws it: a raised bevel (light top-left,
// dark bottom-right), sunken while pressed, and a dotted focus rectangle.
#pragma once

#include "scene/color.h"

#include <SDL.h>

namespace platform {

// The desktop's standard button face.
inline constexpr scene::Color standard_button_face{212, 208, 200};

struct ButtonState {
  bool pressed = false;
  bool focused = false;
};

// line_px is the width of each ring of the bevel and the size of each dot of
// the focus rectangle: 1 at the designed size, more on a denser display.
void draw_button_face(SDL_Renderer* renderer, const SDL_Rect& rect, scene::Color face, ButtonState state,
                      int line_px);

} // namespace platform
