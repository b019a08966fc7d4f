// SPDX-License-Identifier: MIT
#include "platform/web/canvas_painter.h"

#include "platform/layout/pixel_grid.h"
#include "platform/web/button_face.h"
#include "platform/web/page_calls.h"
#include "platform/web/text_block.h"

#include <algorithm>
#include <cmath>

namespace platform::web {

namespace {

constexpr scene::Color disabled_caption{128, 128, 128};
constexpr scene::Color emboss{255, 255, 255};

int rgb(scene::Color colour) {
  return (colour.red << 16) | (colour.green << 8) | colour.blue;
}

// Keeps drawing inside a rectangle for as long as it lives.
class Clip {
public:
  explicit Clip(const Rect& rect) { pyonk_draw_clip(rect.x, rect.y, rect.w, rect.h); }
  ~Clip() { pyonk_draw_unclip(); }
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;
};

} // namespace

CanvasPainter::~CanvasPainter() {
  for (const auto& [key, text] : texts_)
    if (text.raster) pyonk_text_delete(text.raster);
}

void CanvasPainter::set_scale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  line_px_ = line_width(scale);
  for (const auto& [key, text] : texts_)
    if (text.raster) pyonk_text_delete(text.raster);
  texts_.clear();
}

void CanvasPainter::paint(const scene::Form& window) {
  const int width = to_pixels(window.scale_width(), scale_);
  const int height = to_pixels(window.scale_height(), scale_);
  pyonk_draw_fill(0, 0, width, height, rgb(window.back_color()));
  const auto& order = window.stacking_order();
  for (std::size_t i = order.size(); i-- > 0;) {
    if (!order[i]->visible()) continue;
    if (const auto* label = scene::as<scene::Label>(*order[i]))
      paint_label(*label);
    else if (const auto* image = scene::as<scene::Image>(*order[i]))
      paint_image(*image);
  }
  for (std::size_t i = order.size(); i-- > 0;)
    if (const auto* button = scene::as<scene::CommandButton>(*order[i]); button && button->visible())
      paint_button(*button, window);
}

void CanvasPainter::paint_label(const scene::Label& label) {
  const Rect rect = pixel_box(label, scale_);
  const scene::Look& look = label.look();
  if (look.back_style == scene::BackStyle::opaque)
    pyonk_draw_fill(rect.x, rect.y, rect.w, rect.h, rgb(look.back_color));
  const KeptText& text = text_of({label.name(), label.index(), false}, label.caption(), look.font,
                                 label_layout(label, rect), look.fore_color);
  if (!text.raster) return;
  const Clip clip(rect);
  pyonk_text_draw(text.raster, rect.x, rect.y);
}

void CanvasPainter::paint_image(const scene::Image& image) {
  if (image.picture().empty()) return;
  const Rect rect = pixel_box(image, scale_);
  const std::string name(image.picture());
  pyonk_draw_picture(name.c_str(), rect.x, rect.y, rect.w, rect.h);
}

void CanvasPainter::paint_button(const scene::CommandButton& button, const scene::Form& window) {
  const Rect rect = pixel_box(button, scale_);
  const scene::Look& look = button.look();
  const bool pressed = window.pressed_button() == &button;
  const scene::Color face =
      look.style == scene::ButtonStyle::graphical ? look.back_color : standard_button_face;
  paint_button_face(rect, face, {.pressed = pressed, .focused = window.focused_button() == &button},
                    line_px_);

  const TextLayout layout{.box_width_px = rect.w, .align = TextAlign::centre};
  const Key key{button.name(), button.index(), false};
  const KeptText& caption = text_of(key, button.caption(), look.font, layout,
                                    button.enabled() ? look.fore_color : disabled_caption);
  // A pressed button's caption moves down and right by a line's width, and a
  // disabled one is embossed by as much.
  const int shift = pressed ? line_px_ : 0;
  const int x = rect.x + shift;
  const int y = rect.y + (rect.h - caption.height_px) / 2 + shift;
  const Clip clip(rect);
  if (!button.enabled()) {
    const KeptText& embossed =
        text_of({button.name(), button.index(), true}, button.caption(), look.font, layout, emboss);
    if (embossed.raster) pyonk_text_draw(embossed.raster, x + line_px_, y + line_px_);
  }
  if (caption.raster) pyonk_text_draw(caption.raster, x, y);
}

const CanvasPainter::KeptText& CanvasPainter::text_of(Key key, const std::string& caption,
                                                      const scene::FontSpec& font, const TextLayout& layout,
                                                      scene::Color colour) {
  KeptText& kept = texts_[key];
  if (kept.made && kept.caption == caption && kept.font == font && kept.layout == layout &&
      kept.colour == colour)
    return kept;
  if (kept.raster) pyonk_text_delete(kept.raster);
  kept = KeptText{.caption = caption, .font = font, .layout = layout, .colour = colour, .made = true};
  const WebFont* loaded = fonts_.font(font, scale_);
  if (!loaded || caption.empty()) return kept;
  // A wrapped caption breaks where it breaks at the designed size, so that a
  // player sees the same lines at every scale.
  const TextBlock block = lay_out_text(*loaded, fonts_.font(font, 1.0), caption, layout);
  kept.height_px = block.height_px;
  if (block.width_px <= 0 || block.height_px <= 0) return kept;
  kept.raster = pyonk_text_new(block.width_px, block.height_px);
  const std::string family(loaded->css_family());
  for (const TextBlock::Line& line : block.lines)
    for (const PlacedGlyph& glyph : line.glyphs.glyphs)
      for (int strike = 0; strike <= (loaded->overstrike_px() > 0 ? 1 : 0); ++strike)
        pyonk_text_glyph(kept.raster, family.c_str(), loaded->em_px(), loaded->slanted(), rgb(colour),
                         static_cast<int>(glyph.code_point),
                         line.x_px + glyph.pen_px + strike * loaded->overstrike_px(),
                         line.top_px + loaded->baseline_px());
  return kept;
}

} // namespace platform::web
