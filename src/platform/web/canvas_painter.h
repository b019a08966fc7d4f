// SPDX-License-Identifier: MIT
// Paints the window as the scene holds it on the page's canvas, at a scale of
// s device pixels to each designed pixel, as the desktop draws it: the
// window's colour, the labels and images from the back of the stacking order
// to the front, then the buttons above them with their bevels, focus dots,
// pressed look and embossed disabled captions. Each caption is rasterised once
// at the scale and kept on the page until its text, font, box or colour
// changes. The page paints only when something visible changed, so a frame is
// painted whole.
#pragma once

#include "platform/layout/rect.h"
#include "platform/layout/text_layout.h"
#include "platform/web/web_fonts.h"
#include "scene/form.h"

#include <map>
#include <string>
#include <tuple>

namespace platform::web {

class CanvasPainter {
public:
  explicit CanvasPainter(FontShelf& fonts) : fonts_(fonts) {}
  ~CanvasPainter();
  CanvasPainter(const CanvasPainter&) = delete;
  CanvasPainter& operator=(const CanvasPainter&) = delete;

  // A new scale lets every kept caption go: they are rasterised again.
  void set_scale(double scale);
  void paint(const scene::Form& window);

private:
  struct KeptText {
    std::string caption;
    scene::FontSpec font;
    TextLayout layout;
    scene::Color colour;
    bool made = false;
    int raster = 0; // 0 when there is nothing to draw
    int height_px = 0;
  };
  using Key = std::tuple<std::string_view, int, bool>; // element, index, embossed copy

  void paint_label(const scene::Label& label);
  void paint_image(const scene::Image& image);
  void paint_button(const scene::CommandButton& button, const scene::Form& window);
  const KeptText& text_of(Key key, const std::string& caption, const scene::FontSpec& font,
                          const TextLayout& layout, scene::Color colour);

  FontShelf& fonts_;
  double scale_ = 1.0;
  int line_px_ = 1;
  std::map<Key, KeptText> texts_;
};

} // namespace platform::web
