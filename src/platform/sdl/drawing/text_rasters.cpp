// SPDX-License-Identifier: MIT
#include "platform/sdl/drawing/text_rasters.h"

#include "platform/sdl/drawing/text.h"

#include <algorithm>

namespace platform::sdl {
namespace {

// A kept raster serves a text only when font, scale, overstrike and block all match. Colour is not
// compared, because each colour gets its own texture in `tinted`.
bool rasterised_as(const TextRaster& raster, const paint::Text& text) {
  return raster.text && raster.text->font == text.font && raster.text->scale == text.scale &&
         raster.text->overstrike_px == text.overstrike_px && raster.text->block == text.block;
}

// Where a text has ink: the box of its pixels that are not wholly transparent.
Rect ink_of(const SDL_Surface& text) {
  // The box starts inverted, with left at the width and right at -1, so the first inked pixel sets
  // all four sides. Rows are scanned top to bottom, so `bottom` can simply take the latest inked
  // row.
  int left = text.w, right = -1, top = text.h, bottom = -1;
  // A pixel counts as ink when any of its alpha bits is set. The 32-bit read of each row relies on
  // the surface's 4-byte pixels.
  const Uint32 alpha = text.format->Amask;
  for (int y = 0; y < text.h; ++y) {
    // Rows are stepped by `pitch`, not by width, because a surface row may hold padding.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(text.pixels) + y * text.pitch);
    for (int x = 0; x < text.w; ++x)
      if (row[x] & alpha) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = y;
      }
  }
  // If right is still -1, no pixel had alpha and the result is the empty rect. For example, ink at
  // x 3..7 and y 2..9 gives {3, 2, 5, 8}.
  return right < 0 ? Rect{0, 0, 0, 0} : Rect{left, top, right - left + 1, bottom - top + 1};
}

} // namespace

TextRasterCache::TextRasterCache(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {}

SDL_Texture* TextRasterCache::glyphs(const paint::Text& text, Rect& ink) {
  TextRaster& kept = raster(text);
  SDL_Texture* texture = tinted(kept, text.colour);
  ink = kept.ink;
  return texture;
}

TextRaster& TextRasterCache::raster(const paint::Text& text) {
  // `operator[]` creates a default raster for an element seen first. Its unset `text` fails
  // `rasterised_as`, so it is reset below.
  TextRaster& kept = texts_[text.element];
  // A change in what is drawn drops every tinted texture and the empty flag, so the next `tinted`
  // call rasterises afresh.
  if (!rasterised_as(kept, text)) kept = TextRaster{.text = text, .empty = false, .tinted = {}, .ink = {}};
  return kept;
}

SDL_Texture* TextRasterCache::tinted(TextRaster& raster, scene::Color colour) {
  for (const auto& [tint, texture] : raster.tinted)
    if (tint == colour) return texture.get();
  // Once a raster is known to be empty, every colour returns null without rasterising again.
  if (raster.empty) return nullptr;
  const paint::Text& text = *raster.text;
  // With no font for this spec and scale there is no surface, and the raster is marked empty.
  const LoadedFont* loaded = fonts_.font(text.font, text.scale);
  const SurfacePtr surface = loaded ? render_block(*loaded, text.block, text.overstrike_px, colour) : nullptr;
  if (surface) raster.ink = ink_of(*surface);
  if (!surface || raster.ink.empty()) {
    raster.empty = true;
    return nullptr;
  }
  // Only the glyphs' box is kept: the lines' room around them is clear, and
  // copying it would cost as much as copying the glyphs.
  const Rect& ink = raster.ink;
  // This surface shares the rendered pixels and copies none. It starts at the ink's top-left
  // corner at 4 bytes a pixel and keeps the full pitch to step rows; for example, ink {3,2,5,8}
  // with pitch 400 starts 812 bytes in. It must become a texture while `surface` still lives.
  const SurfacePtr glyphs(SDL_CreateRGBSurfaceWithFormatFrom(
      static_cast<Uint8*>(surface->pixels) + ink.y * surface->pitch + ink.x * 4, ink.w, ink.h, 32,
      surface->pitch, surface->format->format));
  TexturePtr texture(glyphs ? SDL_CreateTextureFromSurface(renderer_, glyphs.get()) : nullptr);
  // Blending lets the glyphs' alpha lay them over whatever is already drawn beneath.
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  raster.tinted.emplace_back(colour, std::move(texture));
  return raster.tinted.back().second.get();
}

} // namespace platform::sdl
