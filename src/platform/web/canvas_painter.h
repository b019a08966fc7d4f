// SPDX-License-Identifier: MIT
// The canvas painter: carries a paint list out on the page's canvas and
// decides nothing of what a frame looks like. It supports clipping, plain
// fills, pictures stretched to their rectangles and laid-out text; it keeps
// each caption rasterised on the page, per element and colour, until what
// it draws changes. The browser host keeps no backdrop.
#pragma once

#include "platform/drawing/frame_elements.h"
#include "platform/drawing/paint_list.h"
#include "platform/web/web_fonts.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace platform::web {

class Painter {
public:
  explicit Painter(FontLibrary& fonts) : fonts_(fonts) {}
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void paint(const PaintList& list);
  // Lets every kept caption go, as when the scale changes.
  void forget_texts();

private:
  // A caption as last rasterised for its element, in each colour drawn.
  struct KeptText {
    std::optional<paint::Text> text;                   // its colour and place play no part
    std::vector<std::pair<scene::Color, int>> rasters; // 0: nothing to draw
  };

  void carry_out(const paint::Clip& clip);
  void carry_out(const paint::Unclip&);
  void carry_out(const paint::Fill& fill);
  void carry_out(const paint::Picture& picture);
  void carry_out(const paint::Text& text);
  void carry_out(const paint::Backdrop&) {}
  int raster(const paint::Text& text);

  FontLibrary& fonts_;
  bool clipped_ = false;
  std::map<ElementKey, KeptText> texts_;
};

} // namespace platform::web
