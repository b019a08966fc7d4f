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

void CanvasPainter::paint(const scene::Form& window, bool whole) {
  const FrameElements frame = frame_elements(window, scale_, *this);
  const Rect bounds{0, 0, to_pixels(window.scale_width(), scale_), to_pixels(window.scale_height(), scale_)};
  std::vector<Rect> regions;
  if (whole || !damage_.remembers_a_frame()) {
    damage_.remember(frame);
    regions = {bounds};
  } else {
    regions = damage_.changes(frame, bounds);
  }
  for (const Rect& region : regions) {
    const Clip clip(region);
    paint_region(frame, region, window);
  }
}

// From the front-most opaque label that hides the region whole, or from the
// window's field, to the front; then the buttons, above every label and image.
void CanvasPainter::paint_region(const FrameElements& frame, const Rect& region, const scene::Form& window) {
  const std::optional<std::size_t> cover = front_most_cover(frame, region);
  if (!cover) pyonk_draw_fill(region.x, region.y, region.w, region.h, rgb(window.back_color()));
  for (std::size_t i = cover ? *cover + 1 : frame.size(); i-- > 0;) {
    const FrameElement& element = frame[i];
    if (!element.control->visible() || !overlaps(element.box, region)) continue;
    if (const auto* label = scene::as<scene::Label>(*element.control))
      paint_label(*label);
    else if (const auto* image = scene::as<scene::Image>(*element.control))
      paint_image(*image);
  }
  for (std::size_t i = frame.size(); i-- > 0;)
    if (const auto* button = scene::as<scene::CommandButton>(*frame[i].control);
        button && button->visible() && overlaps(frame[i].box, region))
      paint_button(*button, window);
}

Rect CanvasPainter::ink_in(const scene::Label& label, const Rect& box) const {
  const scene::Look& look = label.look();
  const KeptText& text = text_of({label.name(), label.index(), false}, label.caption(), look.font,
                                 label_layout(label, box), look.fore_color, false);
  // Drawn clipped to the box: the glyphs' columns, the box's rows.
  const std::optional<Rect> ink =
      overlap({box.x + text.ink_left_px, box.y, text.ink_right_px - text.ink_left_px, box.h}, box);
  return ink ? *ink : Rect{box.x, box.y, 0, 0};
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

CanvasPainter::KeptText& CanvasPainter::text_of(Key key, const std::string& caption,
                                                const scene::FontSpec& font, const TextLayout& layout,
                                                scene::Color colour, bool drawn) const {
  KeptText& kept = texts_[key];
  if (!(kept.laid_out && kept.caption == caption && kept.font == font && kept.layout == layout &&
        kept.colour == colour)) {
    if (kept.raster) pyonk_text_delete(kept.raster);
    // Field by field: newer compilers want every field of a designated
    // initialiser named, and the rest of the text starts empty.
    kept = KeptText{};
    kept.caption = caption;
    kept.font = font;
    kept.layout = layout;
    kept.colour = colour;
    kept.laid_out = true;
    kept.font_at_scale = fonts_.font(font, scale_);
    if (kept.font_at_scale && !caption.empty()) {
      // A wrapped caption breaks where it breaks at the designed size, so
      // that a player sees the same lines at every scale.
      TextBlock block = lay_out_text(*kept.font_at_scale, fonts_.font(font, 1.0), caption, layout);
      kept.width_px = block.width_px;
      kept.height_px = block.height_px;
      kept.lines = std::move(block.lines);
      bool inked = false;
      for (const TextBlock::Line& line : kept.lines) {
        if (line.glyphs.ink_left_px == line.glyphs.ink_right_px) continue;
        const int left = line.x_px + line.glyphs.ink_left_px, right = line.x_px + line.glyphs.ink_right_px;
        kept.ink_left_px = inked ? std::min(kept.ink_left_px, left) : left;
        kept.ink_right_px = inked ? std::max(kept.ink_right_px, right) : right;
        inked = true;
      }
    }
  }
  if (!drawn || kept.raster || kept.ink_left_px == kept.ink_right_px) return kept;
  const WebFont& loaded = *kept.font_at_scale;
  kept.raster = pyonk_text_new(kept.width_px, kept.height_px);
  const std::string family(loaded.css_family());
  for (const TextBlock::Line& line : kept.lines)
    for (const PlacedGlyph& glyph : line.glyphs.glyphs)
      for (int strike = 0; strike <= (loaded.overstrike_px() > 0 ? 1 : 0); ++strike)
        pyonk_text_glyph(kept.raster, family.c_str(), loaded.em_px(), loaded.slanted(), rgb(colour),
                         static_cast<int>(glyph.code_point),
                         line.x_px + glyph.pen_px + strike * loaded.overstrike_px(),
                         line.top_px + loaded.baseline_px());
  return kept;
}

} // namespace platform::web
