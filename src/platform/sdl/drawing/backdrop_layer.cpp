// SPDX-License-Identifier: MIT
#include "platform/sdl/drawing/backdrop_layer.h"

#include <variant>

namespace platform::sdl {

// The Earth is blended over the blue field on every frame otherwise, and
// blending costs several times what a plain copy does, for every pixel of
// every region drawn.
SDL_Texture* BackdropLayer::update(const BackdropPlan& plan, PaintList drawn, Painter& painter,
                                   PictureCache& pictures) {
  if (serves(drawn)) return texture_.get();
  let_go();
  const Rect& place = plan.place;
  // A backdrop that changed its size since the last frame may well change
  // it again in the next, as the Earth narrows frame by frame once the game
  // is won: it is drawn straight into the frame until it keeps its size. The
  // first frame makes its backdrop at once, before the sound's decoders
  // start and take their memory.
  if (size_at_last_frame_ && *size_at_last_frame_ != std::pair{place.w, place.h}) return nullptr;
  // Stretched before the texture becomes the target: the copies serve only
  // for this, and go once the backdrop holds them.
  painter.prepare(drawn);
  // In the window's own format the copy into the frame is a plain memory
  // copy; a format that differs is converted pixel by pixel.
  SDL_Window* window_drawn = SDL_RenderGetWindow(renderer_);
  const Uint32 format =
      window_drawn ? SDL_GetWindowPixelFormat(window_drawn) : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  TexturePtr texture(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, place.w, place.h));
  if (!texture)
    texture.reset(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, place.w, place.h));
  if (!texture) return nullptr; // the frame is drawn without it, from the stretched copies
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, texture.get());
  painter.paint(drawn);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
  for (const paint::Operation& operation : drawn)
    if (const auto* picture = std::get_if<paint::Picture>(&operation)) pictures.forget(picture->element);
  texture_ = std::move(texture);
  drawn_ = std::move(drawn);
  return texture_.get();
}

void BackdropLayer::let_go() {
  texture_.reset();
  drawn_.clear();
}

void BackdropLayer::finish_frame(const std::optional<BackdropPlan>& plan) {
  size_at_last_frame_ = plan ? std::pair{plan->place.w, plan->place.h} : std::pair{0, 0};
}

} // namespace platform::sdl
