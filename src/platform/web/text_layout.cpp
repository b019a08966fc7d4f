// SPDX-License-Identifier: MIT
#include "platform/web/text_layout.h"

#include <algorithm>
#include <string>

namespace platform::web {

namespace {

int line_x(TextAlign align, int box_width_px, int line_width_px) {
  switch (align) {
  case TextAlign::left:
    return 0;
  case TextAlign::right:
    return box_width_px - line_width_px;
  case TextAlign::centre:
    return (box_width_px - line_width_px) / 2;
  }
  // Reached only for a value outside the enum.
  return 0;
}

// "a\n\nb" gives "a", "" and "b"; a trailing line feed adds no empty line, and empty text gives no
// lines at all.
std::vector<std::string> break_into_lines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t feed = text.find('\n', start);
    if (feed == std::string_view::npos) feed = text.size();
    lines.emplace_back(text.substr(start, feed - start));
    start = feed + 1;
  }
  return lines;
}

} // namespace

// Lines break only at line feeds: layout.wrap and the designed font play no part here.
TextBlock lay_out_text(const WebFont& font, std::string_view text, const TextLayout& layout) {
  TextBlock block;
  const std::vector<std::string> lines = break_into_lines(text);
  int widest = 0;
  for (const std::string& line : lines) {
    block.lines.push_back({.glyphs = font.lay_out(line)});
    widest = std::max(widest, block.lines.back().glyphs.width_px);
  }
  block.width_px = layout.box_width_px > 0 ? layout.box_width_px : widest;
  block.height_px = static_cast<int>(lines.size()) * font.line_height_px();
  for (std::size_t i = 0; i < block.lines.size(); ++i) {
    block.lines[i].x_px = line_x(layout.align, block.width_px, block.lines[i].glyphs.width_px);
    block.lines[i].top_px = static_cast<int>(i) * font.line_height_px();
  }
  return block;
}

} // namespace platform::web
