// SPDX-License-Identifier: MIT
// Measures captions for automatic-size labels with the real fonts, at the
// designed size whatever scale the window is drawn at: the game sizes its
// labels in twips, and the same caption must give the same size everywhere.
#pragma once

#include "platform/sdl/drawing/fonts.h"
#include "platform/sdl/drawing/text.h"
#include "scene/ports.h"

namespace platform::sdl {

class FontMeasurer final : public scene::TextMeasurer {
public:
  explicit FontMeasurer(FontLibrary& fonts) : fonts_(fonts) {}

  scene::PixelSize measure_line(const scene::FontSpec& wanted, std::string_view text) override {
    const LoadedFont* font = fonts_.font(wanted, 1.0);
    if (!font) return {};
    return platform::sdl::measure_line(*font, text);
  }

private:
  FontLibrary& fonts_;
};

} // namespace platform::sdl
