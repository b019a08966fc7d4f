// SPDX-License-Identifier: MIT
#include "platform/drawing/line_breaks.h"

#include "platform/drawing/text_wrap.h"

#include <algorithm>

namespace platform {
namespace {

// Whether a line, aligned in the box, keeps all of its ink inside the box.
bool keeps_its_ink(const LineMeasure& font, std::string_view line, const TextLayout& layout) {
  const InkSpan ink = font.ink_px(line);
  const int x = line_x(layout.align, layout.box_width_px, font.width_px(line));
  // A line without ink always keeps it; otherwise both ink edges, shifted by the line's aligned x,
  // must stay in the box: with x 5 and ink from -7, 5 - 7 = -2 loses ink on the left.
  return ink.left_px == ink.right_px || (x + ink.left_px >= 0 && x + ink.right_px <= layout.box_width_px);
}

std::vector<std::string> wrapped(std::string_view text, int width_px, const LineMeasure& font) {
  // The same width function both wraps the text and measures it, so the font passed in decides
  // where the breaks fall.
  return wrap_lines(text, width_px, [&](std::string_view line) { return font.width_px(line); });
}

} // namespace

std::vector<std::string> lines_in_box(std::string_view text, const TextLayout& layout,
                                      const LineMeasure& font, const LineMeasure* designed) {
  // A caption that does not wrap stays one line even when it is wider than its box.
  if (!layout.wrap) return {std::string(text)};
  if (!designed) return wrapped(text, layout.box_width_px, font);
  std::vector<std::string> lines = wrapped(text, layout.designed_width_px, *designed);
  if (std::all_of(lines.begin(), lines.end(),
                  [&](const std::string& line) { return keeps_its_ink(font, line, layout); }))
    return lines;
  std::vector<std::string> at_scale = wrapped(text, layout.box_width_px, font);
  // If the designed breaks give 3 lines and one loses ink, a 3-line wrap at the scale wins, while
  // a 4-line one loses and the designed lines stay.
  return at_scale.size() <= lines.size() ? at_scale : lines;
}

} // namespace platform
