// SPDX-License-Identifier: MIT
// The picture store: which file serves a picture at each scale, and its
// decoding thread, which works while the window's thread asks for pictures
// (the tsan preset runs these tests under ThreadSanitizer).
#include "platform/sdl/drawing/pictures.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A decoded picture's pixels, as ARGB.
std::vector<Uint32> pixels_of(SDL_Surface* decoded) {
  std::vector<Uint32> all;
  if (!decoded) return all;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return all;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      all.push_back(
          reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch)[x]);
  SDL_FreeSurface(argb);
  return all;
}

// Each scale loads its own set of pictures from the data directory: the
// designed files up to 1×, the @2x files above 1 up to 2, the @3x files
// above. A picture that its set lacks is the designed one, and stderr says
// once that the set is incomplete. The fixture's pictures are 4 pixels wide,
// 8 at @2x and 12 at @3x; the rocket has no @3x file, the moon neither @2x
// nor @3x.
TEST(PictureSets, EachScaleLoadsItsOwnSetAndFallsBackToTheDesignedPicture) {
  constexpr std::array<scene::Picture, 3> pictures{"earth.gif", "rocket.gif", "moon.gif"};
  struct Case {
    double scale;
    std::array<int, 3> widths;
    const char* missing; // the file that stderr names, or nothing
  };
  const Case cases[] = {
      {0.5, {4, 4, 4}, nullptr},        {0.75, {4, 4, 4}, nullptr},    {1, {4, 4, 4}, nullptr},
      {1.25, {8, 8, 4}, "moon@2x.gif"}, {2, {8, 8, 4}, "moon@2x.gif"}, {2.25, {12, 4, 4}, "rocket@3x.gif"},
      {3, {12, 4, 4}, "rocket@3x.gif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale));
    testing::internal::CaptureStderr();
    std::array<int, 3> widths{};
    {
      platform::sdl::PictureStore store(PYONK_SOURCE_DIR "/tests/platform/sdl/drawing/picture_sets", pictures,
                                        c.scale);
      for (std::size_t i = 0; i < pictures.size(); ++i)
        if (const SDL_Surface* decoded = store.decoded(pictures[i])) widths[i] = decoded->w;
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(widths, c.widths);
    if (c.missing) {
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_NE(said.find(c.missing), std::string::npos) << said;
    } else {
      EXPECT_EQ(said, "");
    }
  }
}

// Asked for while the store's thread may be decoding it, or after it, a
// picture comes out as the asking thread decodes it alone; a store let go
// before its thread has finished ends cleanly.
TEST(PictureStore, APictureAskedForWhileTheThreadDecodesIsThePictureItDecodes) {
  constexpr std::array<scene::Picture, 3> pictures{"polluted_earth.gif", "shining_earth.gif", "rocket.gif"};
  std::vector<Uint32> alone;
  {
    platform::sdl::PictureStore store(PYONK_SOURCE_DIR "/assets", pictures, 2);
    alone = pixels_of(store.decoded(pictures[1]));
  }
  ASSERT_FALSE(alone.empty());
  for (int round = 0; round < 5; ++round) {
    platform::sdl::PictureStore store(PYONK_SOURCE_DIR "/assets", pictures, 2);
    store.decode_the_rest();
    // The first picture is likely on the thread now; the last still waits.
    EXPECT_FALSE(pixels_of(store.decoded(pictures[0])).empty()) << "round " << round;
    EXPECT_TRUE(pixels_of(store.decoded(pictures[1])) == alone) << "round " << round;
  }
  for (int round = 0; round < 5; ++round)
    platform::sdl::PictureStore(PYONK_SOURCE_DIR "/assets", pictures, 2).decode_the_rest();
}

} // namespace
