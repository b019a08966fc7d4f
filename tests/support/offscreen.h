// SPDX-License-Identifier: MIT
// The game's renderer with its pictures and caches, drawing into a surface
// of the window's size in memory, at a scale (device pixels per designed
// pixel): for the drawing tests and the benchmarks.
#pragma once

#include "game/designed_state.h"
#include "platform/sdl/drawing/fonts.h"
#include "platform/sdl/drawing/pictures.h"
#include "platform/sdl/drawing/pixels.h"
#include "platform/sdl/drawing/scene_renderer.h"
#include "scene/form.h"

#include <SDL.h>
#include <cstdint>
#include <optional>
#include <vector>

namespace test {

class Offscreen {
public:
  // The window's designed size.
  static constexpr int width = scene::twips_to_pixels(game::window_row.scale_width);
  static constexpr int height = scene::twips_to_pixels(game::window_row.scale_height);

  explicit Offscreen(platform::sdl::FontLibrary& fonts, double scale = 1.0)
      : fonts_(fonts), scale_(scale), width_px_(platform::scaled_length(width, scale)),
        height_px_(platform::scaled_length(height, scale)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_px_, height_px_, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    pictures_.emplace(PYONK_DATA_BUILD_DIR, game::designed_state.pictures, scale_);
    scene_.emplace(renderer_, fonts_, *pictures_, scale_);
  }
  ~Offscreen() {
    scene_.reset();
    pictures_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  // Makes the textures and stretched pictures that the next frame needs, as
  // the game's loop does first; true when it had to make a picture's texture.
  bool prepare(const scene::Form& window) { return scene_->prepare(window); }
  // Draws a whole frame; every pixel of it is in the surface on return.
  void draw(const scene::Form& window) {
    scene_->draw(window);
    SDL_RenderPresent(renderer_);
  }
  // Draws only where something changed, as the game's loop does.
  std::vector<SDL_Rect> draw_changes(const scene::Form& window) {
    auto regions = scene_->draw_changes(window);
    SDL_RenderPresent(renderer_);
    return regions;
  }
  // Forgets the rasterised captions and stretched pictures, as a fresh
  // renderer has none.
  void forget_caches() {
    scene_.reset();
    scene_.emplace(renderer_, fonts_, *pictures_, scale_);
  }

  // The textures that the renderer made from pictures.
  const platform::sdl::PictureCache& pictures() const { return scene_->pictures(); }
  double scale() const { return scale_; }
  // The frame's size in device pixels: the designed size at the scale.
  int width_px() const { return width_px_; }
  int height_px() const { return height_px_; }

  // A pixel as 0xAARRGGBB.
  std::uint32_t at(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  }
  SDL_Surface* surface() const { return surface_; }

private:
  platform::sdl::FontLibrary& fonts_;
  double scale_;
  int width_px_;
  int height_px_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::optional<platform::sdl::PictureStore> pictures_;
  std::optional<platform::sdl::SceneRenderer> scene_;
};

} // namespace test
