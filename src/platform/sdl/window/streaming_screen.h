// SPDX-License-Identifier: MIT
// The path to the screen where a video driver gives no window framebuffer,
// as SDL's Wayland driver does: the frame is drawn in memory at the window's
// drawable size and shown through one streaming texture of an accelerated
// renderer (EGL; Mesa's software rasteriser where there is no GPU).
#pragma once

#include <SDL.h>
#include <memory>
#include <string>
#include <vector>

namespace platform::sdl {

class StreamingScreen {
public:
  // Null, with the reason in error, when the window has no accelerated
  // renderer either.
  static std::unique_ptr<StreamingScreen> create(SDL_Window* window, std::string& error);
  ~StreamingScreen();
  StreamingScreen(const StreamingScreen&) = delete;
  StreamingScreen& operator=(const StreamingScreen&) = delete;

  // The software renderer that draws the frame in memory.
  SDL_Renderer* frame_renderer() const { return frame_renderer_; }
  // The frame's width in device pixels: the window's drawable width.
  int width() const { return frame_->w; }

  // Sends these rectangles of the frame to the texture and shows it.
  void present(const std::vector<SDL_Rect>& rects);
  // Sends the whole frame and shows it.
  void present_whole();

private:
  StreamingScreen() = default;
  void upload(const SDL_Rect& rect);
  void show();

  SDL_Renderer* screen_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Surface* frame_ = nullptr;
  SDL_Renderer* frame_renderer_ = nullptr;
};

} // namespace platform::sdl
