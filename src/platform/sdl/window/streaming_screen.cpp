// SPDX-License-Identifier: MIT
#include "platform/sdl/window/streaming_screen.h"

#include <cstdint>

namespace platform::sdl {

std::unique_ptr<StreamingScreen> StreamingScreen::create(SDL_Window* window, std::string& error) {
  std::unique_ptr<StreamingScreen> screen(new StreamingScreen);
  // No vsync: the game draws only on change, and a swap that waits for the
  // compositor's frame callback would hold up the loop while the window is
  // covered.
  screen->screen_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  int width = 0, height = 0;
  if (screen->screen_ && SDL_GetRendererOutputSize(screen->screen_, &width, &height) == 0)
    screen->texture_ = SDL_CreateTexture(screen->screen_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, width, height);
  if (screen->texture_)
    screen->frame_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (screen->frame_) screen->frame_renderer_ = SDL_CreateSoftwareRenderer(screen->frame_);
  if (!screen->frame_renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  return screen;
}

StreamingScreen::~StreamingScreen() {
  if (frame_renderer_) SDL_DestroyRenderer(frame_renderer_);
  SDL_FreeSurface(frame_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (screen_) SDL_DestroyRenderer(screen_);
}

void StreamingScreen::present(const std::vector<SDL_Rect>& rects) {
  if (rects.empty()) return;
  SDL_RenderFlush(frame_renderer_);
  for (const SDL_Rect& rect : rects)
    upload(rect);
  show();
}

void StreamingScreen::present_whole() {
  SDL_RenderFlush(frame_renderer_);
  upload(SDL_Rect{0, 0, frame_->w, frame_->h});
  show();
}

void StreamingScreen::upload(const SDL_Rect& rect) {
  SDL_Rect inside;
  const SDL_Rect whole{0, 0, frame_->w, frame_->h};
  if (!SDL_IntersectRect(&rect, &whole, &inside)) return;
  const auto* first = static_cast<const std::uint8_t*>(frame_->pixels) + inside.y * frame_->pitch +
                      inside.x * frame_->format->BytesPerPixel;
  SDL_UpdateTexture(texture_, &inside, first, frame_->pitch);
}

// A swapped buffer keeps nothing of the last frame, so the whole texture is
// drawn each time; the upload above is what follows the changes.
void StreamingScreen::show() {
  SDL_RenderCopy(screen_, texture_, nullptr, nullptr);
  SDL_RenderPresent(screen_);
}

} // namespace platform::sdl
