// SPDX-License-Identifier: MIT
#include "platform/desktop/xsettings.h"

#include <set>

namespace platform {

namespace {

enum : std::uint8_t { setting_integer = 0, setting_string = 1, setting_colour = 2 };

// A cursor over the property that never moves beyond its end: a read that
// does not fit fails, and the cursor stays failed.
class Reader {
public:
  Reader(std::span<const std::uint8_t> bytes, bool big_endian) : bytes_(bytes), big_endian_(big_endian) {}

  bool skip(std::uint64_t count) {
    if (count > bytes_.size() - at_) return false;
    at_ += static_cast<std::size_t>(count);
    return true;
  }

  std::optional<std::uint32_t> card(int size) {
    if (static_cast<std::size_t>(size) > bytes_.size() - at_) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
      const std::uint8_t byte = bytes_[at_ + (big_endian_ ? i : size - 1 - i)];
      value = value << 8 | byte;
    }
    at_ += static_cast<std::size_t>(size);
    return value;
  }

  std::optional<std::string_view> text(std::uint64_t length) {
    if (length > bytes_.size() - at_) return std::nullopt;
    const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
    at_ += static_cast<std::size_t>(length);
    return text;
  }

private:
  std::span<const std::uint8_t> bytes_;
  bool big_endian_;
  std::size_t at_ = 0;
};

// Names, strings and the header are padded to whole 4-byte units.
std::uint64_t padding(std::uint64_t length) {
  return (4 - length % 4) % 4;
}

} // namespace

std::optional<std::int32_t> xsettings_integer(std::span<const std::uint8_t> property, std::string_view name) {
  if (property.empty()) return std::nullopt;
  // The byte order takes X's values: LSBFirst is 0, MSBFirst 1.
  if (property[0] > 1) return std::nullopt;
  Reader reader(property, property[0] == 1);
  if (!reader.skip(4) || !reader.card(4)) return std::nullopt; // the byte order with its padding, the serial
  const auto count = reader.card(4);
  if (!count) return std::nullopt;

  std::optional<std::int32_t> found;
  std::set<std::string_view> names;
  // Every setting takes at least 12 bytes, so a huge count runs out of bytes
  // after a bounded number of turns.
  for (std::uint32_t i = 0; i < *count; ++i) {
    const auto type = reader.card(1);
    if (!type || !reader.skip(1)) return std::nullopt;
    const auto name_length = reader.card(2);
    if (!name_length) return std::nullopt;
    const auto setting = reader.text(*name_length);
    if (!setting || !reader.skip(padding(*name_length)) || !reader.card(4)) return std::nullopt;
    if (!names.insert(*setting).second) return std::nullopt;
    switch (*type) {
    case setting_integer: {
      const auto value = reader.card(4);
      if (!value) return std::nullopt;
      if (*setting == name) found = static_cast<std::int32_t>(*value);
      break;
    }
    case setting_string: {
      const auto length = reader.card(4);
      if (!length || !reader.skip(*length) || !reader.skip(padding(*length))) return std::nullopt;
      break;
    }
    case setting_colour: // red, green, blue and alpha, 16 bits each
      if (!reader.skip(8)) return std::nullopt;
      break;
    default:
      return std::nullopt;
    }
  }
  return found;
}

} // namespace platform
