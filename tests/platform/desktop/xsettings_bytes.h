// SPDX-License-Identifier: MIT
// Writes an XSETTINGS manager's _XSETTINGS_SETTINGS property in either byte
// order, for the tests of its reader and of the scale's choice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace test {

class XSettingsBytes {
public:
  explicit XSettingsBytes(bool big_endian = false) : big_endian_(big_endian) {}

  XSettingsBytes& integer(const std::string& name, std::int32_t value) {
    head(0, name);
    card(static_cast<std::uint32_t>(value), 4);
    ++count_;
    return *this;
  }

  XSettingsBytes& string(const std::string& name, const std::string& value) {
    head(1, name);
    card(static_cast<std::uint32_t>(value.size()), 4);
    padded(value);
    ++count_;
    return *this;
  }

  XSettingsBytes& colour(const std::string& name) {
    head(2, name);
    for (const std::uint16_t channel : {0xffff, 0x8000, 0, 0xffff})
      card(channel, 2);
    ++count_;
    return *this;
  }

  // The whole property, announcing `announced` settings if given, else as
  // many as were added.
  std::vector<std::uint8_t> bytes(std::optional<std::uint32_t> announced = std::nullopt) const {
    XSettingsBytes header(big_endian_);
    header.body_ = {static_cast<std::uint8_t>(big_endian_ ? 1 : 0), 0, 0, 0};
    header.card(42, 4); // the serial
    header.card(announced.value_or(count_), 4);
    header.body_.insert(header.body_.end(), body_.begin(), body_.end());
    return header.body_;
  }

private:
  void card(std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
      const int shift = 8 * (big_endian_ ? size - 1 - i : i);
      body_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
  }

  void padded(const std::string& text) {
    body_.insert(body_.end(), text.begin(), text.end());
    body_.resize(body_.size() + (4 - text.size() % 4) % 4, 0);
  }

  void head(std::uint8_t type, const std::string& name) {
    body_.push_back(type);
    body_.push_back(0);
    card(static_cast<std::uint32_t>(name.size()), 2);
    padded(name);
    card(7, 4); // the serial of the setting's last change
  }

  bool big_endian_;
  std::uint32_t count_ = 0;
  std::vector<std::uint8_t> body_;
};

} // namespace test
