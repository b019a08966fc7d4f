// SPDX-License-Identifier: MIT
#include "platform/drawing/text_layout.h"

#include "platform/drawing/pixel_grid.h"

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
  // Left is also returned for any value that the cases above do not name.
  return TextAlign::left;
}

} // namespace

TextLayout label_layout(const scene::Label& label, const Rect& box) {
  const scene::Look& look = label.look();
  // Lines wrap only for a label that is not auto-sized. The designed width comes from the label's
  // designed box, not from the box passed in.
  return {.box_width_px = box.w,
          .align = text_align(look.alignment),
          .wrap = !look.auto_size,
          .designed_width_px = pixel_box(label).w};
}

int line_x(TextAlign align, int box_width_px, int line_width_px) {
  switch (align) {
  case TextAlign::left:
    return 0;
  case TextAlign::right:
    return box_width_px - line_width_px;
  case TextAlign::centre:
    // Integer halving: a 35-pixel line in a 100-pixel box starts at 32. A 120-pixel line starts at
    // -10 and spills over both sides.
    return (box_width_px - line_width_px) / 2;
  }
  return 0;
}

} // namespace platform
