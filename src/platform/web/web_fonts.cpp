// SPDX-License-Identifier: MIT
#include "platform/web/web_fonts.h"

#include "platform/drawing/font_size.h"
#include "platform/drawing/line_extent.h"
#include "platform/drawing/utf8.h"

#include <algorithm>
#include <cmath>

namespace platform::web {

namespace {

// FreeType's fixed-point products, rounded as it rounds them.
std::int64_t multiply_fixed(std::int64_t a, std::int64_t b) {
  // Rounds the magnitude to nearest and then restores the sign, so rounding is symmetric: 3 times
  // 0x8000 (one half) is 1.5, which gives 2, and -3 gives -2.
  const std::int64_t product = std::llabs(a) * std::llabs(b);
  const std::int64_t rounded = (product + 0x8000) >> 16;
  return (a < 0) != (b < 0) ? -rounded : rounded;
}

std::int64_t divide_fixed(std::int64_t a, std::int64_t b) {
  // A size of 1024 (16 px in 26.6) over 2048 units per em gives (67108864 + 1024) / 2048 = 32768,
  // that is half a 26.6 unit per font unit.
  return (a * 65536 + b / 2) / b;
}

// The size in 26.6 pixels: quarter points at 96 dpi times the scale.
std::int64_t size_26_6(int quarter_points, double scale) {
  // 32 quarter points at scale 1 give 32 × 64 × 96 / 4 / 72 = 682.67, which rounds to 683 (about
  // 10.7 px).
  return std::llround(quarter_points * 64.0 * 96.0 / 4.0 * scale / 72.0);
}

} // namespace

// Delegates so that font_size is worked out once, and its fields feed the member initialisers.
LoadedFont::LoadedFont(const FaceRow& face, const StyleRow& style, int quarter_points, double scale)
    : LoadedFont(face, style, quarter_points, scale,
                 font_size(quarter_points, scale,
                           {.ascent_em = face.ascent_em, .line_height_em = face.line_height_em},
                           style.synthetic_bold)) {}

// units_scale_ makes multiply_fixed(units, units_scale_) yield 26.6 pixels; the slant rounds the
// face's height up to whole pixels ((x+63)>>6) and truncates the product, so a height of 16 px
// gives 3.
LoadedFont::LoadedFont(const FaceRow& face, const StyleRow& style, int quarter_points, double scale,
                       const FontSize& size)
    : face_(face), em_px_(size.em_px), slanted_(style.synthetic_italic), overstrike_px_(size.overstrike_px),
      baseline_px_(size.baseline_px), line_height_px_(size.line_height_px),
      units_scale_(divide_fixed(size_26_6(quarter_points, scale), face.units_per_em)),
      // The slant shears the glyph about its baseline by 0.207 of its
      // height, and its ink box grows by that much of the face's whole height.
      slant_px_(style.synthetic_italic
                    ? static_cast<int>(
                          0.207f * static_cast<float>((multiply_fixed(face.height, units_scale_) + 63) >> 6))
                    : 0) {}

// Looks the glyph up by binary search, since the rows are sorted by code point; a missing
// character returns nullopt.
std::optional<LoadedFont::Metrics> LoadedFont::metrics(char32_t c) const {
  const auto found =
      std::lower_bound(face_.glyphs.begin(), face_.glyphs.end(), c,
                       [](const GlyphRow& row, char32_t wanted) { return row.code_point < wanted; });
  if (found == face_.glyphs.end() || found->code_point != c) return std::nullopt;
  // Advances are hinted to whole pixels; ink is rounded outwards.
  const auto pixels = [&](int units) { return multiply_fixed(units, units_scale_) / 64.0; };
  // An advance of 550 in 26.6 (8.6 px) becomes (550+32)>>6 = 9 pixels.
  return Metrics{static_cast<int>((multiply_fixed(found->advance, units_scale_) + 32) >> 6),
                 static_cast<int>(std::floor(pixels(found->ink_left))),
                 static_cast<int>(std::ceil(pixels(found->ink_right))) + slant_px_};
}

// A character with no metrics is dropped entirely and does not move the pen.
LaidOutLine LoadedFont::lay_out(std::string_view text) const {
  LaidOutLine line;
  LineExtent extent(overstrike_px_);
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = utf8::next(text, pos);
    const auto glyph = metrics(c);
    if (!glyph) continue;
    line.glyphs.push_back({c, extent.place(glyph->ink_left_px, glyph->ink_right_px, glyph->advance_px)});
  }
  // Shifts every pen so that the line's leftmost extent, ink or pen start, is 0.
  for (PlacedGlyph& glyph : line.glyphs)
    glyph.pen_px -= extent.left_px();
  line.width_px = extent.width_px();
  const InkSpan ink = extent.ink_px();
  line.ink_left_px = ink.left_px;
  line.ink_right_px = ink.right_px;
  return line;
}

InkSpan LoadedFont::ink_px(std::string_view line) const {
  const LaidOutLine laid = lay_out(line);
  return {laid.ink_left_px, laid.ink_right_px};
}

// Fonts are cached by family, size, weight, slant and exact scale; std::map nodes do not move, so
// a returned pointer stays valid while the library lives.
const LoadedFont* FontLibrary::font(const scene::FontSpec& wanted, double scale) {
  Key key{std::string(wanted.family), wanted.quarter_points, wanted.bold, wanted.italic, scale};
  if (auto found = fonts_.find(key); found != fonts_.end()) return &found->second;
  const auto style =
      std::find_if(font_table.styles.begin(), font_table.styles.end(), [&](const StyleRow& row) {
        return row.family == wanted.family && row.bold == wanted.bold && row.italic == wanted.italic;
      });
  // A missing style is not cached, so it is searched for again on each call.
  if (style == font_table.styles.end()) return nullptr;
  const FaceRow& face = font_table.faces[static_cast<std::size_t>(style->face)];
  return &fonts_.try_emplace(std::move(key), face, *style, wanted.quarter_points, scale).first->second;
}

// Measures at scale 1; an unknown family gives {0, 0}, and empty text gives a width of 0 but a
// full line's height.
scene::PixelSize FontMeasurer::measure_line(const scene::FontSpec& wanted, std::string_view text) {
  const LoadedFont* font = fonts_.font(wanted, 1.0);
  if (!font) return {};
  return {.width = text.empty() ? 0 : font->width_px(text), .height = font->line_height_px()};
}

} // namespace platform::web
