// SPDX-License-Identifier: MIT
#include "scene/numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace {

TEST(TextValue, ReadsTheNumberAtTheStart) {
  const struct {
    std::string_view text;
    double value;
  } cases[] = {
      {"60", 60}, {"0", 0},     {"", 0},        {"  59", 59},  {"\t7", 7}, {"-3", -3},
      {"+4", 4},  {"2.5", 2.5}, {".5", 0.5},    {"12abc", 12}, {"abc", 0}, {"-", 0},
      {".", 0},   {"3 4", 3},   {"1.2.3", 1.2}, {"007", 7},    {"1e5", 1}, {"0.1", 0.1},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(scene::TextValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextValue, RoundsLongTextsToTheNearestNumberAndReadsTooLargeOnesAsNothing) {
  // 0.1 + 0.2 written out to more digits than a double holds still reads as
  // the double nearest to it, bit for bit.
  EXPECT_EQ(scene::TextValue("0.3000000000000000444089209850062616169452667236328125"), 0.1 + 0.2);
  EXPECT_EQ(scene::TextValue("9007199254740993"), 9007199254740992.0); // halfway: to even
  EXPECT_EQ(scene::TextValue(std::string(400, '9')), 0.0);
  EXPECT_EQ(scene::TextValue("0." + std::string(400, '0') + "1"), 0.0);
  const double negative_zero = scene::TextValue("-0");
  EXPECT_EQ(negative_zero, 0.0);
  EXPECT_TRUE(std::signbit(negative_zero));
}

TEST(NumberText, WritesTheShortestText) {
  const struct {
    double value;
    std::string_view text;
  } cases[] = {
      {59, "59"},
      {1, "1"},
      {0, "0"},
      {-0.0, "0"},
      {60, "60"},
      {-3, "-3"},
      {0.5, "0.5"},
      {100, "100"},
      {123456, "123456"},
      {1230000, "1230000"},
      // Scientific where it is shorter than the plain digits, plain on a tie.
      {10000, "10000"},
      {0.001, "0.001"},
      {1e5, "1e+05"},
      {1e6, "1e+06"},
      {1e15, "1e+15"},
      {999999999999999, "999999999999999"},
      {3e16, "3e+16"},
      {1e100, "1e+100"},
      {0.0001, "1e-04"},
      {1e-5, "1e-05"},
      {1.5e-7, "1.5e-07"},
      {-2.5e-10, "-2.5e-10"},
      {-1e-300, "-1e-300"},
      // The fewest digits that read back as the same double.
      {0.1, "0.1"},
      {4.35, "4.35"},
      {0.1 + 0.2, "0.30000000000000004"},
      {2.0 / 3, "0.6666666666666666"},
      // A whole number longer than its shortest digits is written exactly.
      {123456789012345678e3, "123456789012345683968"},
      {1e21, "1e+21"},
      {DBL_MAX, "1.7976931348623157e+308"},
      {5e-324, "5e-324"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(scene::NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, RoundTripsThroughTextValue) {
  for (int n = 0; n <= 60; ++n)
    EXPECT_EQ(scene::TextValue(scene::NumberText(n)), n);
  for (double value : {0.5, 2.25, 1234.5678, 0.1 + 0.2})
    EXPECT_EQ(scene::TextValue(scene::NumberText(value)), value);
}

// Every finite double, whatever its magnitude, reads back from its text as
// the same double; and where the text has an exponent, one digit fewer would
// read back as another number.
TEST(NumberText, RoundTripsEveryMagnitudeWithNoDigitToSpare) {
  std::mt19937_64 bits(20240601);
  int checked = 0;
  while (checked < 5000) {
    const std::uint64_t pattern = bits();
    double value;
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value) || value == 0) continue;
    ++checked;
    const std::string text = scene::NumberText(value);
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    const std::size_t exponent = text.find('e');
    if (exponent == std::string::npos) continue;
    const auto digits = std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(exponent),
                                      [](char c) { return c >= '0' && c <= '9'; });
    if (digits < 2) continue;
    char fewer[40];
    std::snprintf(fewer, sizeof fewer, "%.*e", static_cast<int>(digits) - 2, value);
    ASSERT_NE(std::strtod(fewer, nullptr), value) << text << " against " << fewer;
  }
}

} // namespace
