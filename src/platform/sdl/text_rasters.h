// SPDX-License-Identifier: MIT
// Captions rasterised once and kept per element until its caption, font or
// box changes, each as a texture of its glyphs in every colour it is drawn
// in, so that a frame only copies them. It also says where a label's glyphs
// lie, from what it has rasterised, without rasterising anything.
#pragma once

#include "platform/layout/frame_elements.h"
#include "platform/layout/text_layout.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_ptr.h"
#include "scene/color.h"

#include <SDL.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct TextRaster {
  std::string caption;
  scene::FontSpec font;
  TextLayout layout;
  bool rendered = false;
  bool empty = false; // nothing to draw: an empty text, or no font at all
  // The glyphs in each colour they are drawn in, so that drawing copies
  // them as they are rather than tinting them pixel by pixel.
  std::vector<std::pair<scene::Color, TexturePtr>> tinted;
  int height_px = 0;
  // Where the glyphs lie in it: the textures hold only that much.
  Rect ink{};
};

class TextRasterCache final : public CaptionInk {
public:
  // Rasterises at a scale: a multiple of a quarter.
  TextRasterCache(SDL_Renderer* renderer, FontLibrary& fonts, double scale);
  TextRasterCache(const TextRasterCache&) = delete;
  TextRasterCache& operator=(const TextRasterCache&) = delete;

  // An element's caption laid out so, rasterised in the colour unless it is
  // kept so.
  TextRaster& text(const ElementKey& element, const scene::FontSpec& font, const std::string& caption,
                   const TextLayout& layout, scene::Color colour);
  // A label's caption in its box (in device pixels), in its colour.
  TextRaster& label_text(const scene::Label& label, const Rect& box);
  // The glyphs in a colour, rasterised in it unless they are kept so; null
  // when there are none.
  SDL_Texture* tinted(TextRaster& text, scene::Color colour);

  // The ink of the label's caption as last rasterised for this box; the
  // whole box for a caption not rasterised so.
  Rect ink_in(const scene::Label& label, const Rect& box) const override;

private:
  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  const double scale_;
  std::map<ElementKey, TextRaster> texts_;
};

} // namespace platform
