// A game for the micro-benchmarks: the real window class and the real fonts,
// on a virtual clock, drawn by the real renderer into an offscreen surface of
// the window's size. Time passes only when a benchmark lets it.
#pragma once

#include "game/pyonk.h"
#include "platform/null/null_ports.h"
#include "platform/sdl/font_measurer.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/pictures.h"
#include "platform/sdl/scene_renderer.h"
#include "scene/runtime.h"
#include "support/virtual_time.h"

#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace bench {

// One font library for the whole run, as the game has one: opening
// fontconfig's view of the machine is start-up work, not frame work.
inline platform::FontLibrary& game_fonts() {
  static platform::FontLibrary fonts(PYONK_FONT_CONFIG);
  return fonts;
}

class CountingSeeds final : public scene::SeedSource {
public:
  std::uint64_t next_seed() override { return ++seed; }
  std::uint64_t seed = 0;
};

class Game {
public:
  Game()
      : text_(game_fonts()),
        runtime({.clock = clock, .seeds = seeds_, .text = text_, .music = music_, .shell = shell_},
                game::make_pyonk) {
    runtime.start();
  }

  game::Pyonk& w() { return dynamic_cast<game::Pyonk&>(*runtime.window()); }

  // Wakes at every deadline on the way, as the host loop does.
  void advance_ms(std::int64_t ms) { test::advance_through_deadlines(runtime, clock, ms); }
  // Wakes once, at the earliest deadline.
  void next_tick() {
    if (const auto due = runtime.next_timer_deadline_ms()) clock.now = std::max(clock.now, *due);
    runtime.deliver_due_timers();
  }

  void click(const scene::Control& control) {
    const int x = static_cast<int>((control.left() + control.width() / 2) / scene::twips_per_pixel);
    const int y = static_cast<int>((control.top() + control.height() / 2) / scene::twips_per_pixel);
    runtime.pointer_moved(x, y, 0, 0);
    runtime.pointer_pressed(x, y);
    runtime.pointer_released(x, y);
  }

  // Wins the game at once, as eight hits would: the score's Change ends it.
  void win() {
    for (int i = 0; i < 8; ++i) {
      w().pollutants[static_cast<std::size_t>(i)]->set_visible(false);
      w().Text1[static_cast<std::size_t>(i)].set_text("1");
    }
    w().ten.set_caption("8");
  }

  test::VirtualClock clock;

private:
  CountingSeeds seeds_;
  platform::FontMeasurer text_;
  platform::SilentMusic music_;
  platform::NoShell shell_;

public:
  scene::Runtime runtime;
};

// The renderer, its pictures and its caches, drawing into memory.
class Offscreen {
public:
  Offscreen() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 714, 694, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    pictures_.emplace(renderer_, PYONK_DATA_BUILD_DIR);
    scene_.emplace(renderer_, game_fonts(), *pictures_);
  }
  ~Offscreen() {
    scene_.reset();
    pictures_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  // Draws a frame and waits until every pixel of it is in the surface.
  void draw(const scene::Form& window) {
    scene_->draw(window);
    SDL_RenderPresent(renderer_);
  }
  // Draws only where something changed, as the game's loop does.
  std::size_t draw_changes(const scene::Form& window) {
    const std::size_t regions = scene_->draw_changes(window).size();
    SDL_RenderPresent(renderer_);
    return regions;
  }
  // Forgets the rasterised captions and stretched pictures, as a fresh
  // renderer has none.
  void forget_text() {
    scene_.reset();
    scene_.emplace(renderer_, game_fonts(), *pictures_);
  }

private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::optional<platform::PictureStore> pictures_;
  std::optional<platform::SceneRenderer> scene_;
};

} // namespace bench
