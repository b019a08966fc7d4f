// SPDX-License-Identifier: MIT
// How a caption is laid out in its element's box: the width its lines are
// aligned in and wrapped at, and where each line starts.
#pragma once

#include "platform/drawing/rect.h"
#include "scene/element.h"

namespace platform {

enum class TextAlign { left, right, centre };

struct TextLayout {
  // The width that lines are aligned in (and wrapped at); 0 means the width of
  // the widest line.
  int box_width_px = 0;
  TextAlign align = TextAlign::left;
  // False for an auto-size label: the text stays on one line.
  bool wrap = false;
  // The box's width at the designed size, where a wrapped caption's lines
  // are broken when a designed font is at hand (see lines_in_box).
  int designed_width_px = 0;
  friend constexpr bool operator==(const TextLayout&, const TextLayout&) = default;
};

// A label's caption laid out in the label's box, given in device pixels.
TextLayout label_layout(const scene::Label& label, const Rect& box);

// Where a line of a width starts in a box of a width, aligned as given; a
// line wider than the box starts left of it unless aligned left.
int line_x(TextAlign align, int box_width_px, int line_width_px);

} // namespace platform
