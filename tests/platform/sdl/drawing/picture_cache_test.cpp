// SPDX-License-Identifier: MIT
// The picture cache: the pixels of the textures it makes from the store's
// pictures, and how long it keeps them.
#include "platform/desktop/picture_set.h"
#include "platform/sdl/drawing/picture_cache.h"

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

constexpr std::array<scene::Picture, 1> rocket{"rocket.gif"};
const platform::ElementKey image{"tama", 0};

// A picture's texture holds the pixels that SDL's own conversion of the
// paletted picture gives, the transparent colour keeping its red, green and
// blue under an alpha of 0 (a smooth stretch mixes them into the edge).
TEST(PictureCache, APicturesTextureHoldsThePicturesOwnColours) {
  const Target target;
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    platform::sdl::PictureStore store(PYONK_SOURCE_DIR "/assets", rocket, scale);
    platform::sdl::PictureCache cache(target.renderer(), store);
    const std::vector<Uint32> made = pixels_of(cache.picture_texture(rocket[0]));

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

// A picture's own texture, four times its paletted image, goes at the end of
// a frame unless that frame and the one before both stretched the picture
// anew; an image's stretched copy stays while the image keeps its size.
TEST(PictureCache, APicturesTextureStaysOnlyWhileFrameAfterFrameStretchesIt) {
  const Target target;
  platform::sdl::PictureStore store(PYONK_SOURCE_DIR "/assets", rocket, 1);
  platform::sdl::PictureCache cache(target.renderer(), store);
  SDL_Texture* copy = cache.stretched(image, rocket[0], 10, 20);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(cache.holds_texture(rocket[0])) << "made to stretch it";
  cache.finish_frame();
  EXPECT_FALSE(cache.holds_texture(rocket[0])) << "one frame stretched it";

  EXPECT_EQ(cache.stretched(image, rocket[0], 10, 20), copy) << "the same size again";
  EXPECT_FALSE(cache.holds_texture(rocket[0]));
  cache.finish_frame();

  struct Frame {
    int width_px;
    bool held_after;
  };
  // The image narrows frame by frame, then keeps its size.
  for (const Frame& frame : {Frame{9, false}, Frame{8, true}, Frame{7, true}, Frame{7, false}}) {
    SCOPED_TRACE("a frame at width " + std::to_string(frame.width_px));
    SDL_Texture* stretched = cache.stretched(image, rocket[0], frame.width_px, 20);
    ASSERT_NE(stretched, nullptr);
    int width = 0;
    SDL_QueryTexture(stretched, nullptr, nullptr, &width, nullptr);
    EXPECT_EQ(width, frame.width_px);
    cache.finish_frame();
    EXPECT_EQ(cache.holds_texture(rocket[0]), frame.held_after);
  }

  cache.forget(image);
  cache.stretched(image, rocket[0], 7, 20);
  EXPECT_TRUE(cache.holds_texture(rocket[0])) << "a forgotten copy is made again";
  EXPECT_EQ(cache.stretched({"tama", 1}, {}, 7, 20), nullptr) << "no picture";
  EXPECT_EQ(cache.stretched({"tama", 2}, rocket[0], 0, 20), nullptr) << "no room";
}

} // namespace
