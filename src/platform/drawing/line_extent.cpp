// SPDX-License-Identifier: MIT
#include "platform/drawing/line_extent.h"

#include <algorithm>

namespace platform {

int LineExtent::place(int ink_left_px, int ink_right_px, int advance_px) {
  const int at = pen_px_;
  // left_px_ starts at 0, so the line begins at the pen's start unless ink reaches left of it.
  left_px_ = std::min(left_px_, at + ink_left_px);
  right_px_ = std::max(right_px_, at + ink_right_px + overstrike_px_);
  // A glyph without ink still moves the edges and the pen but leaves ink_ unchanged.
  if (ink_right_px > ink_left_px) {
    const InkSpan glyph{at + ink_left_px, at + ink_right_px + overstrike_px_};
    ink_ = ink_ ? InkSpan{std::min(ink_->left_px, glyph.left_px), std::max(ink_->right_px, glyph.right_px)}
                : glyph;
  }
  // An advance of 7 with an overstrike of 2 moves the pen 9.
  pen_px_ += advance_px + overstrike_px_;
  return at;
}

int LineExtent::width_px() const {
  return std::max(right_px_, pen_px_) - left_px_;
}

InkSpan LineExtent::ink_px() const {
  if (!ink_) return {};
  // Shifted so the line's left edge is column 0.
  return {ink_->left_px - left_px_, ink_->right_px - left_px_};
}

} // namespace platform
