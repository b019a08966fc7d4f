// SPDX-License-Identifier: MIT
// Draws one element into a target: a label (its fill and its caption), an
// image (its picture stretched to its size) or a button (its face, focus and
// caption), from the captions and pictures that the caches keep.
#pragma once

#include "platform/layout/frame_elements.h"
#include "platform/sdl/draw_target.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/text_rasters.h"

namespace platform {

class ElementPainter {
public:
  ElementPainter(TextRasterCache& texts, PictureCache& pictures, double scale);

  // Buttons are drawn in a pass of their own, above every label and image:
  // this draws nothing for them.
  void paint_label_or_image(const DrawTarget& target, const FrameElement& element);
  void paint_button(const DrawTarget& target, const FrameElement& element);

private:
  void paint_label(const DrawTarget& target, const scene::Label& label, const Rect& box);
  void paint_image(const DrawTarget& target, const scene::Image& image, const FrameElement& element);
  void paint_text(const DrawTarget& target, TextRaster& text, int x, int y, scene::Color colour);

  TextRasterCache& texts_;
  PictureCache& pictures_;
  // The width of a bevel's ring, a focus dot, a caption's press.
  const int line_px_;
};

} // namespace platform
