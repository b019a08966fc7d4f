// SPDX-License-Identifier: MIT
// A caption laid out in its box, the same for every host: broken into lines
// by the shared line-break rule, each line aligned in the box (a line wider
// than the box spills over the side it is aligned away from), the lines
// stacked from the top at the font's line height. A host measures; this
// decides where each line goes.
#pragma once

#include "platform/drawing/line_breaks.h"
#include "platform/drawing/text_layout.h"
#include "scene/font.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A font opened at one size, as laying out a caption measures it.
class FontMetrics : public LineMeasure {
public:
  virtual int line_height_px() const = 0;
  // How far right each glyph is drawn a second time, for a face emboldened
  // by overstriking; zero draws it once.
  virtual int overstrike_px() const = 0;
};

// The host's fonts, as laying out captions measures them.
class TextMetrics {
public:
  virtual ~TextMetrics() = default;
  // The font at a scale; null when the host has no face for it, and a text
  // in it is not drawn.
  virtual const FontMetrics* font(const scene::FontSpec& font, double scale) = 0;
};

struct TextBlock {
  struct Line {
    std::string text;
    int x_px = 0; // from the block's left edge
    int top_px = 0;
    friend bool operator==(const Line&, const Line&) = default;
  };
  std::vector<Line> lines;
  int width_px = 0;
  int height_px = 0;
  friend bool operator==(const TextBlock&, const TextBlock&) = default;
};

// A wrapped caption breaks where it breaks in `designed`, the font at the
// designed size, when that is given (see lines_in_box).
TextBlock lay_out_text(const FontMetrics& font, const FontMetrics* designed, std::string_view text,
                       const TextLayout& layout);

} // namespace platform
