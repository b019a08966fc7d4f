// SPDX-License-Identifier: MIT
// The game's one top-level window: fixed client size, a title, the Earth
// icon, a close box only, centred on the screen, drawn by SDL's software
// renderer: straight into the window's framebuffer where the video driver
// offers one (X11), otherwise in memory and shown through a streaming
// texture (Wayland).
//
// The window is drawn at a scale s, device pixels per designed pixel, chosen
// once when it is made: on X11 from the desktop's settings, the window sized
// round(designed × s); on Wayland from the output's scale, the window keeping
// its designed size in points and drawn at the size in pixels behind them.
#pragma once

#include "platform/sdl/window/streaming_screen.h"

#include <SDL.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::sdl {

class GameWindow {
public:
  // Creates the window hidden, at the scale of the desktop, with its
  // renderer; SDL's video must be up. The size is in designed pixels. Null,
  // with the reason in error, when that fails.
  static std::unique_ptr<GameWindow> create(const std::string& title, int width, int height,
                                            std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* window() const { return window_; }
  // The scale the renderer draws at: device pixels per designed pixel.
  double scale() const { return scale_; }
  // Device pixels per unit of the window's coordinates, in which SDL gives
  // the pointer's position: 1 on X11, the output's scale on Wayland.
  double pixels_per_coordinate() const { return pixels_per_coordinate_; }
  // What the scene draws with; nothing of it shows before a present.
  SDL_Renderer* renderer() const { return screen_ ? screen_->frame_renderer() : renderer_; }

  // Gives the window manager the icon file's images; reports a missing or
  // broken file once on stderr.
  void set_icon(const std::filesystem::path& icon_file);
  // Centres the window on its screen and shows it. On Wayland the
  // compositor places windows, and the centring asks nothing of it.
  void show_centred();
  // Takes the window off the screen at once.
  void hide() { SDL_HideWindow(window_); }
  // Puts what the renderer drew in these rectangles on the screen, and only
  // that: the rest of the window is left as it was.
  void present(const std::vector<SDL_Rect>& rects);
  // Puts the whole of what the renderer drew on the screen.
  void present_whole();

private:
  GameWindow(SDL_Window* window, SDL_Renderer* renderer, std::unique_ptr<StreamingScreen> screen,
             double scale, double pixels_per_coordinate)
      : window_(window), renderer_(renderer), screen_(std::move(screen)), scale_(scale),
        pixels_per_coordinate_(pixels_per_coordinate) {}

  SDL_Window* window_;
  // The software renderer on the window's framebuffer, or null where the
  // window has none and the streaming screen serves instead.
  SDL_Renderer* renderer_;
  std::unique_ptr<StreamingScreen> screen_;
  double scale_;
  double pixels_per_coordinate_;
};

} // namespace platform::sdl
