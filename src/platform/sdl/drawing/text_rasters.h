// SPDX-License-Identifier: MIT
// Captions rasterised once and kept per element until what a frame draws of
// it changes, each as a texture of its glyphs in every colour it is drawn
// in, so that a frame only copies them.
#pragma once

#include "platform/drawing/frame_elements.h"
#include "platform/drawing/paint_list.h"
#include "platform/drawing/rect.h"
#include "platform/sdl/drawing/fonts.h"
#include "platform/sdl/sdl_ptr.h"
#include "scene/color.h"

#include <SDL.h>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace platform::sdl {

// A caption as last rasterised for its element.
struct TextRaster {
  // What it was rasterised for; its colour and place play no part.
  std::optional<paint::Text> text;
  bool empty = false; // nothing to draw: no glyph with ink, or no font at all
  // The glyphs in each colour they are drawn in, so that drawing copies
  // them as they are rather than tinting them pixel by pixel.
  std::vector<std::pair<scene::Color, TexturePtr>> tinted;
  // Where the glyphs lie in the block: the textures hold only that much.
  Rect ink{};
};

class TextRasterCache {
public:
  TextRasterCache(SDL_Renderer* renderer, FontLibrary& fonts);
  TextRasterCache(const TextRasterCache&) = delete;
  TextRasterCache& operator=(const TextRasterCache&) = delete;

  // The glyphs of a text in its colour, rasterised unless they are kept so;
  // null when there are none. `ink` says where they lie in the text's block.
  SDL_Texture* glyphs(const paint::Text& text, Rect& ink);

private:
  TextRaster& raster(const paint::Text& text);
  SDL_Texture* tinted(TextRaster& raster, scene::Color colour);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  std::map<ElementKey, TextRaster> texts_;
};

} // namespace platform::sdl
