// SPDX-License-Identifier: MIT
// Draws the window as the scene holds it, at a scale of s device pixels to
// each designed pixel, whole or only where something changed since the last
// frame. It orchestrates the pieces that each do one job: the captions'
// rasters, the pictures' textures, the background layer, what changed, and
// the painting of a frame.
#pragma once

#include "platform/layout/damage.h"
#include "platform/layout/frame_elements.h"
#include "platform/sdl/background_layer.h"
#include "platform/sdl/element_painter.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/picture_cache.h"
#include "platform/sdl/pictures.h"
#include "platform/sdl/text_rasters.h"
#include "scene/form.h"

#include <SDL.h>
#include <cstddef>
#include <optional>
#include <vector>

namespace platform {

class SceneRenderer {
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
  // Brings the background and the stretched pictures up to date for a
  // frame; whether there is a background.
  bool update_textures(const FrameElements& elements, scene::Color field);
  // Stretches each visible image's picture to the image's size, but the
  // image that the background holds; true when that took making a picture's
  // texture.
  bool stretch_images(const FrameElements& elements, std::optional<std::size_t> in_background);
  void paint(const FrameElements& elements, scene::Color field, const std::optional<Rect>& region,
             bool background);
  void finish_frame(const FrameElements& elements);

  SDL_Renderer* renderer_;
  const double scale_;
  PictureCache pictures_;
  TextRasterCache texts_;
  ElementPainter painter_;
  BackgroundLayer background_;
  DamageTracker damage_;
};

} // namespace platform
