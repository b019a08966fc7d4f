// SPDX-License-Identifier: MIT
#include "platform/sdl/text_rasters.h"

#include "platform/layout/pixel_grid.h"
#include "platform/sdl/text.h"

#include <algorithm>
#include <string_view>

namespace platform {
namespace {

// A raster is reused only when it was rendered with the same caption, font and layout; colour is
// left out, since each colour keeps its own texture in tinted.
bool rasterised_as(const TextRaster& text, const scene::FontSpec& font, std::string_view caption,
                   const TextLayout& layout) {
  return text.rendered && text.caption == caption && text.font == font && text.layout == layout;
}

// Where a text has ink: the box of its pixels that are not wholly transparent.
Rect ink_of(const SDL_Surface& text) {
  // The bounds start inverted, so the first pixel with alpha sets them all; right still at -1
  // means no pixel had any.
  int left = text.w, right = -1, top = text.h, bottom = -1;
  const Uint32 alpha = text.format->Amask;
  for (int y = 0; y < text.h; ++y) {
    // Rows are stepped by pitch, which may exceed w times 4 bytes; each pixel is read as one
    // 32-bit word.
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
  // Ink at x 3..7 and y 2..4 gives {3, 2, 5, 3}; a wholly transparent surface gives an empty rect.
  return right < 0 ? Rect{0, 0, 0, 0} : Rect{left, top, right - left + 1, bottom - top + 1};
}

} // namespace

TextRasterCache::TextRasterCache(SDL_Renderer* renderer, FontLibrary& fonts, double scale)
    : renderer_(renderer), fonts_(fonts), scale_(scale) {}

TextRaster& TextRasterCache::text(const ElementKey& element, const scene::FontSpec& font,
                                  const std::string& caption, const TextLayout& layout, scene::Color colour) {
  // An element seen for the first time gets a default entry whose rendered is false, so the check
  // below fills it in.
  TextRaster& text = texts_[element];
  // Replacing the entry drops every coloured texture of the old caption.
  if (!rasterised_as(text, font, caption, layout))
    text = TextRaster{.caption = caption,
                      .font = font,
                      .layout = layout,
                      .rendered = true,
                      .empty = false,
                      .tinted = {},
                      .height_px = 0,
                      .ink = {0, 0, 0, 0}};
  // Called even for a kept raster, so height_px and ink are known before the caller reads them.
  tinted(text, colour); // sizes the text and finds its ink
  return text;
}

TextRaster& TextRasterCache::label_text(const scene::Label& label, const Rect& box) {
  return text({label.name(), label.index()}, label.look().font, label.caption(), label_layout(label, box),
              label.look().fore_color);
}

SDL_Texture* TextRasterCache::tinted(TextRaster& text, scene::Color colour) {
  // A colour already drawn costs no rendering; the list grows by one entry per distinct colour.
  for (const auto& [tint, texture] : text.tinted)
    if (tint == colour) return texture.get();
  if (text.empty) return nullptr;
  const LoadedFont* loaded = fonts_.font(text.font, scale_);
  // A wrapped caption breaks where it breaks at the designed size, so that a
  // player sees the same lines at every scale.
  const LoadedFont* designed = text.layout.wrap ? fonts_.font(text.font) : nullptr;
  const SurfacePtr surface =
      loaded ? render_text(*loaded, text.caption, colour, text.layout, designed) : nullptr;
  if (surface) {
    text.height_px = surface->h;
    text.ink = ink_of(*surface);
  }
  // A surface without a single inked pixel, such as a caption of spaces, marks the raster empty,
  // so later colours skip rendering.
  if (!surface || text.ink.empty()) {
    text.empty = true;
    return nullptr;
  }
  // Only the glyphs' box is kept: the lines' room around them is clear, and
  // copying it would cost as much as copying the glyphs.
  const SurfacePtr glyphs(SDL_CreateRGBSurfaceWithFormatFrom(
      static_cast<Uint8*>(surface->pixels) + text.ink.y * surface->pitch + text.ink.x * 4, text.ink.w,
      text.ink.h, 32, surface->pitch, surface->format->format));
  // glyphs borrows the rendered surface's pixels, starting at the ink's corner with the same
  // pitch, so the texture is made before that surface is freed on return.
  TexturePtr texture(glyphs ? SDL_CreateTextureFromSurface(renderer_, glyphs.get()) : nullptr);
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  text.tinted.emplace_back(colour, std::move(texture));
  return text.tinted.back().second.get();
}

RasterisedInk TextRasterCache::rasterise_inked_labels(const scene::Form& window) {
  RasterisedInk inks(window.stacking_order().size());
  for (const auto& control : window.stacking_order()) {
    const auto* label = scene::as<scene::Label>(*control);
    if (!label || !label->visible() || label->look().back_style != scene::BackStyle::transparent) continue;
    const Rect box = pixel_box(*label, scale_);
    // The ink lies relative to the box's corner, so the box's origin is added; cutting it to the
    // box leaves a zero-size rect at the corner when nothing overlaps.
    const Rect& ink = label_text(*label, box).ink;
    inks.add(*label,
             overlap({box.x + ink.x, box.y + ink.y, ink.w, ink.h}, box).value_or(Rect{box.x, box.y, 0, 0}));
  }
  return inks;
}

// A label not added yields its whole box, so all of it counts as changed.
Rect RasterisedInk::ink_in(const scene::Label& label, const Rect& box) const {
  for (const auto& [inked, ink] : inks_)
    if (inked == &label) return ink;
  return box;
}

} // namespace platform
