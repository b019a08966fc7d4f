// SPDX-License-Identifier: MIT
// A caption laid out in its box as the desktop lays it out, with the shared
// line-break rule: broken into lines, each line aligned in the box (a line
// wider than the box spills over the side it is aligned away from), the
// lines stacked from the top at the font's line height, each glyph where the
// font's metrics put it.
#pragma once

#include "platform/layout/text_layout.h"
#include "platform/web/web_fonts.h"

#include <string_view>
#include <vector>

namespace platform::web {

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

// A wrapped caption breaks where it breaks in `designed`, the font at the
// designed size, when that is given.
TextBlock lay_out_text(const WebFont& font, const WebFont* designed, std::string_view text,
                       const TextLayout& layout);

} // namespace platform::web
