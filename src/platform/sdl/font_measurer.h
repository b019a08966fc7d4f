// SPDX-License-Identifier: MIT
// Measures captions for automatic-size labels with the real fonts.
#pragma once

#include "platform/sdl/fonts.h"
#include "platform/sdl/text.h"
#include "scene/ports.h"

namespace platform {

class FontMeasurer final : public scene::TextMeasurer {
public:
  explicit FontMeasurer(FontLibrary& fonts) : fonts_(fonts) {}

  scene::PixelSize measure_line(const scene::FontSpec& wanted, std::string_view text) override {
    const LoadedFont* font = fonts_.font(wanted);
    if (!font) return {};
    const TextSize size = platform::measure_line(*font, text);
    return {.width = size.width_px, .height = size.height_px};
  }

private:
  FontLibrary& fonts_;
};

} // namespace platform
