// SPDX-License-Identifier: MIT
// How far a laid-out line reaches and where its ink lies, with the font's
// overstrike, a left bearing that reaches behind the pen, blanks and kerning.
#include "platform/drawing/line_extent.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// One step along a line: a glyph, or kerning when has_glyph is false.
struct Step {
  bool has_glyph;
  int ink_left_px;
  int ink_right_px;
  int advance_px; // the kerning's move when there is no glyph
};

Step glyph(int ink_left_px, int ink_right_px, int advance_px) {
  return {true, ink_left_px, ink_right_px, advance_px};
}
Step blank(int advance_px) {
  return {true, 0, 0, advance_px};
}
Step kerning(int px) {
  return {false, 0, 0, px};
}

TEST(LineExtent, ReachesFromTheFurthestInkOrPenOnEitherSide) {
  struct Case {
    const char* name;
    int overstrike_px;
    std::vector<Step> steps;
    std::vector<int> pens;
    int left_px;
    int width_px;
    int ink_left_px;
    int ink_right_px;
  };
  const Case cases[] = {
      {"an empty line", 0, {}, {}, 0, 0, 0, 0},
      {"two glyphs, the pen past the last ink", 0, {glyph(1, 8, 10), glyph(1, 8, 10)}, {0, 10}, 0, 20, 1, 18},
      {"the overstrike widens each advance and each ink",
       1,
       {glyph(1, 8, 10), glyph(1, 8, 10)},
       {0, 11},
       0,
       22,
       1,
       20},
      {"ink behind the pen's start moves the line's left edge", 0, {glyph(-3, 6, 8)}, {0}, -3, 11, 0, 9},
      {"ink past the pen's end widens the line", 0, {glyph(0, 12, 10)}, {0}, 0, 12, 0, 12},
      {"a blank moves the pen but has no ink", 0, {glyph(1, 8, 10), blank(5)}, {0, 10}, 0, 15, 1, 8},
      {"a line of blanks has no ink", 1, {blank(5), blank(5)}, {0, 6}, 0, 12, 0, 0},
      {"kerning moves the next glyph",
       0,
       {glyph(0, 10, 10), kerning(-2), glyph(0, 10, 10)},
       {0, 8},
       0,
       18,
       0,
       18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::LineExtent extent(c.overstrike_px);
    std::vector<int> pens;
    for (const Step& step : c.steps) {
      if (step.has_glyph)
        pens.push_back(extent.place(step.ink_left_px, step.ink_right_px, step.advance_px));
      else
        extent.move_pen(step.advance_px);
    }
    EXPECT_EQ(pens, c.pens);
    EXPECT_EQ(extent.left_px(), c.left_px);
    EXPECT_EQ(extent.width_px(), c.width_px);
    EXPECT_EQ(extent.ink_px().left_px, c.ink_left_px);
    EXPECT_EQ(extent.ink_px().right_px, c.ink_right_px);
  }
}

} // namespace
