// SPDX-License-Identifier: MIT
// Reads the Xft.dpi resource from the text of the root window's
// RESOURCE_MANAGER property, as xrdb leaves it: one `name: value` line per
// resource.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The dots per inch given by the last line that defines Xft.dpi, as the X
// resource manager lets a later definition replace an earlier one. Nothing
// when no line defines it, or when that value is not a positive decimal
// number such as 192 or 144.5.
std::optional<double> xft_dpi(std::string_view resources);

} // namespace platform
