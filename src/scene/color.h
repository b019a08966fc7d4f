// SPDX-License-Identifier: MIT
// Colours as the window's design stores them: &H00BBGGRR&, blue in the high
// byte. The table writes them that way so that each value can be checked by eye.
#pragma once

#include <cstdint>

namespace scene {

struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

constexpr Color from_bgr(std::uint32_t bbggrr) {
  return {static_cast<std::uint8_t>(bbggrr & 0xFF), static_cast<std::uint8_t>((bbggrr >> 8) & 0xFF),
          static_cast<std::uint8_t>((bbggrr >> 16) & 0xFF)};
}

// The desktop's colour for button captions in the standard scheme.
inline constexpr Color system_button_text{0, 0, 0};

} // namespace scene
