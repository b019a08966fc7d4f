// SPDX-License-Identifier: MIT
#include "platform/sdl/drawing/renderer_painter.h"

#include "platform/sdl/drawing/pixels.h"

#include <variant>

namespace platform::sdl {

bool Painter::prepare(const PaintList& list) {
  bool made_texture = false;
  for (const paint::Operation& operation : list)
    if (const auto* picture = std::get_if<paint::Picture>(&operation)) {
      const bool held = pictures_.holds_texture(picture->picture);
      pictures_.stretched(picture->element, picture->picture, picture->rect.w, picture->rect.h);
      made_texture = made_texture || (!held && pictures_.holds_texture(picture->picture));
    }
  return made_texture;
}

void Painter::paint(const PaintList& list, SDL_Texture* backdrop) {
  backdrop_ = backdrop;
  for (const paint::Operation& operation : list)
    std::visit([this](const auto& step) { carry_out(step); }, operation);
  backdrop_ = nullptr;
}

void Painter::carry_out(const paint::Clip& clip) {
  clip_ = clip.rect;
  const SDL_Rect rect = sdl_rect(clip.rect);
  SDL_RenderSetClipRect(renderer_, &rect);
}

void Painter::carry_out(const paint::Unclip&) {
  clip_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Painter::carry_out(const paint::Fill& fill) {
  SDL_SetRenderDrawColor(renderer_, fill.colour.red, fill.colour.green, fill.colour.blue, 255);
  const SDL_Rect rect = sdl_rect(fill.rect);
  SDL_RenderFillRect(renderer_, &rect);
}

void Painter::carry_out(const paint::Picture& picture) {
  const Rect& rect = picture.rect;
  if (SDL_Texture* texture = pictures_.stretched(picture.element, picture.picture, rect.w, rect.h)) {
    copy(texture, rect);
  } else if (SDL_Texture* whole = pictures_.picture_texture(picture.picture)) {
    const SDL_Rect to = sdl_rect(rect);
    SDL_RenderCopy(renderer_, whole, nullptr, &to); // no room for a stretched copy
  }
}

void Painter::carry_out(const paint::Text& text) {
  Rect ink;
  if (SDL_Texture* glyphs = texts_.glyphs(text, ink))
    copy(glyphs, {text.x + ink.x, text.y + ink.y, ink.w, ink.h});
}

void Painter::carry_out(const paint::Backdrop& backdrop) {
  if (backdrop_) copy(backdrop_, backdrop.rect);
}

// Copies a texture at its own size, cut to the clip first, so that the
// renderer is only ever asked for a copy that lies wholly inside its target
// (the Earth lies two pixels left of the window, the marquee slides out of
// it) and never prepares more of a texture than it will draw.
void Painter::copy(SDL_Texture* texture, const Rect& where) {
  Rect clip{0, 0, 0, 0};
  if (clip_)
    clip = *clip_;
  else
    SDL_GetRendererOutputSize(renderer_, &clip.w, &clip.h);
  const std::optional<Rect> inside = overlap(where, clip);
  if (!inside) return;
  const SDL_Rect from{inside->x - where.x, inside->y - where.y, inside->w, inside->h};
  const SDL_Rect to = sdl_rect(*inside);
  SDL_RenderCopy(renderer_, texture, &from, &to);
}

} // namespace platform::sdl
