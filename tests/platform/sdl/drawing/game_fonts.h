// SPDX-License-Identifier: MIT
// The game's own font configuration, loaded once for the platform tests.
#pragma once

#include "platform/sdl/drawing/fonts.h"

#include <string>

namespace testing_fonts {

inline const std::string game_font_config = PYONK_SOURCE_DIR "/src/platform/sdl/drawing/pyonk-fonts.conf";

// One library for the whole run: loading fontconfig's view of the machine is
// the slow part, and the library caches what it opens.
inline platform::sdl::FontLibrary& game_fonts() {
  static platform::sdl::FontLibrary fonts(game_font_config);
  return fonts;
}

} // namespace testing_fonts
