// SPDX-License-Identifier: MIT
#include "platform/sdl/element_painter.h"

#include "platform/layout/pixel_grid.h"
#include "platform/sdl/button_face.h"

namespace platform {
namespace {

// Grey for a disabled caption, drawn over a white copy offset by one line width to give the
// embossed look.
constexpr scene::Color disabled_caption{128, 128, 128};
constexpr scene::Color emboss{255, 255, 255};

} // namespace

// `line_px_` is fixed from the scale at construction, so one painter serves a single scale.
ElementPainter::ElementPainter(TextRasterCache& texts, PictureCache& pictures, double scale)
    : texts_(texts), pictures_(pictures), line_px_(line_width(scale)) {}

// Any control that is neither a label nor an image, buttons included, matches the catch-all and
// draws nothing here.
void ElementPainter::paint_label_or_image(const DrawTarget& target, const FrameElement& element) {
  scene::visit(*element.control,
               scene::Overloaded{
                   [&](const scene::Label& label) { paint_label(target, label, element.box); },
                   [&](const scene::Image& image) { paint_image(target, image, element); },
                   [](const scene::Control&) {},
               });
}

void ElementPainter::paint_label(const DrawTarget& target, const scene::Label& label, const Rect& box) {
  const SDL_Rect rect = target.placed(box);
  const scene::Look& look = label.look();
  // Clipping to the target comes before the fill, so an opaque fill stays inside the target's
  // clip.
  clip_to(target);
  // A label that is not opaque gets no fill and leaves visible what was painted beneath it.
  if (look.back_style == scene::BackStyle::opaque) {
    SDL_SetRenderDrawColor(target.renderer, look.back_color.red, look.back_color.green, look.back_color.blue,
                           255);
    SDL_RenderFillRect(target.renderer, &rect);
  }
  // The caption is clipped to the label's own rect, so lines that overhang the box are cut. The
  // caption is placed at the rect's top-left corner.
  const DrawTarget inside = target.within(rect);
  clip_to(inside);
  paint_text(inside, texts_.label_text(label, box), rect.x, rect.y, look.fore_color);
}

void ElementPainter::paint_image(const DrawTarget& target, const scene::Image& image,
                                 const FrameElement& element) {
  const SDL_Rect rect = target.placed(element.box);
  clip_to(target);
  // A stretched copy kept per element at the placed size is copied pixel for pixel. When there is
  // none, the renderer scales the original picture into the rect on every paint.
  if (SDL_Texture* texture = pictures_.stretched(element.key, image.picture(), rect.w, rect.h)) {
    copy_unscaled(target, texture, rect);
  } else if (SDL_Texture* picture = pictures_.picture_texture(image.picture())) {
    SDL_RenderCopy(target.renderer, picture, nullptr, &rect); // no room for a stretched copy
  }
}

void ElementPainter::paint_button(const DrawTarget& target, const FrameElement& element) {
  // This cast relies on the caller passing only command buttons; `paint_frame` checks the kind
  // first.
  const auto& button = static_cast<const scene::CommandButton&>(*element.control);
  const SDL_Rect rect = target.placed(element.box);
  const scene::Look& look = button.look();
  const bool pressed = element.look.pressed;
  // A graphical button fills its face with its own back colour; every other style uses the
  // standard face.
  const scene::Color face =
      look.style == scene::ButtonStyle::graphical ? look.back_color : standard_button_face;
  clip_to(target);
  draw_button_face(target.renderer, rect, face, {.pressed = pressed, .focused = element.look.focused},
                   line_px_);

  TextRaster& caption = texts_.text(element.key, look.font, button.caption(),
                                    {.box_width_px = rect.w, .align = TextAlign::centre, .wrap = false},
                                    button.enabled() ? look.fore_color : disabled_caption);
  // A pressed button's caption moves down and right by a line's width, and
  // a disabled one is embossed by as much.
  const int shift = pressed ? line_px_ : 0;
  const int x = rect.x + shift;
  // The caption is centred vertically: a rect 30 high and a caption 14 high give an offset of 8.
  // Horizontal centring comes from the layout's centre alignment over `rect.w`.
  const int y = rect.y + (rect.h - caption.height_px) / 2 + shift;
  const DrawTarget inside = target.within(rect);
  clip_to(inside);
  if (button.enabled()) {
    paint_text(inside, caption, x, y, look.fore_color);
  } else {
    // The white copy goes down and right by one line first, and the grey copy is drawn over it, so
    // white shows only along the lower-right edges.
    paint_text(inside, caption, x + line_px_, y + line_px_, emboss);
    paint_text(inside, caption, x, y, disabled_caption);
  }
}

void ElementPainter::paint_text(const DrawTarget& target, TextRaster& text, int x, int y,
                                scene::Color colour) {
  // With no texture, nothing is drawn. The texture holds only the ink, so it is placed at the
  // ink's offset within the caption's block.
  if (SDL_Texture* texture = texts_.tinted(text, colour))
    copy_unscaled(target, texture, {x + text.ink.x, y + text.ink.y, text.ink.w, text.ink.h});
}

} // namespace platform
