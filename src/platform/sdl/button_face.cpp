// SPDX-License-Identifier: MIT
#include "platform/sdl/button_face.h"

#include <vector>

namespace platform {

namespace {

// The outer bevel ring takes highlight and dark_shadow, the inner ring light and shadow; frame is
// black, for the pressed outer frame and the focus dots.
constexpr SDL_Color highlight{255, 255, 255, 255};
constexpr SDL_Color light{227, 227, 227, 255};
constexpr SDL_Color shadow{128, 128, 128, 255};
constexpr SDL_Color dark_shadow{64, 64, 64, 255};
constexpr SDL_Color frame{0, 0, 0, 255};

void set_colour(SDL_Renderer* renderer, SDL_Color colour) {
  SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
}

// One pixel-wide ring of the bevel, inset from the rectangle's edges.
void bevel_ring(SDL_Renderer* renderer, const SDL_Rect& rect, int inset, SDL_Color top_left,
                SDL_Color bottom_right) {
  const int left = rect.x + inset, top = rect.y + inset;
  const int right = rect.x + rect.w - 1 - inset, bottom = rect.y + rect.h - 1 - inset;
  // A ring with no interior is skipped: for a rect 4 wide at inset 2, left is x+2 and right is
  // x+1.
  if (right <= left || bottom <= top) return;
  set_colour(renderer, top_left);
  // The top-left lines stop one pixel short, so the two far corners take the bottom-right colour,
  // drawn after them; stacked rings then give diagonal mitres.
  SDL_RenderDrawLine(renderer, left, top, right - 1, top);
  SDL_RenderDrawLine(renderer, left, top, left, bottom - 1);
  set_colour(renderer, bottom_right);
  SDL_RenderDrawLine(renderer, left, bottom, right, bottom);
  SDL_RenderDrawLine(renderer, right, top, right, bottom);
}

// A ring line_px wide, made of nested one-pixel rings, so that its corners
// are mitred as a desktop's are.
void thick_bevel_ring(SDL_Renderer* renderer, const SDL_Rect& rect, int ring, int line_px, SDL_Color top_left,
                      SDL_Color bottom_right) {
  // Ring 0 covers insets 0 to line_px-1, and ring 1 the next line_px insets; with line_px 2, ring
  // 1 is insets 2 and 3.
  for (int i = 0; i < line_px; ++i)
    bevel_ring(renderer, rect, ring * line_px + i, top_left, bottom_right);
}

// A frame line_px wide just inside a rectangle.
void thick_frame(SDL_Renderer* renderer, const SDL_Rect& rect, int line_px, SDL_Color colour) {
  set_colour(renderer, colour);
  for (int i = 0; i < line_px; ++i) {
    // Each pass is inset one more pixel on every side.
    const SDL_Rect ring{rect.x + i, rect.y + i, rect.w - 2 * i, rect.h - 2 * i};
    SDL_RenderDrawRect(renderer, &ring);
  }
}

// Every other dot, as a desktop's focus rectangle; a dot is line_px square.
void dotted_rectangle(SDL_Renderer* renderer, const SDL_Rect& rect, int line_px) {
  // Too small to hold a dot at both ends, so nothing is drawn.
  if (rect.w < 2 * line_px || rect.h < 2 * line_px) return;
  std::vector<SDL_Rect> dots;
  const int right = rect.x + rect.w - line_px, bottom = rect.y + rect.h - line_px;
  const auto dot = [&](int x, int y) { dots.push_back({x, y, line_px, line_px}); };
  // Top and bottom dots step 2*line_px from the left edge. With line_px 1, x 0 and w 5, right is
  // 4, so dots fall at 0, 2 and 4.
  for (int x = rect.x; x <= right; x += 2 * line_px)
    dot(x, rect.y), dot(x, bottom);
  // The side dots start one step down and stop before the bottom, so the corner dots are not drawn
  // twice.
  for (int y = rect.y + 2 * line_px; y < bottom; y += 2 * line_px)
    dot(rect.x, y), dot(right, y);
  set_colour(renderer, frame);
  SDL_RenderFillRects(renderer, dots.data(), static_cast<int>(dots.size()));
}

} // namespace

void draw_button_face(SDL_Renderer* renderer, const SDL_Rect& rect, scene::Color face, ButtonState state,
                      int line_px) {
  // The face is filled first, and the borders are drawn over it.
  SDL_SetRenderDrawColor(renderer, face.red, face.green, face.blue, 255);
  SDL_RenderFillRect(renderer, &rect);
  // Pressed: a black frame and a shadow frame inside it replace the bevel.
  if (state.pressed) {
    thick_frame(renderer, rect, line_px, frame);
    const SDL_Rect inner{rect.x + line_px, rect.y + line_px, rect.w - 2 * line_px, rect.h - 2 * line_px};
    thick_frame(renderer, inner, line_px, shadow);
  } else {
    thick_bevel_ring(renderer, rect, 0, line_px, highlight, dark_shadow);
    thick_bevel_ring(renderer, rect, 1, line_px, light, shadow);
  }
  // The focus rectangle is inset by 3*line_px: inside the two bevel rings (2*line_px), with a gap
  // of one line_px.
  if (state.focused)
    dotted_rectangle(renderer,
                     {rect.x + 3 * line_px, rect.y + 3 * line_px, rect.w - 6 * line_px, rect.h - 6 * line_px},
                     line_px);
}

} // namespace platform
