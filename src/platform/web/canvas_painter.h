// SPDX-License-Identifier: MIT
// Paints the window as the scene holds it on the page's canvas, at a scale of
// s device pixels to each designed pixel, as the desktop draws it: the
// window's colour, the labels and images from the back of the stacking order
// to the front, then the buttons above them with their bevels, focus dots,
// pressed look and embossed disabled captions. A frame repaints only the
// places where something changed since the last, by the drawing rules that
// every host shares, each from the front-most opaque label that hides it
// whole. Each caption is laid out and rasterised once at the scale and kept
// on the page until its text, font, box or colour changes.
#pragma once

#include "platform/layout/damage.h"
#include "platform/layout/frame_elements.h"
#include "platform/layout/rect.h"
#include "platform/layout/text_layout.h"
#include "platform/web/text_block.h"
#include "platform/web/web_fonts.h"
#include "scene/form.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace platform::web {

class CanvasPainter final : private CaptionInk {
public:
  explicit CanvasPainter(FontShelf& fonts) : fonts_(fonts) {}
  ~CanvasPainter() override;
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;

  // A new scale lets every kept caption go: they are rasterised again, and
  // the next frame is painted whole.
  void set_scale(double scale);
  // Paints what changed since the last frame, or the whole window.
  void paint(const scene::Form& window, bool whole);

private:
  struct KeptText {
    std::string caption;
    scene::FontSpec font;
    TextLayout layout;
    scene::Color colour;
    bool laid_out = false;
    std::vector<TextBlock::Line> lines;
    int width_px = 0;
    int height_px = 0;
    // Where the glyphs lie, from the left of the text; equal when nowhere.
    int ink_left_px = 0;
    int ink_right_px = 0;
    const WebFont* font_at_scale = nullptr;
    int raster = 0; // made when first drawn; 0 before, or when there is nothing to draw
  };
  using Key = std::tuple<std::string_view, int, bool>; // element, index, embossed copy

  Rect ink_in(const scene::Label& label, const Rect& box) const override;
  void paint_region(const FrameElements& frame, const Rect& region, const scene::Form& window);
  void paint_label(const scene::Label& label);
  void paint_image(const scene::Image& image);
  void paint_button(const scene::CommandButton& button, const scene::Form& window);
  // The caption laid out, and its raster made when `drawn`.
  KeptText& text_of(Key key, const std::string& caption, const scene::FontSpec& font,
                    const TextLayout& layout, scene::Color colour, bool drawn = true) const;

  FontShelf& fonts_;
  double scale_ = 1.0;
  int line_px_ = 1;
  // Laid out while the drawing rules ask where captions have ink.
  mutable std::map<Key, KeptText> texts_;
  DamageTracker damage_;
};

} // namespace platform::web
