// SPDX-License-Identifier: MIT
#include "platform/sdl/draw_target.h"

#include "platform/sdl/pixels.h"

namespace platform {

SDL_Rect DrawTarget::placed(const Rect& in_window) const {
  // Subtracting the origin moves window coordinates into the target's: with origin (100,50), a
  // rect at (120,60) lands at (20,10).
  return {in_window.x - origin.x, in_window.y - origin.y, in_window.w, in_window.h};
}

DrawTarget DrawTarget::within(const SDL_Rect& rect) const {
  const Rect inner{rect.x, rect.y, rect.w, rect.h};
  DrawTarget narrowed = *this;
  // The new clip is the overlap with any clip already set. When they do not meet, the clip has
  // zero size, so nothing is drawn.
  narrowed.clip = clip ? overlap(inner, *clip).value_or(Rect{rect.x, rect.y, 0, 0}) : inner;
  return narrowed;
}

void clip_to(const DrawTarget& target) {
  if (target.clip) {
    const SDL_Rect clip = sdl_rect(*target.clip);
    SDL_RenderSetClipRect(target.renderer, &clip);
  } else {
    SDL_RenderSetClipRect(target.renderer, nullptr);
  }
}

void copy_unscaled(const DrawTarget& target, SDL_Texture* texture, const SDL_Rect& where) {
  Rect clip{0, 0, 0, 0};
  if (target.clip)
    clip = *target.clip;
  else
    SDL_GetRendererOutputSize(target.renderer, &clip.w, &clip.h);
  const std::optional<Rect> inside = overlap({where.x, where.y, where.w, where.h}, clip);
  if (!inside) return;
  // The source is the visible part's offset within the texture: where.x -2, clipped at 0, reads
  // from x 2.
  const SDL_Rect from{inside->x - where.x, inside->y - where.y, inside->w, inside->h};
  const SDL_Rect to = sdl_rect(*inside);
  SDL_RenderCopy(target.renderer, texture, &from, &to);
}

} // namespace platform
