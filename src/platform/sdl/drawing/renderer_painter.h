// SPDX-License-Identifier: MIT
// The SDL painter: carries a paint list out on a renderer's current target
// and decides nothing of what a frame looks like. It supports clipping,
// plain fills, pictures stretched to their rectangles, laid-out text and the
// backdrop's copy; the pictures' and captions' textures are kept by the
// caches it draws from.
#pragma once

#include "platform/drawing/paint_list.h"
#include "platform/drawing/rect.h"
#include "platform/sdl/drawing/picture_cache.h"
#include "platform/sdl/drawing/text_rasters.h"

#include <SDL.h>
#include <optional>

namespace platform::sdl {

class Painter {
public:
  Painter(SDL_Renderer* renderer, TextRasterCache& texts, PictureCache& pictures)
      : renderer_(renderer), texts_(texts), pictures_(pictures) {}

  // Makes the pictures' textures that a list draws; true when that took
  // making a picture's own texture, the dearest step of a frame.
  bool prepare(const PaintList& list);
  // Carries a list out; the backdrop, when the list copies one, holds it.
  void paint(const PaintList& list, SDL_Texture* backdrop = nullptr);

private:
  void carry_out(const paint::Clip& clip);
  void carry_out(const paint::Unclip&);
  void carry_out(const paint::Fill& fill);
  void carry_out(const paint::Picture& picture);
  void carry_out(const paint::Text& text);
  void carry_out(const paint::Backdrop& backdrop);
  void copy(SDL_Texture* texture, const Rect& where);

  SDL_Renderer* renderer_;
  TextRasterCache& texts_;
  PictureCache& pictures_;
  SDL_Texture* backdrop_ = nullptr;
  std::optional<Rect> clip_;
};

} // namespace platform::sdl
