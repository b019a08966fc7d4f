// SPDX-License-Identifier: MIT
#include "floor_window.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace floor_bench {

namespace {

// The game's designed client area, in pixels at scale 1.
constexpr int width_pixels = 714;
constexpr int height_pixels = 694;

// Rounds half up to whole pixels: 714 at scale 1.25 is 892.5, and floor(893.0) gives 893.
int scaled(double pixels, double scale) {
  return static_cast<int>(std::floor(pixels * scale + 0.5));
}

// Reports SDL's last error for the failed step and exits with status 1, so the callers' checks
// need no else branch.
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "floor: %s: %s\n", what, SDL_GetError());
  std::exit(1);
}

} // namespace

FloorWindow open_floor_window(const char* title, const FloorOptions& options) {
  // The game's choice: without it SDL presents even the software renderer
  // through OpenGL, which on a machine without a GPU is a software rasteriser.
  if (!options.default_renderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("SDL_Init");
  FloorWindow floor;
  floor.window =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       scaled(width_pixels, options.scale), scaled(height_pixels, options.scale), 0);
  if (!floor.window) fail("SDL_CreateWindow");
  // Index -1 lets SDL pick the first driver meeting the flags; flags of 0 leave the choice to SDL.
  floor.renderer = SDL_CreateRenderer(floor.window, -1, options.default_renderer ? 0 : SDL_RENDERER_SOFTWARE);
  if (!floor.renderer) fail("SDL_CreateRenderer");
  return floor;
}

void close_floor_window(FloorWindow& floor) {
  SDL_DestroyRenderer(floor.renderer);
  SDL_DestroyWindow(floor.window);
  SDL_Quit();
}

void draw_full_frame(SDL_Renderer* renderer, long frame, double scale) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
  SDL_RenderClear(renderer);
  const int side = scaled(60, scale);
  // The box moves one unscaled pixel per frame, its left edge cycling through 100 to 499; frame
  // 450 at scale 2 puts it at 300.
  const SDL_Rect box{scaled(static_cast<double>(100 + frame % 400), scale), scaled(100, scale), side, side};
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderFillRect(renderer, &box);
  SDL_RenderPresent(renderer);
}

bool is_quit(const SDL_Event& event) {
  return event.type == SDL_QUIT ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

FloorOptions read_floor_options(int& argc, char** argv) {
  FloorOptions options;
  // Compacts argv in place: kept counts the program name and each argument not taken as an option.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--default-renderer") == 0) {
      options.default_renderer = true;
    } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
      char* end = nullptr;
      options.scale = std::strtod(argv[++i], &end);
      // The negated range test also rejects NaN, and the end check rejects trailing text such as
      // "2x".
      if (*end != '\0' || !(options.scale >= 0.5 && options.scale <= 3.0)) {
        std::fprintf(stderr, "floor: --scale takes a number from 0.5 to 3, not \"%s\"\n", argv[i]);
        std::exit(2);
      }
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  // Keeps argv null-terminated at the new count, as main's arguments are.
  argv[argc] = nullptr;
  return options;
}

} // namespace floor_bench
