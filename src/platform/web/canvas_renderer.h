// SPDX-License-Identifier: MIT
// Draws the window as the scene holds it on the page's canvas, at a scale of
// s device pixels to each designed pixel, whole or only where something
// changed since the last frame: it works out what changed, asks the paint
// list what to draw there, and has the canvas painter carry that out. Where
// a label's glyphs lie comes from the fonts' metrics, without rasterising.
#pragma once

#include "platform/drawing/damage.h"
#include "platform/drawing/frame_elements.h"
#include "platform/web/canvas_painter.h"
#include "platform/web/web_fonts.h"
#include "scene/form.h"

namespace platform::web {

class SceneRenderer final : private CaptionInk {
public:
  explicit SceneRenderer(FontLibrary& fonts) : fonts_(fonts), painter_(fonts) {}

  // A new scale lets every kept caption go: they are rasterised again, and
  // the next frame is painted whole.
  void set_scale(double scale);
  // Paints what changed since the last frame, or the whole window.
  void paint(const scene::Form& window, bool whole);

private:
  Rect ink_in(const scene::Label& label, const Rect& box) override;

  FontLibrary& fonts_;
  double scale_ = 1.0;
  Painter painter_;
  DamageTracker damage_;
};

} // namespace platform::web
