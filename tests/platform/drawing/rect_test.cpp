// SPDX-License-Identifier: MIT
// Rectangles of device pixels: where two overlap, whether one holds another,
// and how the places where a frame changed merge into those it redraws.
#include "platform/drawing/print_rect.h"
#include "platform/drawing/rect.h"
#include "platform/drawing/rect_merge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using platform::Rect;
using testing::ElementsAreArray;
using testing::UnorderedElementsAreArray;

// Each overlap is checked in both orders, since it has to be the same either way; holding is
// checked only one way.
TEST(Rect, OverlapAndHoldingCountOnlyPixelsThatBothShare) {
  struct Case {
    const char* name;
    Rect a, b;
    std::optional<Rect> overlap;
    bool a_holds_b;
  };
  // Crossing a corner: x runs from 8 to 10 and y from 6 to 10, so the overlap is 2 × 4. Touching
  // edges share none, since {0, 0, 10, 10} covers pixels 0 to 9 only.
  const Case cases[] = {
      {"one inside the other", {0, 0, 10, 10}, {2, 3, 4, 5}, Rect{2, 3, 4, 5}, true},
      {"the same rectangle", {1, 1, 5, 5}, {1, 1, 5, 5}, Rect{1, 1, 5, 5}, true},
      {"crossing a corner", {0, 0, 10, 10}, {8, 6, 10, 10}, Rect{8, 6, 2, 4}, false},
      {"edges that touch share no pixel", {0, 0, 10, 10}, {10, 0, 10, 10}, std::nullopt, false},
      {"apart", {0, 0, 10, 10}, {20, 20, 5, 5}, std::nullopt, false},
      {"an empty rectangle overlaps nothing", {0, 0, 10, 10}, {2, 2, 0, 4}, std::nullopt, false},
      {"nor does a negative one", {0, 0, 10, 10}, {2, 2, 4, -1}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::overlap(c.a, c.b), c.overlap);
    EXPECT_EQ(platform::overlap(c.b, c.a), c.overlap);
    EXPECT_EQ(platform::holds(c.a, c.b), c.a_holds_b);
  }
}

TEST(Merged, JoinsRectanglesWhereTheirUnionCostsNoMoreThanBoth) {
  const Rect window{0, 0, 100, 80};
  struct Case {
    const char* name;
    std::vector<Rect> rects;
    std::vector<Rect> merged;
  };
  // The moved label's union, 22 × 11 = 242 pixels, is no more than the 200 + 200 of both, so they
  // join; at a corner the union is 19 × 19 = 361, more than 200, so they stay apart; side by side
  // the union is exactly 200.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"cut to the window", {{-10, -5, 20, 10}}, {{0, 0, 10, 5}}},
      {"outside the window or empty: dropped", {{100, 0, 10, 10}, {5, 5, 0, 10}}, {}},
      {"a label that moved a little", {{10, 10, 20, 10}, {12, 11, 20, 10}}, {{10, 10, 22, 11}}},
      {"side by side", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
      {"overlapping at a corner stay apart",
       {{0, 0, 10, 10}, {9, 9, 10, 10}},
       {{0, 0, 10, 10}, {9, 9, 10, 10}}},
      {"far apart stay apart", {{0, 0, 5, 5}, {50, 50, 5, 5}}, {{0, 0, 5, 5}, {50, 50, 5, 5}}},
      {"a join that makes another possible",
       {{0, 0, 10, 10}, {20, 0, 10, 10}, {10, 0, 10, 10}},
       {{0, 0, 30, 10}}},
  };
  // In the last case the first and third join into 20 × 10, and that one then joins the second,
  // ending as 30 × 10.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(platform::merged(c.rects, window), UnorderedElementsAreArray(c.merged));
  }
}

// Thirty-two 4 × 4 dots on a 40-pixel grid are too far apart for any pair to join.
TEST(Merged, VeryManyBecomeTheirBoundingBox) {
  const Rect window{0, 0, 400, 400};
  std::vector<Rect> dots;
  for (int i = 0; i < 32; ++i)
    dots.push_back({(i % 8) * 40, (i / 8) * 40, 4, 4});
  EXPECT_EQ(platform::merged(dots, window).size(), 32u) << "as many as a frame may draw apart";
  // One dot more gives the bounding box of them all: from 0 to 300 + 4 across and from 0 to 390 +
  // 4 down.
  dots.push_back({300, 390, 4, 4});
  EXPECT_THAT(platform::merged(dots, window), ElementsAreArray({Rect{0, 0, 304, 394}}));
}

} // namespace
