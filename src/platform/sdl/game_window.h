// The game's one top-level window: fixed client size, a title, the Earth
// icon, a close box only, centred on the screen, drawn by SDL's software
// renderer.
#pragma once

#include <SDL.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameWindow {
public:
  // Creates the window hidden, with its renderer; SDL's video must be up.
  // Null, with the reason in error, when that fails.
  static std::unique_ptr<GameWindow> create(const std::string& title, int width, int height,
                                            std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

  // Gives the window manager the icon file's images; reports a missing or
  // broken file once on stderr.
  void set_icon(const std::filesystem::path& icon_file);
  // Centres the window on its screen and shows it.
  void show_centred();
  // Takes the window off the screen at once.
  void hide() { SDL_HideWindow(window_); }
  // Puts what the renderer drew in these rectangles on the screen, and only
  // that: the rest of the window is left as it was.
  void present(const std::vector<SDL_Rect>& rects);

private:
  GameWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

  SDL_Window* window_;
  SDL_Renderer* renderer_;
};

} // namespace platform
