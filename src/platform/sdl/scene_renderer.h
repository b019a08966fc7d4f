// Draws the window as the scene holds it: the background, the labels and
// images from the back of the stacking order to the front, then the buttons,
// which lie above every label and image. Rasterised text is kept per element
// until its caption, font or box changes.
#pragma once

#include "platform/sdl/fonts.h"
#include "platform/sdl/pictures.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/text.h"
#include "scene/form.h"

#include <SDL.h>
#include <map>
#include <string>
#include <utility>

namespace platform {

class SceneRenderer {
public:
  SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, PictureStore& pictures);

  // Draws a whole frame into the renderer's target, without presenting it.
  void draw(const scene::Form& window);

private:
  struct RenderedText {
    std::string caption;
    scene::FontSpec font;
    TextLayout layout;
    bool rendered = false;
    TexturePtr texture = nullptr; // white glyphs, tinted when drawn; null for an empty text
    int width = 0;
    int height = 0;
  };

  void draw_label(const scene::Label& label);
  void draw_image(const scene::Image& image);
  void draw_button(const scene::CommandButton& button, const scene::Form& window);
  const RenderedText& text_of(const scene::Control& control, const std::string& caption,
                              const TextLayout& layout);
  void draw_text(const RenderedText& text, int x, int y, scene::Color colour);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  PictureStore& pictures_;
  // Keyed by element name and index, which are the same in every window
  // built from the design, so play-again reuses the entries.
  std::map<std::pair<std::string_view, int>, RenderedText> texts_;
};

} // namespace platform
