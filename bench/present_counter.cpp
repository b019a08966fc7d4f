// SPDX-License-Identifier: MIT
// Preloaded into the game (LD_PRELOAD) to show how it presents its frames:
// each present of only the changed rectangles of the window's framebuffer,
// and each whole present through the renderer, with the share of the
// window's pixels that the partial ones carried. SDL 2 and sdl2-compat both
// export these calls from libSDL2-2.0.so.0, so the same counter serves both.
// It reports on stderr when the process exits.
#include <SDL.h>
#include <cstdio>
#include <dlfcn.h>

namespace {

struct Counts {
  long partial = 0;
  long refused = 0; // partial presents that SDL refused, which the game follows with a whole one
  long whole = 0;
  double partial_share = 0; // the sum of each partial present's share of the window

  ~Counts() {
    std::fprintf(
        stderr,
        "present_counter: %ld partial presents (mean %.1f %% of the window), %ld refused, %ld whole\n",
        partial, partial == 0 ? 0.0 : 100.0 * partial_share / static_cast<double>(partial), refused, whole);
  }
};

Counts counts;

template <typename Function> Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int numrects) {
  static const auto forward =
      next<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
  const int result = forward(window, rects, numrects);
  if (result != 0) {
    ++counts.refused;
    return result;
  }
  int width = 0;
  int height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  double area = 0;
  for (int i = 0; i < numrects; ++i)
    area += static_cast<double>(rects[i].w) * rects[i].h;
  ++counts.partial;
  if (width > 0 && height > 0) counts.partial_share += area / (static_cast<double>(width) * height);
  return result;
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto forward = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  ++counts.whole;
  forward(renderer);
}
