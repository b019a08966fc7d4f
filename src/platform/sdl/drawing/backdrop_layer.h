// SPDX-License-Identifier: MIT
// The backdrop kept drawn: the back-most image, the Earth, blended over the
// window's colour once, with the labels behind it that overlap it, into a
// texture of the place they cover, and copied from there until what it
// holds changes. It stands in for the image's stretched copy. A label
// behind the image that lies apart from the place is drawn with the frame,
// as a label in front of the image is: the countdown below the Earth changes
// every second, and the backdrop stays as it is.
#pragma once

#include "platform/drawing/paint_list.h"
#include "platform/drawing/rect.h"
#include "platform/sdl/drawing/picture_cache.h"
#include "platform/sdl/drawing/renderer_painter.h"
#include "platform/sdl/sdl_ptr.h"

#include <SDL.h>
#include <optional>
#include <utility>

namespace platform::sdl {

class BackdropLayer {
public:
  explicit BackdropLayer(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Whether the backdrop as it is holds what a list draws, wherever its
  // place now lies.
  bool serves(const PaintList& drawn) const { return texture_ && drawn_ == drawn; }

  // Brings the backdrop up to date for a frame, drawing it afresh where it
  // does not serve; null when the frame is drawn without one.
  SDL_Texture* update(const BackdropPlan& plan, PaintList drawn, Painter& painter, PictureCache& pictures);
  // Lets go of the backdrop: the frame has none.
  void let_go();

  // Notes the backdrop's size at the end of a frame; none for a frame
  // without one.
  void finish_frame(const std::optional<BackdropPlan>& plan);

private:
  SDL_Renderer* renderer_;
  TexturePtr texture_ = nullptr;
  PaintList drawn_;
  // The backdrop's size at the last frame; none before the first.
  std::optional<std::pair<int, int>> size_at_last_frame_;
};

} // namespace platform::sdl
