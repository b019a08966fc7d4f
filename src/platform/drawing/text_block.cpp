// SPDX-License-Identifier: MIT
#include "platform/drawing/text_block.h"

#include <algorithm>
#include <cstddef>

namespace platform {

TextBlock lay_out_text(const FontMetrics& font, const FontMetrics* designed, std::string_view text,
                       const TextLayout& layout) {
  TextBlock block;
  std::vector<int> widths;
  int widest = 0;
  for (std::string& line : lines_in_box(text, layout, font, designed)) {
    // An empty line gets width 0 without asking the font to measure it.
    widths.push_back(line.empty() ? 0 : font.width_px(line));
    widest = std::max(widest, widths.back());
    block.lines.push_back({.text = std::move(line)});
  }
  // With no box width, the block is as wide as its widest line, so that line starts at x 0 under
  // every alignment.
  block.width_px = layout.box_width_px > 0 ? layout.box_width_px : widest;
  block.height_px = static_cast<int>(block.lines.size()) * font.line_height_px();
  // Lines are placed only after the block width is known, because right and centre alignment
  // measure from it.
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    block.lines[i].x_px = line_x(layout.align, block.width_px, widths[i]);
    block.lines[i].top_px = static_cast<int>(i) * font.line_height_px();
  }
  return block;
}

} // namespace platform
