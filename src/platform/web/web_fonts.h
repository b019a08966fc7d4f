// SPDX-License-Identifier: MIT
// Fonts for the browser host: a designed font opened at a scale, from the
// face and the metrics the build took from the desktop's own faces. Lines are
// measured and laid out glyph by glyph as FreeType measures them on the
// desktop, with the same whole-pixel advances at every size, each advance and
// each glyph's ink wider by the overstrike of a face emboldened by drawing it
// twice; the browser only rasterises the glyphs where this puts them.
#pragma once

#include "platform/drawing/font_size.h"
#include "platform/drawing/text_block.h"
#include "platform/web/font_table.h"
#include "scene/font.h"
#include "scene/ports.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform::web {

struct PlacedGlyph {
  char32_t code_point = 0;
  int pen_px = 0; // from the left edge of the line
};

struct LaidOutLine {
  std::vector<PlacedGlyph> glyphs;
  // From the ink or the pen's start, whichever lies further left, to the ink
  // or the pen's end, whichever lies further right.
  int width_px = 0;
  // Where the ink lies from the left edge; equal when there is none.
  int ink_left_px = 0;
  int ink_right_px = 0;
};

class LoadedFont final : public FontMetrics {
public:
  LoadedFont(const FaceRow& face, const StyleRow& style, int quarter_points, double scale);

  std::string_view css_family() const { return face_.css_family; }
  double em_px() const { return em_px_; }
  bool slanted() const { return slanted_; }
  // How far right each glyph is drawn a second time; zero draws it once.
  int overstrike_px() const override { return overstrike_px_; }
  int baseline_px() const { return baseline_px_; }
  int line_height_px() const override { return line_height_px_; }

  LaidOutLine lay_out(std::string_view text) const;
  int width_px(std::string_view line) const override { return lay_out(line).width_px; }
  InkSpan ink_px(std::string_view line) const override;

private:
  LoadedFont(const FaceRow& face, const StyleRow& style, int quarter_points, double scale,
             const FontSize& size);

  struct Metrics {
    int advance_px;
    int ink_left_px;
    int ink_right_px;
  };
  std::optional<Metrics> metrics(char32_t c) const;

  const FaceRow& face_;
  double em_px_;
  bool slanted_;
  int overstrike_px_;
  int baseline_px_;
  int line_height_px_;
  // Font units to 26.6 pixels, in 16.16, as FreeType scales them.
  std::int64_t units_scale_;
  // How much further right a slanted glyph's ink reaches.
  int slant_px_;
};

// The fonts of the design, opened at each scale when first asked for.
class FontLibrary final : public TextMetrics {
public:
  // Null when the table has no face for the family: a text in it is not drawn.
  const LoadedFont* font(const scene::FontSpec& wanted, double scale) override;

private:
  using Key = std::tuple<std::string, int, bool, bool, double>;
  std::map<Key, LoadedFont> fonts_;
};

// Measures captions for automatic-size labels at the designed size.
class FontMeasurer final : public scene::TextMeasurer {
public:
  explicit FontMeasurer(FontLibrary& fonts) : fonts_(fonts) {}
  scene::PixelSize measure_line(const scene::FontSpec& wanted, std::string_view text) override;

private:
  FontLibrary& fonts_;
};

} // namespace platform::web
