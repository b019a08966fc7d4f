// SPDX-License-Identifier: MIT
#include "platform/sdl/drawing/text.h"

#include "platform/drawing/line_extent.h"
#include "platform/drawing/utf8.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::sdl {
namespace {

// Lays the glyphs of one line over the target. All glyphs share one colour, so
// only coverage accumulates: where two lines overlap, the alphas combine as
// "over" does, and the colour stays exact at every anti-aliased edge.
void lay_glyphs(const SDL_Surface& glyphs, SDL_Surface& target, int x0, int y0, Uint32 rgb) {
  for (int y = std::max(0, -y0); y < glyphs.h && y0 + y < target.h; ++y) {
    const auto* source =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs.pixels) + y * glyphs.pitch);
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + (y0 + y) * target.pitch);
    for (int x = std::max(0, -x0); x < glyphs.w && x0 + x < target.w; ++x) {
      const Uint32 coverage = source[x] >> 24;
      if (coverage == 0) continue;
      const Uint32 below = row[x0 + x] >> 24;
      const Uint32 alpha = coverage + below - (coverage * below + 127) / 255;
      row[x0 + x] = (alpha << 24) | rgb;
    }
  }
}

SurfacePtr as_argb(SDL_Surface* rendered) {
  SurfacePtr surface(rendered);
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  return surface;
}

// SDL_ttf draws a text into a surface whose row at the font's ascent is the
// baseline, unless some ink rises above the ascent: then the surface grows
// upwards and the baseline moves down by as much.
//
// A glyph of a line laid out glyph by glyph, placed as SDL_ttf places it when
// it draws the glyph alone: its surface starts at the pen, or at the ink where
// the ink reaches left of the pen.
struct PlacedGlyph {
  char32_t code_point = 0;
  int surface_left_px = 0; // from the left edge of the line
  int rise_px = 0;         // how far its ink rises above the ascent
};

struct GlyphLine {
  std::vector<PlacedGlyph> glyphs;
  int width_px = 0;
  int rise_px = 0; // the most that any glyph rises above the ascent
  // Where the ink lies, from the left edge of the line: from the first
  // column that holds any to just after the last; equal when there is none.
  int ink_left_px = 0;
  int ink_right_px = 0;
};

// Lays out a line glyph by glyph as SDL_ttf lays it out, with the same
// advances and kerning, so that the line measures what it draws; its reach
// and its ink, overstrike included, as every host takes them.
GlyphLine lay_out_glyphs(const LoadedFont& font, std::string_view text, int overstrike_px) {
  GlyphLine line;
  const int ascent = TTF_FontAscent(font.ttf);
  LineExtent extent(overstrike_px);
  char32_t previous = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = utf8::next(text, pos);
    if (previous != 0) extent.move_pen(TTF_GetFontKerningSizeGlyphs32(font.ttf, previous, c));
    previous = c;
    int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
    if (TTF_GlyphMetrics32(font.ttf, c, &min_x, &max_x, &min_y, &max_y, &advance) != 0) continue;
    const int pen = extent.place(min_x, max_x, advance);
    line.glyphs.push_back({c, pen + std::min(0, min_x), std::max(0, max_y - ascent)});
    line.rise_px = std::max(line.rise_px, line.glyphs.back().rise_px);
  }
  for (PlacedGlyph& glyph : line.glyphs)
    glyph.surface_left_px -= extent.left_px();
  line.width_px = extent.width_px();
  const InkSpan ink = extent.ink_px();
  line.ink_left_px = ink.left_px;
  line.ink_right_px = ink.right_px;
  return line;
}

// Draws one line with its left edge at x and its top at y, the baseline on
// the em box's rather than on SDL_ttf's ascent. A font drawn as it is goes
// through SDL_ttf in one piece; an overstruck one glyph by glyph, each glyph's
// coverage laid twice, the second time the overstrike to the right.
void draw_line(const LoadedFont& font, std::string_view line, int overstrike_px, SDL_Surface& target, int x,
               int y, SDL_Color colour) {
  const Uint32 rgb = (Uint32{colour.r} << 16) | (Uint32{colour.g} << 8) | Uint32{colour.b};
  const GlyphLine glyphs = lay_out_glyphs(font, line, overstrike_px);
  const int ascent_y = y + font.baseline_px - TTF_FontAscent(font.ttf);
  if (overstrike_px == 0) {
    // A line of spaces has no glyphs to draw.
    const SurfacePtr drawn = as_argb(TTF_RenderUTF8_Blended(font.ttf, std::string(line).c_str(), colour));
    if (drawn) lay_glyphs(*drawn, target, x, ascent_y - glyphs.rise_px, rgb);
    return;
  }
  for (const PlacedGlyph& placed : glyphs.glyphs) {
    const SurfacePtr drawn = as_argb(TTF_RenderGlyph32_Blended(font.ttf, placed.code_point, colour));
    if (!drawn) continue;
    const int left = x + placed.surface_left_px;
    const int top = ascent_y - placed.rise_px;
    lay_glyphs(*drawn, target, left, top, rgb);
    lay_glyphs(*drawn, target, left + overstrike_px, top, rgb);
  }
}

} // namespace

scene::PixelSize measure_line(const LoadedFont& font, std::string_view text) {
  scene::PixelSize size{.width = 0, .height = font.line_height_px};
  if (text.empty() || !font.ttf) return size;
  if (font.overstrike_px > 0) {
    size.width = lay_out_glyphs(font, text, font.overstrike_px).width_px;
    return size;
  }
  const std::string terminated(text);
  int width = 0;
  int height = 0;
  if (TTF_SizeUTF8(font.ttf, terminated.c_str(), &width, &height) == 0) size.width = width;
  return size;
}

const TtfFontMetrics::Line& TtfFontMetrics::measured(std::string_view line) const {
  if (const auto found = lines_.find(line); found != lines_.end()) return found->second;
  const GlyphLine glyphs = lay_out_glyphs(font_, line, font_.overstrike_px);
  return lines_
      .emplace(std::string(line), Line{.width_px = measure_line(font_, line).width,
                                       .ink = {glyphs.ink_left_px, glyphs.ink_right_px}})
      .first->second;
}

const FontMetrics* TtfTextMetrics::font(const scene::FontSpec& font, double scale) {
  const LoadedFont* loaded = fonts_.font(font, scale);
  if (!loaded) return nullptr;
  return &measured_.try_emplace(loaded, *loaded).first->second;
}

SurfacePtr render_block(const LoadedFont& font, const TextBlock& block, int overstrike_px,
                        scene::Color colour) {
  if (!font.ttf || block.width_px <= 0 || block.height_px <= 0) return nullptr;
  SurfacePtr target(
      SDL_CreateRGBSurfaceWithFormat(0, block.width_px, block.height_px, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!target) return nullptr;
  SDL_SetSurfaceBlendMode(target.get(), SDL_BLENDMODE_BLEND);
  const SDL_Color foreground{colour.red, colour.green, colour.blue, SDL_ALPHA_OPAQUE};
  for (const TextBlock::Line& line : block.lines)
    if (!line.text.empty())
      draw_line(font, line.text, overstrike_px, *target, line.x_px, line.top_px, foreground);
  return target;
}

SurfacePtr render_text(const LoadedFont& font, std::string_view text, scene::Color colour,
                       const TextLayout& layout, const LoadedFont* designed_font) {
  if (!font.ttf || text.empty()) return nullptr;
  const TtfFontMetrics measured(font);
  const std::optional<TtfFontMetrics> designed =
      designed_font ? std::optional<TtfFontMetrics>(std::in_place, *designed_font) : std::nullopt;
  return render_block(font, lay_out_text(measured, designed ? &*designed : nullptr, text, layout),
                      font.overstrike_px, colour);
}

} // namespace platform::sdl
