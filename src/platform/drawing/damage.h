// SPDX-License-Identifier: MIT
// Which places of the window a frame must draw again: what changed since the
// last frame drawn, and what an opaque label hides.
#pragma once

#include "platform/drawing/frame_elements.h"
#include "platform/drawing/rect.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// Whether an element hides a place whole: a visible opaque label whose box
// holds all of it.
bool covers(const FrameElement& element, const Rect& place);

// The front-most element that hides all of a region, from which drawing the
// region starts: nothing behind it shows there. None when the window's own
// field shows through.
std::optional<std::size_t> front_most_cover(const FrameElements& elements, const Rect& region);

// Remembers what each element looked like when it was last drawn.
class DamageTracker {
public:
  // A whole frame was drawn.
  void remember(const FrameElements& frame);
  bool remembers_a_frame() const { return remembered_; }

  // The places where the frame differs from the one last drawn, merged and
  // cut to the bounds, and remembers the frame as drawn there. An element
  // that moved, appeared, vanished or changed its look brings its old and
  // its new place, each unless an opaque label in front hides it whole
  // (buttons lie above every label and are never hidden).
  std::vector<Rect> changes(const FrameElements& frame, const Rect& bounds);

private:
  // What the frame's element at a place in the stacking order looked like
  // when it was last drawn; an element never drawn looked invisible.
  ElementLook& drawn_look(std::size_t place, const ElementKey& element);

  // In the stacking order of the last whole frame, which later frames of
  // the window keep: each element is found at its own place first.
  std::vector<std::pair<ElementKey, ElementLook>> drawn_;
  bool remembered_ = false;
};

} // namespace platform
