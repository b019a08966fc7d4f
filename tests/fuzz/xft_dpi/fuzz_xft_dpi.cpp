// SPDX-License-Identifier: MIT
// Feeds any bytes to the Xft.dpi reader as if they were the root window's
// RESOURCE_MANAGER text, and to the scale's choice behind it. Besides
// crashing or reading outside the bytes, the reader must give only a finite
// positive number, and the choice must stay a quarter between 0.5 and 3.
#include "platform/desktop/scale_choice.h"
#include "platform/desktop/xft_dpi.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto dpi = platform::xft_dpi(text); dpi && !(std::isfinite(*dpi) && *dpi > 0)) std::abort();

  const platform::DesktopScaleSources desktop{.resources = text, .usable = scene::PixelSize{1920, 1080}};
  const double scale = platform::choose_scale(desktop, {714, 694});
  if (!(scale >= 0.5 && scale <= 3) || std::floor(scale * 4) != scale * 4) std::abort();
  return 0;
}
