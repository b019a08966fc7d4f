// Drawing only what changed must give exactly the frame that drawing
// everything gives. Two renderers follow one game through every screen: one
// redraws only the changes into a frame that it keeps, the other draws each
// frame whole; after every step their pixels must agree, and every pixel that
// changed must lie in a rectangle that the first one reported for presenting.
#include "game/game_test.h"
#include "game/pyonk.h"
#include "game_fonts.h"
#include "platform/sdl/pixels.h"
#include "platform/sdl/scene_renderer.h"

#include <SDL_image.h>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// The frame's size in pixels. pixels() lays the frame out row by row at this width, which is why
// check() can index its saved copy as y * width + x.
constexpr int width = 714, height = 694;

// Draws a window with a software renderer into a 32-bit ARGB surface held in memory, so the test
// can read back exact pixel values without a display.
class Target {
public:
  // The picture store and the scene renderer both take the renderer, so they are built after it,
  // and the scene renderer is built after the pictures it is given.
  Target() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    pictures_.emplace(renderer_, PYONK_DATA_BUILD_DIR);
    scene_.emplace(renderer_, testing_fonts::game_fonts(), *pictures_);
  }
  // Tears down in reverse order of construction, so the scene renderer and the pictures are gone
  // before the renderer and surface they use are destroyed.
  ~Target() {
    scene_.reset();
    pictures_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Target(const Target&) = delete;
  Target& operator=(const Target&) = delete;

  void draw(const scene::Form& window) {
    scene_->draw(window);
    SDL_RenderPresent(renderer_);
  }
  std::vector<SDL_Rect> draw_changes(const scene::Form& window) {
    auto rects = scene_->draw_changes(window);
    SDL_RenderPresent(renderer_);
    return rects;
  }
  // Steps a byte pointer by pitch for each row, because rows may be longer than width × 4 bytes. x
  // and y must lie inside the frame.
  std::uint32_t at(int x, int y) const {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                  y * surface_->pitch)[x];
  }
  std::vector<std::uint32_t> pixels() const {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        all.push_back(at(x, y));
    return all;
  }

private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::optional<platform::PictureStore> pictures_;
  std::optional<platform::SceneRenderer> scene_;
};

// check() assumes that partial already holds the previous frame, so each test draws it whole once
// before its first check.
class PartialDrawing : public ::testing::Test, public test::Game {
protected:
  // Draws the current state both ways and compares them.
  void check(const std::string& step) {
    SCOPED_TRACE(step);
    // Copies the kept frame before the partial redraw. Any pixel that differs from this copy
    // afterwards has changed and must be covered by a reported rectangle.
    const std::vector<std::uint32_t> before = partial.pixels();
    const std::vector<SDL_Rect> rects = partial.draw_changes(world.window());
    whole.draw(world.window());
    int differing = 0, outside = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // Every pixel must match the whole frame. Only a pixel that changed from its previous
        // value goes on to the rectangle check.
        differing += partial.at(x, y) != whole.at(x, y);
        if (partial.at(x, y) == before[static_cast<std::size_t>(y * width + x)]) continue;
        const SDL_Point point{x, y};
        bool reported = false;
        // A changed pixel counts as reported if any one of the rectangles contains it.
        for (const SDL_Rect& rect : rects)
          reported = reported || SDL_PointInRect(&point, &rect);
        outside += !reported;
      }
    EXPECT_EQ(differing, 0) << "pixels unlike the whole frame";
    EXPECT_EQ(outside, 0) << "changed pixels outside the reported rectangles";
  }

  Target partial;
  Target whole;
};

TEST_F(PartialDrawing, EveryScreenMatchesTheWholeFrame) {
  // Draws a full first frame so that partial starts from a complete picture, as check() requires.
  partial.draw(world.window());
  const std::vector<std::pair<std::string, std::function<void()>>> steps{
      {"the pollutants drift", [&] { world.advance_ms(300); }},
      {"they drift again", [&] { world.advance_ms(300); }},
      {"the start button is held down",
       [&] {
         world.move_pointer_to(test::centre_x_pixels(w().st), test::centre_y_pixels(w().st));
         world.runtime.pointer_pressed(test::centre_x_pixels(w().st), test::centre_y_pixels(w().st));
       }},
      {"released: the game starts",
       [&] { world.runtime.pointer_released(test::centre_x_pixels(w().st), test::centre_y_pixels(w().st)); }},
      {"the launcher follows the pointer", [&] { world.move_pointer_to(100, 600); }},
      {"a missile is fired", [&] { fire(); }},
      {"it flies", [&] { world.advance_ms(30); }},
      {"it flies on through the pollutants", [&] { world.advance_ms(1'200); }},
      {"the countdown goes on", [&] { world.advance_ms(1'000); }},
      {"eight hits win the game", [&] { count_as_hit(8); }},
      {"the Earth narrows", [&] { ticks_of(w().endT, 1); }},
      {"it narrows further", [&] { ticks_of(w().endT, 30); }},
      {"it moves to the middle", [&] { ticks_of(w().endT, 45); }},
      {"sparkles and the marquee", [&] { world.advance_ms(1'000); }},
      {"more of them", [&] { world.advance_ms(55); }},
      {"play again", [&] { world.click(w().re); }},
  };
  // The steps run in order on one game, and each acts on the state left by the one before it. The
  // frames are compared after every step.
  for (const auto& [name, step] : steps) {
    step();
    check(name);
  }
}

TEST_F(PartialDrawing, AnUnchangedSceneDrawsNothing) {
  partial.draw(world.window());
  const std::vector<std::uint32_t> before = partial.pixels();
  // Once a frame has been drawn and nothing has changed, draw_changes reports no rectangles and
  // leaves every pixel as it was.
  EXPECT_TRUE(partial.draw_changes(world.window()).empty());
  EXPECT_EQ(partial.pixels(), before);
  // A pollutant moved and moved back before the frame changes nothing either.
  const scene::Twips home = w().CO2.left();
  // The pollutant ends where it began, so the scene matches what was last drawn and no rectangle
  // may be reported.
  w().CO2.set_left(home + 700);
  w().CO2.set_left(home);
  EXPECT_TRUE(partial.draw_changes(world.window()).empty());
}

TEST_F(PartialDrawing, OnePollutantsMoveRedrawsOnlyItsOldAndNewPlaces) {
  partial.draw(world.window());
  // The rectangle is taken before and after the move. The two reported rectangles must be exactly
  // these, in either order.
  const SDL_Rect from = platform::pixel_rect(w().SOx);
  w().SOx.set_left(w().SOx.left() + 1500);
  const SDL_Rect to = platform::pixel_rect(w().SOx);
  const std::vector<SDL_Rect> rects = partial.draw_changes(world.window());
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_TRUE(SDL_RectEquals(&rects[0], &from) || SDL_RectEquals(&rects[1], &from));
  EXPECT_TRUE(SDL_RectEquals(&rects[0], &to) || SDL_RectEquals(&rects[1], &to));
}

} // namespace
