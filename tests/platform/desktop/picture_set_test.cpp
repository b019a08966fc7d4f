// SPDX-License-Identifier: MIT
// The set of pictures that a scale draws from, on the desktop and in the
// browser alike: the smallest set drawn at least as large as the scale, and
// the file of a picture in it.
#include "platform/desktop/picture_set.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureSet, EachScaleDrawsFromTheSmallestSetAtLeastAsLargeAsIt) {
  const struct {
    double scale;
    const char* set;
    const char* earth;
  } cases[] = {
      {0.5, "", "earth.gif"},
      {1, "", "earth.gif"},
      {1.25, "@2x", "earth@2x.gif"},
      {1.5, "@2x", "earth@2x.gif"},
      {2, "@2x", "earth@2x.gif"},
      {2.25, "@3x", "earth@3x.gif"},
      {2.5, "@3x", "earth@3x.gif"},
      {3, "@3x", "earth@3x.gif"},
      // A browser's canvas is as wide as whole device pixels make it.
      {893.0 / 714, "@2x", "earth@2x.gif"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale));
    EXPECT_EQ(platform::picture_set_at(c.scale), c.set);
    EXPECT_EQ(platform::picture_file_at("earth.gif", c.scale), c.earth);
  }
}

TEST(PictureSet, TheSetGoesBeforeTheLastExtension) {
  EXPECT_EQ(platform::picture_file_at("shining.earth.gif", 3), "shining.earth@3x.gif");
  EXPECT_EQ(platform::picture_file_at("moon", 2), "moon@2x");
  EXPECT_EQ(platform::picture_file_at("moon", 1), "moon");
}

} // namespace
