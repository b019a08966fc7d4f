// SPDX-License-Identifier: MIT
// A push button's face as a desktop draws it, on the page's canvas: a raised
// bevel (light top-left, dark bottom-right), sunken while pressed, and a
// dotted focus rectangle, every line as wide as a designed pixel at the scale.
#pragma once

#include "platform/layout/rect.h"
#include "scene/color.h"

namespace platform::web {

// The desktop's standard button face.
inline constexpr scene::Color standard_button_face{212, 208, 200};

struct ButtonState {
  bool pressed = false;
  bool focused = false;
};

void paint_button_face(const Rect& rect, scene::Color face, ButtonState state, int line_px);

} // namespace platform::web
