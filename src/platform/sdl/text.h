// SPDX-License-Identifier: MIT
// Text for the SDL host: measuring a caption on one line, breaking it into
// lines at a width, and rasterising it into a transparent surface that the
// drawing code keeps per label until the caption or the font changes.
#pragma once

#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_ptr.h"
#include "scene/color.h"

#include <SDL.h>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextAlign { left, right, centre };

struct TextSize {
  int width_px = 0;
  int height_px = 0;
  friend constexpr bool operator==(const TextSize&, const TextSize&) = default;
};

// The extent of a text drawn on one line: its advance width, each glyph wider
// by the font's overstrike, and the font's line height whatever the text holds.
TextSize measure_line(const LoadedFont& font, std::string_view text);

// True for the characters of Japanese (and other East Asian) text, between
// which a line may break anywhere.
bool breaks_anywhere(char32_t c);

// Breaks a UTF-8 text into lines no wider than width_px, as measure_px
// measures a line. A line may break between any two characters where one of
// them is East Asian, and after a run of spaces (ordinary or ideographic); the
// spaces at a break are dropped, while spaces that open the text stay. A Latin word wider than the width
// breaks after its last character that fits, and every line takes at least one character, however narrow the
// width. A line feed always breaks. An empty text has no lines.
std::vector<std::string> wrap_lines(std::string_view text, int width_px,
                                    const std::function<int(std::string_view)>& measure_px);

struct TextLayout {
  // The width that lines are aligned in (and wrapped at); 0 means the width of
  // the widest line.
  int box_width_px = 0;
  TextAlign align = TextAlign::left;
  // False for an auto-size label: the text stays on one line.
  bool wrap = false;
  // For a text drawn at a scale: the font and the box's width at the designed
  // size. Its lines break where they break there, so that the text keeps its
  // shape at every scale, though rounding makes each line a little wider or
  // narrower at the scale than at the designed size (a synthetic bold's
  // overstrike never narrows below a pixel). When a line so broken would lose
  // ink over the side of the box at the scale, the text breaks at the scale
  // instead, as long as that takes no more lines. Null breaks at the scale.
  const LoadedFont* designed_font = nullptr;
  int designed_width_px = 0;
};

// Rasterises a caption into an ARGB8888 surface as wide as the box: each line
// aligned within it (a line wider than the box spills over the side it is
// aligned away from and is cut there), the lines stacked from the top at the
// font's line height, glyphs in the colour with their anti-aliasing as alpha
// over a transparent background. Null for an empty text.
SurfacePtr render_text(const LoadedFont& font, std::string_view text, scene::Color colour,
                       const TextLayout& layout);

} // namespace platform
