// SPDX-License-Identifier: MIT
// Draws the window as the scene holds it, at a scale of s device pixels to
// each designed pixel, whole or only where something changed since the last
// frame: it works out what changed, asks the paint list what to draw there,
// and has the painter carry that out, with the backdrop kept drawn where the
// frame has one.
#pragma once

#include "platform/drawing/damage.h"
#include "platform/drawing/frame_elements.h"
#include "platform/drawing/paint_list.h"
#include "platform/sdl/drawing/backdrop_layer.h"
#include "platform/sdl/drawing/fonts.h"
#include "platform/sdl/drawing/picture_cache.h"
#include "platform/sdl/drawing/pictures.h"
#include "platform/sdl/drawing/renderer_painter.h"
#include "platform/sdl/drawing/text.h"
#include "platform/sdl/drawing/text_rasters.h"
#include "scene/form.h"

#include <SDL.h>
#include <optional>
#include <vector>

namespace platform::sdl {

class SceneRenderer final : private CaptionInk {
public:
  // The scale is a multiple of a quarter; the pictures are the set for it.
  // Every texture it makes goes with it, so it goes before the renderer.
  SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, PictureStore& pictures, double scale);

  // Stretches the pictures that the next frame draws at a new size. True
  // when that took making a picture's texture, the dearest step of a frame
  // (a fresh window, the win): the caller may let the loop take its input
  // before the frame is drawn.
  bool prepare(const scene::Form& window);

  // Draws a whole frame into the renderer's target, without presenting it.
  void draw(const scene::Form& window);

  // Draws only the places where something changed since the last frame that
  // either call drew: the old and the new place of each element that moved,
  // appeared, vanished or changed its look, with everything that lies there,
  // in stacking order. The target must still hold that last frame. Returns
  // the rectangles drawn, for presenting; none when nothing visible changed.
  std::vector<SDL_Rect> draw_changes(const scene::Form& window);

  // The textures made from pictures, for watching what they hold.
  const PictureCache& pictures() const { return pictures_; }

private:
  // The frame as the window holds it now.
  FrameElements elements_of(const scene::Form& window);
  // Where a label's glyphs lie, from its caption as rasterised for the frame.
  Rect ink_in(const scene::Label& label, const Rect& box) override;
  Rect bounds() const;
  // The backdrop that a frame may copy, when it holds one as it is.
  std::optional<BackdropPlan> serving_backdrop(const Frame& frame);
  void paint(const Frame& frame, const std::vector<Rect>& regions);

  SDL_Renderer* renderer_;
  const double scale_;
  TtfTextMetrics metrics_;
  PictureCache pictures_;
  TextRasterCache texts_;
  Painter painter_;
  BackdropLayer backdrop_;
  DamageTracker damage_;
};

} // namespace platform::sdl
