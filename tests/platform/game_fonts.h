// SPDX-License-Identifier: MIT
// The game's own font configuration, loaded once for the platform tests.
#pragma once

#include "platform/sdl/fonts.h"

#include <string>

namespace testing_fonts {

inline const std::string game_font_config = PYONK_SOURCE_DIR "/src/platform/sdl/pyonk-fonts.conf";

// One library for the whole run: loading fontconfig's view of the machine is
// the slow part, and the library caches what it opens.
inline platform::FontLibrary& game_fonts() {
  static platform::FontLibrary fonts(game_font_config);
  return fonts;
}

} // namespace testing_fonts
