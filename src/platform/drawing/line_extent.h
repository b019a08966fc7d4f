// SPDX-License-Identifier: MIT
// How far a line of glyphs reaches, as every host lays a line out: each
// advance, and each glyph's ink, wider by the font's overstrike, so that a
// bold drawn by overstriking measures what it draws. The line runs from its
// leftmost ink or the pen's start, whichever lies further left, to its
// rightmost ink or the pen's end. A glyph without ink (a space) moves the pen
// and leaves the ink where it was.
#pragma once

#include "platform/drawing/line_breaks.h"

#include <optional>

namespace platform {

class LineExtent {
public:
  explicit LineExtent(int overstrike_px) : overstrike_px_(overstrike_px) {}

  // Moves the pen without a glyph, as kerning does.
  void move_pen(int px) { pen_px_ += px; }
  // Takes a glyph at the pen, its ink from ink_left_px to ink_right_px of the
  // pen, and moves the pen past its advance. Returns where the pen stood.
  int place(int ink_left_px, int ink_right_px, int advance_px);

  // Where the line begins, from the pen's start: there or to its left.
  int left_px() const { return left_px_; }
  int width_px() const;
  // The ink's columns from the line's left edge; equal when there is none.
  InkSpan ink_px() const;

private:
  int overstrike_px_;
  int pen_px_ = 0;
  int left_px_ = 0;
  int right_px_ = 0;
  std::optional<InkSpan> ink_; // from the pen's start
};

} // namespace platform
