// SPDX-License-Identifier: MIT
#include "platform/sdl/window/game_window.h"

#include "platform/files/icon_file.h"
#include "platform/files/read_file.h"
#include "platform/sdl/drawing/pixels.h"
#include "platform/sdl/window/desktop_scale.h"
#include "platform/sdl/window/x11_errors.h"
#include "platform/sdl/window/x11_hints.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace platform::sdl {

namespace {

// The icon's images, one per size, the largest first; damaged entries are
// counted. PNG entries (the large sizes) are decoded by SDL_image.
std::vector<IconImage> decode_icon(const std::vector<std::uint8_t>& bytes, int& damaged) {
  IconEntries entries = read_icon_file(bytes);
  damaged = entries.damaged;
  for (const auto& png : entries.pngs) {
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (!loaded) {
      ++damaged;
      continue;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) continue;
    if (argb->w == argb->h) {
      IconImage image{.size = argb->w, .argb = {}};
      for (int row = 0; row < argb->h; ++row) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch);
        image.argb.insert(image.argb.end(), pixels, pixels + argb->w);
      }
      entries.bitmaps.push_back(std::move(image));
    }
    SDL_FreeSurface(argb);
  }
  // One image per size, the largest first.
  std::sort(entries.bitmaps.begin(), entries.bitmaps.end(),
            [](const IconImage& a, const IconImage& b) { return a.size > b.size; });
  entries.bitmaps.erase(std::unique(entries.bitmaps.begin(), entries.bitmaps.end(),
                                    [](const IconImage& a, const IconImage& b) { return a.size == b.size; }),
                        entries.bitmaps.end());
  return std::move(entries.bitmaps);
}

} // namespace

std::unique_ptr<GameWindow> GameWindow::create(const std::string& title, int width, int height,
                                               std::string& error) {
  // SDL's Wayland driver sizes a window in points and, asked for it, gives
  // it a buffer at the output's scale: the frame is drawn at that size. Other
  // drivers size the window in device pixels, and it is sized for the scale
  // here.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool wayland = driver && std::string_view(driver) == "wayland";
  const Uint32 flags = SDL_WINDOW_HIDDEN | (wayland ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window) {
    error = SDL_GetError();
    return nullptr;
  }
  const double desktop_scale = x11_desktop_scale(window, width, height);
  const int window_width = scaled_length(width, desktop_scale);
  const int window_height = scaled_length(height, desktop_scale);
  // The size before the renderer: the window's framebuffer takes it.
  SDL_SetWindowSize(window, window_width, window_height);
  SDL_SetWindowMaximumSize(window, window_width, window_height);
  SDL_SetWindowMinimumSize(window, window_width, window_height);

  // The software renderer serves a window of this size well and costs a
  // fraction of what SDL's OpenGL path costs where no GPU serves. It draws
  // into the window's framebuffer, which SDL's Wayland driver does not offer:
  // there the frame goes through an accelerated renderer's texture. The
  // renderer takes the framebuffer itself: since SDL 2.28 (and on SDL 3) it
  // refuses a window whose surface was asked for before it.
  std::unique_ptr<StreamingScreen> screen;
  SDL_Renderer* renderer = wayland ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  // A driver without a framebuffer, other than Wayland, takes the same path.
  if (!renderer) screen = StreamingScreen::create(window, error);
  if (!renderer && !screen) {
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // The frame is as large as the window in device pixels: on Wayland that
  // may be a multiple of its size in points.
  const double pixels_per_coordinate = screen ? static_cast<double>(screen->width()) / window_width : 1.0;
  // Creating the renderer may re-create the X window: the hints come after it.
  ask_for_close_box_only(window);
  watch_for_outside_close(window);
  return std::unique_ptr<GameWindow>(new GameWindow(
      window, renderer, std::move(screen), desktop_scale * pixels_per_coordinate, pixels_per_coordinate));
}

GameWindow::~GameWindow() {
  watch_for_outside_close(nullptr);
  screen_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void GameWindow::set_icon(const std::filesystem::path& icon_file) {
  const auto bytes = read_file(icon_file);
  if (!bytes) {
    std::fprintf(stderr, "pyonk: cannot read the icon %s\n", icon_file.c_str());
    return;
  }
  int damaged = 0;
  const std::vector<IconImage> images = decode_icon(*bytes, damaged);
  if (images.empty() || damaged > 0) {
    // What could be read is still used.
    std::fprintf(stderr, "pyonk: the icon %s is damaged or cut off\n", icon_file.c_str());
    if (images.empty()) return;
  }
  // Drivers other than X11 take one size.
  const IconImage& one =
      *std::min_element(images.begin(), images.end(), [](const IconImage& a, const IconImage& b) {
        return std::abs(a.size - 32) < std::abs(b.size - 32);
      });
  if (SDL_Surface* surface =
          SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(one.argb.data()), one.size, one.size,
                                             32, one.size * 4, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
  }
  // SDL_SetWindowIcon writes _NET_WM_ICON with its one size: put the list back.
  set_icon_list(window_, images);
}

// The software renderer draws straight into the window's framebuffer, so the
// changed rectangles can be sent to the display alone; a whole present sends
// every pixel of the window, which costs the display server as much again.
void GameWindow::present(const std::vector<SDL_Rect>& rects) {
  if (screen_) return screen_->present(rects);
  if (rects.empty()) return;
  SDL_RenderFlush(renderer_);
  if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0)
    SDL_RenderPresent(renderer_);
}

void GameWindow::present_whole() {
  if (screen_) return screen_->present_whole();
  SDL_RenderPresent(renderer_);
}

void GameWindow::show_centred() {
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  SDL_ShowWindow(window_);
}

} // namespace platform::sdl
