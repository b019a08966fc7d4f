// SPDX-License-Identifier: MIT
// Positions and sizes are single-precision twips, stored exactly as written
// (2457.5 stays 2457.5) and snapped to pixels only when drawn.
#pragma once

namespace scene {

using Twips = float;

inline constexpr int twips_per_pixel = 15;

constexpr Twips pixels_to_twips(int pixels) {
  return static_cast<Twips>(pixels * twips_per_pixel);
}

// Whole pixels, for sizes that the design gives in whole pixels' worth of twips.
constexpr int twips_to_pixels(Twips twips) {
  return static_cast<int>(twips) / twips_per_pixel;
}

// A size in whole pixels: of a text on one line, of a window, of a screen.
struct PixelSize {
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const PixelSize&, const PixelSize&) = default;
};

} // namespace scene
