// SPDX-License-Identifier: MIT
// Captions rasterised once and kept per element until its caption, font or
// box changes, each as a texture of its glyphs in every colour it is drawn
// in, so that a frame only copies them; and where the glyphs of the labels
// without a background lie, which is where they change pixels.
#pragma once

#include "platform/layout/frame_elements.h"
#include "platform/layout/text_layout.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/sdl_ptr.h"
#include "scene/color.h"
#include "scene/form.h"

#include <SDL.h>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A caption as last rasterised for its element, and what it was laid out for.
struct TextRaster {
  std::string caption;
  scene::FontSpec font;
  TextLayout layout;
  bool rendered = false;
  bool empty = false; // nothing to draw: an empty text, or no font at all
  // The glyphs in each colour they are drawn in, so that drawing copies
  // them as they are rather than tinting them pixel by pixel.
  std::vector<std::pair<scene::Color, TexturePtr>> tinted;
  int height_px = 0; // of all its lines, from the top of the first
  // Where the glyphs lie in it: the textures hold only that much.
  Rect ink{};
};

// Where the glyphs of labels lie, as they were rasterised just now.
class RasterisedInk final : public CaptionInk {
public:
  explicit RasterisedInk(std::size_t most) { inks_.reserve(most); }
  void add(const scene::Label& label, const Rect& ink) { inks_.emplace_back(&label, ink); }
  // The whole box for a label not added.
  Rect ink_in(const scene::Label& label, const Rect& box) const override;

private:
  std::vector<std::pair<const scene::Label*, Rect>> inks_;
};

class TextRasterCache {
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

  // Rasterises the caption of each visible label without a background,
  // whose glyphs alone change pixels, and says where they lie.
  RasterisedInk rasterise_inked_labels(const scene::Form& window);

private:
  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  const double scale_;
  std::map<ElementKey, TextRaster> texts_;
};

} // namespace platform
