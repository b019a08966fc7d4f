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

void draw_button_face(SDL_Renderer* renderer, const SDL_Rect& rect, scene::Color face, ButtonState state);

} // namespace platform
