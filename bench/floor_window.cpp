// SPDX-License-Identifier: MIT
#include "floor_window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace floor_bench {

namespace {

constexpr int width_pixels = 714;
constexpr int height_pixels = 694;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "floor: %s: %s\n", what, SDL_GetError());
  std::exit(1);
}

} // namespace

FloorWindow open_floor_window(const char* title, bool default_renderer) {
  // The game's choice: without it SDL presents even the software renderer
  // through OpenGL, which on a machine without a GPU is a software rasteriser.
  if (!default_renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("SDL_Init");
  FloorWindow floor;
  floor.window =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_pixels, height_pixels, 0);
  if (!floor.window) fail("SDL_CreateWindow");
  floor.renderer = SDL_CreateRenderer(floor.window, -1, default_renderer ? 0 : SDL_RENDERER_SOFTWARE);
  if (!floor.renderer) fail("SDL_CreateRenderer");
  return floor;
}

void close_floor_window(FloorWindow& floor) {
  SDL_DestroyRenderer(floor.renderer);
  SDL_DestroyWindow(floor.window);
  SDL_Quit();
}

void draw_full_frame(SDL_Renderer* renderer, long frame) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect box{static_cast<int>(100 + frame % 400), 100, 60, 60};
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderFillRect(renderer, &box);
  SDL_RenderPresent(renderer);
}

bool is_quit(const SDL_Event& event) {
  return event.type == SDL_QUIT ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

bool wants_default_renderer(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--default-renderer") == 0) return true;
  return false;
}

} // namespace floor_bench
