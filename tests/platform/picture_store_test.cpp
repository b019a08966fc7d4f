// SPDX-License-Identifier: MIT
// The picture store: which file serves a picture at each scale, the pixels of
// the textures it makes, and its decoding thread, which works while the
// window's thread asks for textures (the tsan preset runs these tests under
// ThreadSanitizer).
#include "platform/sdl/pictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A software renderer of its own, as the game's frames are drawn.
class Target {
public:
  Target() : surface_(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)) {
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  }
  ~Target() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;
  SDL_Renderer* renderer() const { return renderer_; }

private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_ = nullptr;
};

// A texture's pixels, as ARGB.
std::vector<Uint32> pixels_of(SDL_Texture* texture) {
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  void* pixels = nullptr;
  int pitch = 0;
  std::vector<Uint32> all;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return all;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      all.push_back(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch)[x]);
  SDL_UnlockTexture(texture);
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
  const Target target;
  SDL_Renderer* renderer = target.renderer();
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale));
    testing::internal::CaptureStderr();
    std::array<int, 3> widths{};
    {
      platform::PictureStore store(renderer, PYONK_SOURCE_DIR "/tests/platform/picture_sets", pictures,
                                   c.scale);
      for (std::size_t i = 0; i < pictures.size(); ++i)
        SDL_QueryTexture(store.texture(pictures[i]), nullptr, nullptr, &widths[i], nullptr);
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

// A texture holds the pixels that SDL's own conversion of the paletted
// picture gives, the transparent colour keeping its red, green and blue under
// an alpha of 0 (a smooth stretch mixes them into the edge).
TEST(PictureStore, ATextureHoldsThePicturesOwnColours) {
  const Target target;
  constexpr std::array<scene::Picture, 1> rocket{"rocket.gif"};
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    platform::PictureStore store(target.renderer(), PYONK_SOURCE_DIR "/assets", rocket, scale);
    const std::vector<Uint32> made = pixels_of(store.texture(rocket[0]));

    SDL_Surface* decoded =
        IMG_Load((PYONK_SOURCE_DIR "/assets/" + platform::picture_file_at(rocket[0], scale)).c_str());
    ASSERT_NE(decoded, nullptr);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<Uint32> expected;
    for (int y = 0; y < converted->h; ++y)
      for (int x = 0; x < converted->w; ++x)
        expected.push_back(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(converted->pixels) +
                                                           y * converted->pitch)[x]);
    SDL_FreeSurface(converted);
    SDL_FreeSurface(decoded);

    ASSERT_EQ(made.size(), expected.size());
    EXPECT_TRUE(made == expected);
    const auto transparent = std::count_if(made.begin(), made.end(), [](Uint32 p) { return p >> 24 == 0; });
    EXPECT_GT(transparent, 0) << "the rocket stands on a transparent ground";
    EXPECT_TRUE(std::any_of(made.begin(), made.end(), [](Uint32 p) {
      return p >> 24 == 0 && (p & 0xFFFFFF) != 0;
    })) << "the transparent colour keeps its red, green and blue";
  }
}

// Asked for at once, while the store's thread is likely still decoding it,
// or once that thread is done, a picture comes out the same; a store let go
// before its thread has finished ends cleanly.
TEST(PictureStore, APictureAskedForWhileTheThreadDecodesIsThePictureItDecodes) {
  const Target target;
  constexpr std::array<scene::Picture, 3> pictures{"polluted_earth.gif", "shining_earth.gif", "rocket.gif"};
  std::vector<Uint32> settled;
  {
    platform::PictureStore store(target.renderer(), PYONK_SOURCE_DIR "/assets", pictures, 2);
    store.decode_the_rest();
    SDL_Delay(200);
    settled = pixels_of(store.texture(pictures[1]));
  }
  ASSERT_FALSE(settled.empty());
  for (int round = 0; round < 5; ++round) {
    platform::PictureStore store(target.renderer(), PYONK_SOURCE_DIR "/assets", pictures, 2);
    store.decode_the_rest();
    EXPECT_TRUE(pixels_of(store.texture(pictures[1])) == settled) << "round " << round;
  }
  for (int round = 0; round < 5; ++round)
    platform::PictureStore(target.renderer(), PYONK_SOURCE_DIR "/assets", pictures, 2).decode_the_rest();
}

} // namespace
