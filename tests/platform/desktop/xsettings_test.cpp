// SPDX-License-Identifier: MIT
// The XSETTINGS reader against whole properties in both byte orders and
// damaged ones, each of which must yield nothing rather than a guess.
#include "platform/desktop/xsettings.h"
#include "xsettings_bytes.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr const char* factor = "Gdk/WindowScalingFactor";

Bytes with_byte(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

TEST(XSettings, FindsTheIntegerInEitherByteOrderAmongOtherSettings) {
  // Written out by hand, as a manager on a little-endian machine sends it:
  // one integer setting of value 2.
  const Bytes little_endian = {0,   0,   0,   0,   9,   0,   0,   0,   1,   0,   0,   0,   0,   0,   23,  0,
                               'G', 'd', 'k', '/', 'W', 'i', 'n', 'd', 'o', 'w', 'S', 'c', 'a', 'l', 'i', 'n',
                               'g', 'F', 'a', 'c', 't', 'o', 'r', 0,   1,   0,   0,   0,   2,   0,   0,   0};
  // The same from a big-endian machine, with the value 3.
  const Bytes big_endian = {1,   0,   0,   0,   0,   0,   0,   9,   0,   0,   0,   1,   0,   0,   0,   23,
                            'G', 'd', 'k', '/', 'W', 'i', 'n', 'd', 'o', 'w', 'S', 'c', 'a', 'l', 'i', 'n',
                            'g', 'F', 'a', 'c', 't', 'o', 'r', 0,   0,   0,   0,   1,   0,   0,   0,   3};
  const auto many = [](bool big) {
    return test::XSettingsBytes(big)
        .string("Net/ThemeName", "Adwaita")
        .integer("Xft/DPI", 98304)
        .colour("Gtk/Colour")
        .string("Gtk/KeyThemeName", "Emacs") // a name of whole 4-byte units, which takes no padding
        .integer(factor, 2)
        .integer("Gdk/UnscaledDPI", 98304)
        .bytes();
  };
  const struct {
    const char* what;
    Bytes property;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"little-endian, by hand", little_endian, 2},
      {"big-endian, by hand", big_endian, 3},
      {"among strings, colours and integers, little-endian", many(false), 2},
      {"among strings, colours and integers, big-endian", many(true), 2},
      {"a negative value, as it stands", test::XSettingsBytes().integer(factor, -1).bytes(), -1},
      {"a count short of the settings, the rest being ignored",
       test::XSettingsBytes().integer(factor, 2).integer("Xft/DPI", 1).bytes(1), 2},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::xsettings_integer(c.property, factor), c.value) << c.what;
}

TEST(XSettings, AnythingMalformedOrMissingYieldsNothing) {
  const Bytes whole = test::XSettingsBytes().string("Net/ThemeName", "Adwaita").integer(factor, 2).bytes();
  // The second setting begins past the header (12 bytes) and the first
  // setting: type and name length (4), name (13 + 3 padding), serial (4),
  // value length (4), value (7 + 1 padding).
  const std::size_t second = 12 + 4 + 16 + 4 + 4 + 8;
  Bytes huge_name = whole;
  huge_name[second + 2] = huge_name[second + 3] = 0xff;
  Bytes huge_string = whole;
  for (std::size_t i = 12 + 4 + 16 + 4; i < 12 + 4 + 16 + 4 + 4; ++i)
    huge_string[i] = 0xff;
  const struct {
    const char* what;
    Bytes property;
  } cases[] = {
      {"no bytes", {}},
      {"a byte order other than 0 and 1", with_byte(whole, 0, 2)},
      {"the setting absent", test::XSettingsBytes().integer("Xft/DPI", 98304).bytes()},
      {"a longer name that begins with it",
       test::XSettingsBytes().integer("Gdk/WindowScalingFactorX", 2).bytes()},
      {"no settings", test::XSettingsBytes().bytes()},
      {"given as a string", test::XSettingsBytes().string(factor, "2").bytes()},
      {"given as a colour", test::XSettingsBytes().colour(factor).bytes()},
      {"an unknown type", with_byte(whole, second, 3)},
      {"a name longer than the bytes", huge_name},
      {"a string longer than the bytes", huge_string},
      {"more settings announced than given", test::XSettingsBytes().integer(factor, 2).bytes(2)},
      {"the largest count", test::XSettingsBytes().integer(factor, 2).bytes(0xffffffff)},
      {"a name given twice", test::XSettingsBytes().integer(factor, 2).integer(factor, 2).bytes()},
      {"another name given twice",
       test::XSettingsBytes().integer("Xft/DPI", 1).integer(factor, 2).string("Xft/DPI", "").bytes()},
      {"the setting after the announced count",
       test::XSettingsBytes().integer("Xft/DPI", 1).integer(factor, 2).bytes(1)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::xsettings_integer(c.property, factor), std::nullopt) << c.what;

  // However it is cut short, a property yields nothing, never a value read
  // from beyond its end.
  for (bool big_endian : {false, true}) {
    const Bytes property = test::XSettingsBytes(big_endian).colour("Gtk/Colour").integer(factor, 2).bytes();
    for (std::size_t size = 0; size < property.size(); ++size)
      EXPECT_EQ(platform::xsettings_integer(Bytes(property.begin(), property.begin() + size), factor),
                std::nullopt)
          << "cut to " << size << " bytes, big-endian " << big_endian;
    EXPECT_EQ(platform::xsettings_integer(property, factor), 2);
  }
}

} // namespace
