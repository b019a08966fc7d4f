// SPDX-License-Identifier: MIT
#include "platform/sdl/button_face.h"

#include <vector>

namespace platform {

namespace {

constexpr SDL_Color highlight{255, 255, 255, 255};
constexpr SDL_Color light{227, 227, 227, 255};
constexpr SDL_Color shadow{128, 128, 128, 255};
constexpr SDL_Color dark_shadow{64, 64, 64, 255};
constexpr SDL_Color frame{0, 0, 0, 255};

void set_colour(SDL_Renderer* renderer, SDL_Color colour) {
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
}

// One ring of the bevel, inset from the rectangle's edges.
void bevel_ring(SDL_Renderer* renderer, const SDL_Rect& rect, int inset, SDL_Color top_left,
                SDL_Color bottom_right) {
  const int left = rect.x + inset, top = rect.y + inset;
  const int right = rect.x + rect.w - 1 - inset, bottom = rect.y + rect.h - 1 - inset;
  if (right <= left || bottom <= top) return;
  set_colour(renderer, top_left);
  SDL_RenderDrawLine(renderer, left, top, right - 1, top);
  SDL_RenderDrawLine(renderer, left, top, left, bottom - 1);
  set_colour(renderer, bottom_right);
  SDL_RenderDrawLine(renderer, left, bottom, right, bottom);
  SDL_RenderDrawLine(renderer, right, top, right, bottom);
}

// Every other pixel, as a desktop's focus rectangle.
void dotted_rectangle(SDL_Renderer* renderer, const SDL_Rect& rect) {
  if (rect.w < 2 || rect.h < 2) return;
  std::vector<SDL_Point> dots;
  const int right = rect.x + rect.w - 1, bottom = rect.y + rect.h - 1;
  for (int x = rect.x; x <= right; x += 2)
    dots.push_back({x, rect.y}), dots.push_back({x, bottom});
  for (int y = rect.y + 2; y < bottom; y += 2)
    dots.push_back({rect.x, y}), dots.push_back({right, y});
  set_colour(renderer, frame);
  SDL_RenderDrawPoints(renderer, dots.data(), static_cast<int>(dots.size()));
}

} // namespace

void draw_button_face(SDL_Renderer* renderer, const SDL_Rect& rect, scene::Color face, ButtonState state) {
  SDL_SetRenderDrawColor(renderer, face.red, face.green, face.blue, 255);
  SDL_RenderFillRect(renderer, &rect);
  if (state.pressed) {
    set_colour(renderer, frame);
    SDL_RenderDrawRect(renderer, &rect);
    const SDL_Rect inner{rect.x + 1, rect.y + 1, rect.w - 2, rect.h - 2};
    set_colour(renderer, shadow);
    SDL_RenderDrawRect(renderer, &inner);
  } else {
    bevel_ring(renderer, rect, 0, highlight, dark_shadow);
    bevel_ring(renderer, rect, 1, light, shadow);
  }
  if (state.focused) dotted_rectangle(renderer, {rect.x + 3, rect.y + 3, rect.w - 6, rect.h - 6});
}

} // namespace platform
