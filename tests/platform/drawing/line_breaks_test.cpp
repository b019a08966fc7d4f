// SPDX-License-Identifier: MIT
// Where a caption drawn at a scale breaks: as at the designed size, unless
// those lines would lose ink over the side of the box and breaking at the
// scale takes no more lines. Fonts of fixed advances stand in for real ones.
#include "platform/drawing/line_breaks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::TextAlign;
using platform::TextLayout;
using testing::ElementsAreArray;

// Every character advance_px wide; a line's ink covers all of it but the
// last blank_px on the right, as a glyph's right bearing leaves room.
class FixedAdvanceFont final : public platform::LineMeasure {
public:
  FixedAdvanceFont(int advance_px, int blank_px = 0) : advance_px_(advance_px), blank_px_(blank_px) {}
  int width_px(std::string_view line) const override { return static_cast<int>(line.size()) * advance_px_; }
  platform::InkSpan ink_px(std::string_view line) const override {
    return {0, line.empty() ? 0 : width_px(line) - blank_px_};
  }

private:
  int advance_px_;
  int blank_px_;
};

TEST(LinesInBox, BreakWhereTheDesignedLayoutBreaksUnlessThatLosesInkAtTheScale) {
  // At the designed size five characters of ten pixels fill the box of 50.
  const FixedAdvanceFont designed(10);
  struct Case {
    const char* name;
    const char* text;
    FixedAdvanceFont at_scale;
    TextLayout layout;
    bool with_designed;
    std::vector<std::string> lines;
  };
  const auto wrapped = [](int box_px, TextAlign align = TextAlign::left) {
    return TextLayout{.box_width_px = box_px, .align = align, .wrap = true, .designed_width_px = 50};
  };
  const Case cases[] = {
      {"a caption that does not wrap is one line", "abcdefgh", {8}, {.box_width_px = 50}, true, {"abcdefgh"}},
      {"without a designed font it breaks at the scale",
       "abcdefgh",
       {8},
       wrapped(50),
       false,
       {"abcdef", "gh"}},
      {"the designed lines where their ink fits", "abcdefgh", {8}, wrapped(50), true, {"abcde", "fgh"}},
      {"lines that would lose ink break at the scale", "abcdefgh", {6}, wrapped(25), true, {"abcd", "efgh"}},
      {"unless that takes a line more", "abcde", {6}, wrapped(25), true, {"abcde"}},
      {"a line wider than its box whose ink still fits",
       "abcdefgh",
       {11, 4},
       wrapped(52),
       true,
       {"abcde", "fgh"}},
      {"the same line aligned right loses ink on the left",
       "abcdefgh",
       {11, 4},
       wrapped(52, TextAlign::right),
       true,
       {"abcd", "efgh"}},
      {"and centred too", "abcdefgh", {11, 4}, wrapped(52, TextAlign::centre), true, {"abcd", "efgh"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(platform::lines_in_box(c.text, c.layout, c.at_scale, c.with_designed ? &designed : nullptr),
                ElementsAreArray(c.lines));
  }
}

} // namespace
