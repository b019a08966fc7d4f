// SPDX-License-Identifier: MIT
// A command button's face as a classic desktop draws it: filled with its
// face colour, a raised two-ring bevel (or, pressed, a black frame and a grey
// one inside it), and a dotted focus rectangle, every line as wide as the
// scale draws a pixel.
#pragma once

#include "platform/drawing/paint_list.h"
#include "platform/drawing/rect.h"
#include "scene/color.h"

namespace platform {

// The face of a standard button in the desktop's standard scheme.
inline constexpr scene::Color standard_button_face{212, 208, 200};

struct ButtonState {
  bool pressed = false;
  bool focused = false;
};

void add_button_face(PaintList& list, const Rect& rect, scene::Color face, ButtonState state, int line_px);

} // namespace platform
