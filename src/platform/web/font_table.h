// SPDX-License-Identifier: MIT
// The browser's fonts as the build made them from the desktop's faces: which
// face serves each designed family in each weight and slant, whether it is
// emboldened or slanted, and the metrics of every character the game can
// show, in font units. The table itself is written at build time.
#pragma once

#include <span>
#include <string_view>

namespace platform::web {

struct GlyphRow {
  char32_t code_point = 0;
  int advance = 0;
  // Where the ink lies from the pen.
  int ink_left = 0;
  int ink_right = 0;
};

struct FaceRow {
  std::string_view css_family;
  int units_per_em = 0;
  // The em box: from the top of a line to the baseline, and to the next line.
  double ascent_em = 0;
  double line_height_em = 0;
  // The face's ascender less its descender: a slanted face's glyphs reach
  // further right by a fifth of it, as FreeType's slant takes them.
  int height = 0;
  std::span<const GlyphRow> glyphs; // by code point
};

struct StyleRow {
  std::string_view family;
  bool bold = false;
  bool italic = false;
  int face = 0;
  bool synthetic_bold = false;
  bool synthetic_italic = false;
};

struct FontTable {
  std::span<const FaceRow> faces;
  std::span<const StyleRow> styles;
};

extern const FontTable font_table;

} // namespace platform::web
