// SPDX-License-Identifier: MIT
// A frame as the drawing rules see it: each element that a frame draws
// (labels, images and buttons), in stacking order from the front, with the
// box it lies in and what a frame reads from it.
#pragma once

#include "platform/drawing/rect.h"
#include "scene/form.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// An element by name and index, which are the same in every window built
// from the design: what a host keeps for an element serves play-again too.
using ElementKey = std::pair<std::string_view, int>;

// What a frame reads from an element: two equal looks draw the same pixels.
struct ElementLook {
  bool visible = false;
  // The pixels it changes: its box, or for a label without a background
  // only where its glyphs have ink.
  Rect rect{};
  std::string caption;
  scene::Picture picture = {};
  bool enabled = true;
  bool focused = false;
  bool pressed = false;
  friend bool operator==(const ElementLook&, const ElementLook&) = default;
};

struct FrameElement {
  const scene::Control* control = nullptr;
  ElementKey key;
  Rect box{}; // in device pixels at the scale
  ElementLook look;
  // A visible label with an opaque background: its fill paints every pixel
  // of its box.
  bool opaque = false;
};

using FrameElements = std::vector<FrameElement>;

// Where the glyphs of a label's caption lie when it is drawn in a box, as
// the host draws it: a host may rasterise the caption to find out.
class CaptionInk {
public:
  virtual ~CaptionInk() = default;
  virtual Rect ink_in(const scene::Label& label, const Rect& box) = 0;
};

// The elements from a place in the stacking order (counted from the front)
// to the back.
FrameElements frame_elements(const scene::Form& window, double scale, CaptionInk& ink, std::size_t from = 0);

} // namespace platform
