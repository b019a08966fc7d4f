// SPDX-License-Identifier: MIT
// Reads the settings that an XSETTINGS manager publishes in its
// _XSETTINGS_SETTINGS property: a byte-order byte, a serial, a count, then
// each setting as its type, its name, a serial and its value. The bytes come
// from another program, so every length and count is checked against what is
// really there.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

// The integer setting `name`, or nothing when the property lacks it, holds it
// as a string or a colour, or is malformed anywhere (an unknown byte order or
// type, a setting cut short, a name given twice), as GTK then ignores the
// whole property.
std::optional<std::int32_t> xsettings_integer(std::span<const std::uint8_t> property, std::string_view name);

} // namespace platform
