#include "platform/sdl/scene_renderer.h"

#include "platform/sdl/button_face.h"
#include "platform/sdl/pixels.h"

#include <ranges>

namespace platform {

namespace {

TextAlign text_align(scene::Alignment alignment) {
  switch (alignment) {
  case scene::Alignment::right:
    return TextAlign::right;
  case scene::Alignment::center:
    return TextAlign::centre;
  case scene::Alignment::left:
    break;
  }
  return TextAlign::left;
}

bool same_layout(const TextLayout& a, const TextLayout& b) {
  return a.box_width_px == b.box_width_px && a.align == b.align && a.wrap == b.wrap;
}

// Keeps drawing inside a rectangle for as long as it lives.
class Clip {
public:
  Clip(SDL_Renderer* renderer, const SDL_Rect& rect) : renderer_(renderer) {
    SDL_RenderSetClipRect(renderer, &rect);
  }
  ~Clip() { SDL_RenderSetClipRect(renderer_, nullptr); }
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

private:
  SDL_Renderer* renderer_;
};

constexpr scene::Color disabled_caption{128, 128, 128};
constexpr scene::Color emboss{255, 255, 255};

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts, PictureStore& pictures)
    : renderer_(renderer), fonts_(fonts), pictures_(pictures) {}

void SceneRenderer::draw(const scene::Form& window) {
  const scene::Color back = window.back_color();
  SDL_SetRenderDrawColor(renderer_, back.red, back.green, back.blue, 255);
  SDL_RenderClear(renderer_);

  const auto back_to_front = window.stacking_order() | std::views::reverse;
  for (const auto& control : back_to_front) {
    if (!control->visible()) continue;
    if (const auto* label = dynamic_cast<const scene::Label*>(control.get())) draw_label(*label);
    if (const auto* image = dynamic_cast<const scene::Image*>(control.get())) draw_image(*image);
  }
  for (const auto& control : back_to_front)
    if (const auto* button = dynamic_cast<const scene::CommandButton*>(control.get());
        button && button->visible())
      draw_button(*button, window);
}

void SceneRenderer::draw_label(const scene::Label& label) {
  const SDL_Rect rect = pixel_rect(label);
  const scene::Look& look = label.look();
  if (look.back_style == scene::BackStyle::opaque) {
    SDL_SetRenderDrawColor(renderer_, look.back_color.red, look.back_color.green, look.back_color.blue, 255);
    SDL_RenderFillRect(renderer_, &rect);
  }
  const TextLayout layout{
      .box_width_px = rect.w, .align = text_align(look.alignment), .wrap = !look.auto_size};
  const Clip clip(renderer_, rect);
  draw_text(text_of(label, label.caption(), layout), rect.x, rect.y, look.fore_color);
}

void SceneRenderer::draw_image(const scene::Image& image) {
  if (SDL_Texture* texture = pictures_.texture(image.picture())) {
    const SDL_Rect rect = pixel_rect(image);
    SDL_RenderCopy(renderer_, texture, nullptr, &rect);
  }
}

void SceneRenderer::draw_button(const scene::CommandButton& button, const scene::Form& window) {
  const SDL_Rect rect = pixel_rect(button);
  const scene::Look& look = button.look();
  const bool pressed = window.pressed_button() == &button;
  const scene::Color face =
      look.style == scene::ButtonStyle::graphical ? look.back_color : standard_button_face;
  draw_button_face(renderer_, rect, face,
                   {.pressed = pressed, .focused = window.focused_button() == &button});

  const RenderedText& caption =
      text_of(button, button.caption(), {.box_width_px = rect.w, .align = TextAlign::centre, .wrap = false});
  const int x = rect.x + (pressed ? 1 : 0);
  const int y = rect.y + (rect.h - caption.height) / 2 + (pressed ? 1 : 0);
  const Clip clip(renderer_, rect);
  if (button.enabled()) {
    draw_text(caption, x, y, look.fore_color);
  } else {
    draw_text(caption, x + 1, y + 1, emboss);
    draw_text(caption, x, y, disabled_caption);
  }
}

const SceneRenderer::RenderedText&
SceneRenderer::text_of(const scene::Control& control, const std::string& caption, const TextLayout& layout) {
  RenderedText& text = texts_[{control.name(), control.index()}];
  const scene::FontSpec& font = control.look().font;
  if (text.rendered && text.caption == caption && text.font == font && same_layout(text.layout, layout))
    return text;

  text = RenderedText{.caption = caption, .font = font, .layout = layout, .rendered = true};
  const LoadedFont* loaded = fonts_.font(font);
  if (!loaded) return text;
  const SurfacePtr surface = render_text(*loaded, caption, {255, 255, 255}, layout);
  if (!surface) return text;
  text.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  SDL_SetTextureBlendMode(text.texture.get(), SDL_BLENDMODE_BLEND);
  text.width = surface->w;
  text.height = surface->h;
  return text;
}

void SceneRenderer::draw_text(const RenderedText& text, int x, int y, scene::Color colour) {
  if (!text.texture) return;
  SDL_SetTextureColorMod(text.texture.get(), colour.red, colour.green, colour.blue);
  const SDL_Rect where{x, y, text.width, text.height};
  SDL_RenderCopy(renderer_, text.texture.get(), nullptr, &where);
}

} // namespace platform
