// SPDX-License-Identifier: MIT
#include "platform/web/canvas_renderer.h"

#include "platform/drawing/paint_list.h"
#include "platform/drawing/pixel_grid.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace platform::web {

void SceneRenderer::set_scale(double scale) {
  // At the same scale the rasters stay valid; at a new scale they were made at the wrong size.
  if (scale == scale_) return;
  scale_ = scale;
  painter_.forget_texts();
}

void SceneRenderer::paint(const scene::Form& window, bool whole) {
  // Passing *this as the CaptionInk makes label ink boxes come from ink_in below.
  const FrameElements elements = frame_elements(window, scale_, *this);
  const Rect bounds{0, 0, to_pixels(window.scale_width(), scale_), to_pixels(window.scale_height(), scale_)};
  std::vector<Rect> regions;
  // On the first frame, or when the whole window is asked for, the tracker only remembers the
  // elements, and the whole bounds are repainted.
  if (whole || !damage_.remembers_a_frame()) {
    damage_.remember(elements);
    regions = {bounds};
  } else {
    regions = damage_.changes(elements, bounds);
  }
  painter_.paint(
      paint_list({.elements = elements, .field = window.back_color(), .scale = scale_}, regions, fonts_));
}

// A caption is drawn clipped to its box: the glyphs' columns, the box's rows.
Rect SceneRenderer::ink_in(const scene::Label& label, const Rect& box) {
  // Returned when there is no font or no ink: an empty rectangle at the box's corner.
  const Rect none{box.x, box.y, 0, 0};
  const std::optional<paint::Text> caption = label_caption(label, box, scale_, fonts_);
  const LoadedFont* font = caption ? fonts_.font(caption->font, caption->scale) : nullptr;
  if (!font) return none;
  std::optional<InkSpan> ink;
  for (const TextBlock::Line& line : caption->block.lines) {
    const InkSpan span = font->ink_px(line.text);
    if (span.left_px == span.right_px) continue;
    // Ink spans are unioned across lines: a line at x 4 with ink [0,10] and a line at x 0 with ink
    // [2,22] give [2,22].
    const InkSpan placed{line.x_px + span.left_px, line.x_px + span.right_px};
    ink = ink ? InkSpan{std::min(ink->left_px, placed.left_px), std::max(ink->right_px, placed.right_px)}
              : placed;
  }
  if (!ink) return none;
  // The ink is clipped to the box; if nothing overlaps, the result is empty.
  return overlap({box.x + ink->left_px, box.y, ink->right_px - ink->left_px, box.h}, box).value_or(none);
}

} // namespace platform::web
