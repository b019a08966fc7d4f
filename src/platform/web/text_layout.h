// SPDX-License-Identifier: MIT
// A caption laid out in its box, as the desktop lays it out: broken into
// lines, each line aligned in the box (a line wider than the box spills over
// the side it is aligned away from), the lines stacked from the top at the
// font's line height.
#pragma once

#include "platform/web/web_fonts.h"

#include <string_view>
#include <vector>

namespace platform::web {

enum class TextAlign { left, right, centre };

struct TextLayout {
  // The width that lines are aligned in; 0 means the widest line's.
  int box_width_px = 0;
  TextAlign align = TextAlign::left;
  // False for an automatic-size label or a button: one line.
  bool wrap = false;
  // The font and the box at the designed size, where a wrapped caption
  // breaks, so that it keeps its lines at every scale.
  const WebFont* designed_font = nullptr;
  int designed_width_px = 0;
};

struct TextBlock {
  struct Line {
    LaidOutLine glyphs;
    int x_px = 0;
    int top_px = 0;
  };
  std::vector<Line> lines;
  int width_px = 0;
  int height_px = 0;
};

TextBlock lay_out_text(const WebFont& font, std::string_view text, const TextLayout& layout);

} // namespace platform::web
