// SPDX-License-Identifier: MIT
#include "scene/numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(TextValue, ReadsTheNumberAtTheStart) {
  const struct {
    std::string_view text;
    double value;
  } cases[] = {
      {"60", 60}, {"0", 0},     {"", 0},        {"  59", 59},  {"\t7", 7}, {"-3", -3},
      {"+4", 4},  {"2.5", 2.5}, {".5", 0.5},    {"12abc", 12}, {"abc", 0}, {"-", 0},
      {".", 0},   {"3 4", 3},   {"1.2.3", 1.2}, {"007", 7},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(scene::TextValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, WritesTheShortestText) {
  const struct {
    double value;
    std::string_view text;
  } cases[] = {{59, "59"}, {1, "1"}, {0, "0"}, {-0.0, "0"}, {60, "60"}, {-3, "-3"}, {0.5, "0.5"}};
  for (const auto& c : cases)
    EXPECT_EQ(scene::NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, RoundTripsThroughTextValue) {
  for (int n = 0; n <= 60; ++n)
    EXPECT_EQ(scene::TextValue(scene::NumberText(n)), n);
}

} // namespace
