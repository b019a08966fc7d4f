// SPDX-License-Identifier: MIT
// What a frame looks like, decided once for every host: from the elements'
// looks, the regions to draw again and the scale, an ordered list of a few
// operations that a host only carries out. Each region is drawn from the
// front-most opaque label that hides it whole, or from the window's field,
// with the labels and images from the back of the stacking order to the
// front, then the buttons, which lie above every label and image, with their
// faces, focus dots, pressed look and embossed disabled captions.
#pragma once

#include "platform/drawing/frame_elements.h"
#include "platform/drawing/rect.h"
#include "platform/drawing/text_block.h"
#include "scene/color.h"
#include "scene/font.h"
#include "scene/look.h"

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

namespace platform {

namespace paint {

// Drawing from here on touches only this rectangle, until the next clip or
// an unclip.
struct Clip {
  Rect rect;
  friend bool operator==(const Clip&, const Clip&) = default;
};
struct Unclip {
  friend bool operator==(const Unclip&, const Unclip&) = default;
};
struct Fill {
  Rect rect;
  scene::Color colour;
  friend bool operator==(const Fill&, const Fill&) = default;
};
// A picture of the design stretched to a rectangle. The element is the
// host's key for what it keeps of the picture at that size.
struct Picture {
  ElementKey element;
  scene::Picture picture;
  Rect rect;
  friend bool operator==(const Picture&, const Picture&) = default;
};
// A caption's lines with the block's top-left corner at (x, y): the host
// draws each line's glyphs in the font at the scale, and once more the
// overstrike to the right where that is not zero. The element is the host's
// key for what it keeps of the text.
struct Text {
  ElementKey element;
  scene::FontSpec font;
  double scale = 1.0;
  scene::Color colour;
  int x = 0;
  int y = 0;
  TextBlock block;
  int overstrike_px = 0;
  friend bool operator==(const Text&, const Text&) = default;
};
// The backdrop that the host keeps drawn (see Backdrop below), copied to
// its place.
struct Backdrop {
  Rect rect;
  friend bool operator==(const Backdrop&, const Backdrop&) = default;
};

using Operation = std::variant<Clip, Unclip, Fill, Picture, Text, Backdrop>;

} // namespace paint

using PaintList = std::vector<paint::Operation>;

// The still back of a frame that a host may keep drawn once and copy from
// then on: the back-most image (the Earth) over the window's field, with the
// visible labels behind it that overlap it, until none left out overlaps
// what it holds. Labels left out lie wholly apart from it, so drawing them
// with the frame gives the same pixels.
struct BackdropPlan {
  Rect place;
  // Where the image lies among the frame's elements, and which of the
  // elements from it to the back the backdrop holds.
  std::size_t first = 0;
  std::vector<bool> held;

  bool holds(std::size_t element) const { return element >= first && held[element - first]; }
};

// What a backdrop would hold for a frame; none when there is nothing to keep.
std::optional<BackdropPlan> plan_backdrop(const FrameElements& elements);

struct Frame {
  const FrameElements& elements;
  scene::Color field;
  double scale = 1.0;
};

// The operations that draw the regions (in window pixels) of a frame, each
// between a clip to it and, at the end, an unclip. With a backdrop that the
// host holds, the field shows it and the elements it holds are not drawn.
PaintList paint_list(const Frame& frame, const std::vector<Rect>& regions, TextMetrics& metrics,
                     const BackdropPlan* backdrop = nullptr);

// The operations that draw a backdrop into a target of its place's size,
// whose top-left corner is the place's.
PaintList backdrop_paint_list(const Frame& frame, const BackdropPlan& backdrop, TextMetrics& metrics);

// A label's caption as a frame draws it in the label's box, when there is
// anything to draw: where a host rasterises it to find where its glyphs lie.
std::optional<paint::Text> label_caption(const scene::Label& label, const Rect& box, double scale,
                                         TextMetrics& metrics);

} // namespace platform
