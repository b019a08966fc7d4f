// SPDX-License-Identifier: MIT
// Feeds any bytes to the XSETTINGS reader as if a settings manager had
// published them, and to the scale's choice behind it. Besides crashing or
// reading outside the bytes, the reader must not find a setting whose name is
// not among them, and the choice must stay a quarter between 0.5 and 3.
#include "platform/desktop/scale_choice.h"
#include "platform/desktop/xsettings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

bool holds(std::span<const std::uint8_t> bytes, std::string_view name) {
  return std::search(bytes.begin(), bytes.end(), name.begin(), name.end()) != bytes.end();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  for (const std::string_view name : {"Gdk/WindowScalingFactor", "Xft/DPI"})
    if (platform::xsettings_integer(bytes, name) && !holds(bytes, name)) std::abort();

  const platform::DesktopScaleSources desktop{.xsettings =
                                                  std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
                                              .usable = scene::PixelSize{1920, 1080}};
  const double scale = platform::choose_scale(desktop, {714, 694});
  if (!(scale >= 0.5 && scale <= 3) || std::floor(scale * 4) != scale * 4) std::abort();
  return 0;
}
