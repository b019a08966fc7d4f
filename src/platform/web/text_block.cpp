// SPDX-License-Identifier: MIT
#include "platform/web/text_block.h"

#include "platform/layout/line_breaks.h"

#include <algorithm>
#include <string>

namespace platform::web {

TextBlock lay_out_text(const WebFont& font, const WebFont* designed, std::string_view text,
                       const TextLayout& layout) {
  TextBlock block;
  // With a designed font given, a wrapped caption breaks where it breaks at the designed size, so
  // it keeps its lines at every scale.
  const std::vector<std::string> lines = lines_in_box(text, layout, font, designed);
  int widest = 0;
  for (const std::string& line : lines) {
    block.lines.push_back({.glyphs = font.lay_out(line)});
    widest = std::max(widest, block.lines.back().glyphs.width_px);
  }
  // A box width of 0 aligns the lines within the widest line.
  block.width_px = layout.box_width_px > 0 ? layout.box_width_px : widest;
  // Three lines at a line height of 16 give a height of 48 and tops at 0, 16 and 32.
  block.height_px = static_cast<int>(lines.size()) * font.line_height_px();
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    block.lines[i].x_px = line_x(layout.align, block.width_px, block.lines[i].glyphs.width_px);
    block.lines[i].top_px = static_cast<int>(i) * font.line_height_px();
  }
  return block;
}

} // namespace platform::web
