// SPDX-License-Identifier: MIT
// Text for the SDL host: measuring lines with SDL_ttf as laying out a
// caption asks, and rasterising a laid-out caption into a transparent
// surface.
#pragma once

#include "platform/drawing/text_block.h"
#include "platform/drawing/text_layout.h"
#include "platform/sdl/drawing/fonts.h"
#include "platform/sdl/sdl_ptr.h"
#include "scene/color.h"
#include "scene/geometry.h"

#include <SDL.h>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform::sdl {

// The extent of a text drawn on one line: its advance width, each glyph wider
// by the font's overstrike, and the font's line height whatever the text holds.
scene::PixelSize measure_line(const LoadedFont& font, std::string_view text);

// A font as laying out a caption measures it: lines laid out as they are
// drawn. Each line is measured once: every frame lays out the captions it
// draws, or whose glyphs it asks for, again.
class TtfFontMetrics final : public FontMetrics {
public:
  explicit TtfFontMetrics(const LoadedFont& font) : font_(font) {}
  int width_px(std::string_view line) const override { return measured(line).width_px; }
  InkSpan ink_px(std::string_view line) const override { return measured(line).ink; }
  int line_height_px() const override { return font_.line_height_px; }
  int overstrike_px() const override { return font_.overstrike_px; }

private:
  struct Line {
    int width_px = 0;
    InkSpan ink;
  };
  const Line& measured(std::string_view line) const;

  const LoadedFont& font_;
  mutable std::map<std::string, Line, std::less<>> lines_;
};

// The library's fonts as laying out captions measures them.
class TtfTextMetrics final : public TextMetrics {
public:
  explicit TtfTextMetrics(FontLibrary& fonts) : fonts_(fonts) {}
  const FontMetrics* font(const scene::FontSpec& font, double scale) override;

private:
  FontLibrary& fonts_;
  std::map<const LoadedFont*, TtfFontMetrics> measured_;
};

// Rasterises a laid-out caption into an ARGB8888 surface of the block's size
// (a line that spills over the block's side is cut there), glyphs in the
// colour with their anti-aliasing as alpha over a transparent background, each
// glyph laid once more the overstrike to the right where that is not zero.
// Null for an empty block.
SurfacePtr render_block(const LoadedFont& font, const TextBlock& block, int overstrike_px,
                        scene::Color colour);

// A caption laid out in a box and rasterised: a wrapped caption drawn at a
// scale breaks where it breaks in the designed font, when that is given (see
// lines_in_box).
SurfacePtr render_text(const LoadedFont& font, std::string_view text, scene::Color colour,
                       const TextLayout& layout, const LoadedFont* designed_font = nullptr);

} // namespace platform::sdl
