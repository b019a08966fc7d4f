// SPDX-License-Identifier: MIT
// Where a caption drawn at a scale breaks into lines: where the designed 1×
// layout breaks it, so that a player sees the same lines at every scale.
#pragma once

#include "platform/drawing/text_layout.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where a line's ink lies, from the line's left edge: from the first column
// that holds any to just after the last; equal when there is none.
struct InkSpan {
  int left_px = 0;
  int right_px = 0;
};

// What breaking a caption into lines needs to know of a font at one size.
class LineMeasure {
public:
  virtual ~LineMeasure() = default;
  // The width of a line as it is aligned in its box.
  virtual int width_px(std::string_view line) const = 0;
  virtual InkSpan ink_px(std::string_view line) const = 0;
};

// The lines of a caption drawn in `font`, laid out as `layout` says. A
// caption that does not wrap is one line. A wrapped one breaks where it
// breaks in the designed font at the designed width, when `designed` is
// given: though rounding makes each line a little wider or narrower at the
// scale than at the designed size (a synthetic bold's overstrike never
// narrows below a pixel), the text keeps its shape. When a line so broken
// would lose ink over the side of the box at the scale, the caption breaks
// at the scale instead, as long as that takes no more lines: a line more may
// fall below the box, where whole glyphs would vanish, while a sliver of ink
// cut at the side loses less. Without `designed` it breaks at the scale.
std::vector<std::string> lines_in_box(std::string_view text, const TextLayout& layout,
                                      const LineMeasure& font, const LineMeasure* designed);

} // namespace platform
