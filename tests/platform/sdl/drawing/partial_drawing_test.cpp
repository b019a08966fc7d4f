// SPDX-License-Identifier: MIT
// Drawing only what changed must give exactly the frame that drawing
// everything gives. Two renderers follow one game through every screen: one
// redraws only the changes into a frame that it keeps, the other draws each
// frame whole; after every step their pixels must agree, and every pixel that
// changed must lie in a rectangle that the first one reported for presenting.
// The same holds at the designed size and on a denser display.
#include "game/game_test.h"
#include "game/pyonk.h"
#include "game_fonts.h"
#include "platform/sdl/drawing/pixels.h"
#include "support/offscreen.h"
#include "support/world.h"

#include <SDL_image.h>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::uint32_t> pixels(const test::Offscreen& screen) {
  std::vector<std::uint32_t> all;
  for (int y = 0; y < screen.height_px(); ++y)
    for (int x = 0; x < screen.width_px(); ++x)
      all.push_back(screen.at(x, y));
  return all;
}

class PartialDrawing : public ::testing::TestWithParam<double>, public test::Game {
protected:
  // Draws the current state both ways and compares them.
  void check(const std::string& step) {
    SCOPED_TRACE(step);
    const std::vector<std::uint32_t> before = pixels(partial);
    partial.prepare(world.window()); // as the game's loop does
    const std::vector<SDL_Rect> rects = partial.draw_changes(world.window());
    whole.draw(world.window());
    const int width = whole.width_px(), height = whole.height_px();
    int differing = 0, outside = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        differing += partial.at(x, y) != whole.at(x, y);
        if (partial.at(x, y) == before[static_cast<std::size_t>(y * width + x)]) continue;
        const SDL_Point point{x, y};
        bool reported = false;
        for (const SDL_Rect& rect : rects)
          reported = reported || SDL_PointInRect(&point, &rect);
        outside += !reported;
      }
    EXPECT_EQ(differing, 0) << "pixels unlike the whole frame";
    EXPECT_EQ(outside, 0) << "changed pixels outside the reported rectangles";
  }

  test::Offscreen partial{testing_fonts::game_fonts(), GetParam()};
  test::Offscreen whole{testing_fonts::game_fonts(), GetParam()};
};

INSTANTIATE_TEST_SUITE_P(AtEachScale, PartialDrawing, ::testing::Values(1.0, 2.0, 0.75),
                         [](const auto& info) {
                           return "x" + std::to_string(static_cast<int>(info.param * 100));
                         });

TEST_P(PartialDrawing, EveryScreenMatchesTheWholeFrame) {
  partial.draw(world.window());
  const std::vector<std::pair<std::string, std::function<void()>>> steps{
      {"the pollutants drift", [&] { world.advance_ms(300); }},
      {"they drift again", [&] { world.advance_ms(300); }},
      {"the start button is held down",
       [&] {
         world.move_pointer_to(test::centre_x_pixels(w().st), test::centre_y_pixels(w().st));
         world.runtime.pointer_pressed_at(scene::pixels_to_twips(test::centre_x_pixels(w().st)),
                                          scene::pixels_to_twips(test::centre_y_pixels(w().st)));
       }},
      {"released: the game starts",
       [&] {
         world.runtime.pointer_released_at(scene::pixels_to_twips(test::centre_x_pixels(w().st)),
                                           scene::pixels_to_twips(test::centre_y_pixels(w().st)));
       }},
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
  for (const auto& [name, step] : steps) {
    step();
    check(name);
  }
}

TEST_P(PartialDrawing, AnUnchangedSceneDrawsNothing) {
  partial.draw(world.window());
  const std::vector<std::uint32_t> before = pixels(partial);
  EXPECT_TRUE(partial.draw_changes(world.window()).empty());
  EXPECT_EQ(pixels(partial), before);
  // A pollutant moved and moved back before the frame changes nothing either.
  const scene::Twips home = w().CO2.left();
  w().CO2.set_left(home + 700);
  w().CO2.set_left(home);
  EXPECT_TRUE(partial.draw_changes(world.window()).empty());
}

// A pollutant's label has no background: when it moves in the open, only
// where its glyphs were and where they are is drawn again, one rectangle
// inside its old box and one of the same size inside its new, smaller than
// the box, whose room around the glyphs is clear. Behind the instructions,
// whose label is opaque and lies in front, its move shows nothing and draws
// nothing.
TEST_P(PartialDrawing, OnePollutantsMoveRedrawsOnlyWhereItsGlyphsWereAndAre) {
  partial.draw(world.window());
  w().SOx.set_top(8'000); // below the instructions, over the blue field
  partial.draw_changes(world.window());
  const SDL_Rect from = platform::sdl::pixel_rect(w().SOx, GetParam());
  w().SOx.set_left(w().SOx.left() + 1500);
  const SDL_Rect to = platform::sdl::pixel_rect(w().SOx, GetParam());
  const std::vector<SDL_Rect> rects = partial.draw_changes(world.window());
  ASSERT_EQ(rects.size(), 2u);
  const auto inside = [](const SDL_Rect& rect, const SDL_Rect& box) {
    SDL_Rect both;
    return SDL_IntersectRect(&rect, &box, &both) && SDL_RectEquals(&both, &rect);
  };
  EXPECT_TRUE((inside(rects[0], from) && inside(rects[1], to)) ||
              (inside(rects[0], to) && inside(rects[1], from)));
  EXPECT_EQ(rects[0].w, rects[1].w);
  EXPECT_EQ(rects[0].h, rects[1].h);
  EXPECT_LT(rects[0].w * rects[0].h, from.w * from.h);

  w().SOx.set_left(w().tai.left() + 150);
  w().SOx.set_top(w().tai.top() + 150);
  partial.draw_changes(world.window());
  const std::vector<std::uint32_t> before = pixels(partial);
  w().SOx.set_left(w().SOx.left() + 300);
  EXPECT_TRUE(partial.draw_changes(world.window()).empty());
  EXPECT_EQ(pixels(partial), before);
}

// The look of one of the game's elements, for a small window of our own.
scene::Look look_of(std::string_view name) {
  for (const scene::ElementRow& row : game::designed_state.elements)
    if (row.name == name) return row.look;
  return {};
}

// From the front: a name in front of an opaque card, the card, a name behind
// it and a button behind it, all within the card's box.
const std::array<scene::ElementRow, 4> card_rows{{
    {.name = "above",
     .left = 600,
     .top = 600,
     .width = 1200,
     .height = 600,
     .caption = "CO2",
     .look = look_of("SOx")},
    {.name = "card", .width = 6000, .height = 4500, .look = look_of("tai")},
    {.name = "below",
     .left = 600,
     .top = 1500,
     .width = 1200,
     .height = 600,
     .caption = "NOx",
     .look = look_of("SOx")},
    {.name = "button",
     .kind = scene::Kind::command_button,
     .left = 600,
     .top = 2700,
     .width = 1500,
     .height = 600,
     .tab_index = 0,
     .caption = "OK",
     .look = look_of("st")},
}};
const scene::WindowDesign card_design{.window = game::window_row, .elements = card_rows};

// An opaque label hides what lies behind it: a move there draws nothing,
// while a label in front of it, and a button, which lies above every label
// whatever its place in the stacking order, are drawn again when they change
// there.
TEST(BehindAnOpaqueLabel, OnlyWhatShowsInFrontOfItIsDrawnAgain) {
  test::World world{test::plain_window(card_design)};
  scene::Form& window = world.window();
  std::vector<std::string_view> front_to_back;
  for (const auto& control : window.stacking_order())
    front_to_back.push_back(control->name());
  ASSERT_EQ(front_to_back, (std::vector<std::string_view>{"above", "card", "below", "button"}));
  test::Offscreen partial{testing_fonts::game_fonts()};
  test::Offscreen whole{testing_fonts::game_fonts()};
  partial.draw(window);

  auto& below = window.element<scene::Label>("below");
  below.set_left(below.left() + 300);
  EXPECT_TRUE(partial.draw_changes(window).empty()) << "a name behind the card";

  auto& above = window.element<scene::Label>("above");
  above.set_left(above.left() + 300);
  EXPECT_FALSE(partial.draw_changes(window).empty()) << "a name in front of the card";
  whole.draw(window);
  EXPECT_TRUE(pixels(partial) == pixels(whole)) << "a name in front of the card";

  window.element<scene::CommandButton>("button").set_enabled(false);
  EXPECT_FALSE(partial.draw_changes(window).empty()) << "a button";
  whole.draw(window);
  EXPECT_TRUE(pixels(partial) == pixels(whole)) << "a button";
}

// From the front: the polluted Earth, and a name behind it that reaches
// under its transparent corner: the background holds both.
const std::array<scene::ElementRow, 2> earth_rows{{
    {.name = "earth",
     .kind = scene::Kind::image,
     .left = 1500,
     .top = 1500,
     .width = 4500,
     .height = 4500,
     .picture = game::picture::polluted_earth},
    {.name = "behind",
     .left = 900,
     .top = 900,
     .width = 1500,
     .height = 900,
     .caption = "CO2",
     .look = look_of("SOx")},
}};
const scene::WindowDesign earth_design{.window = game::window_row, .elements = earth_rows};

// The background keeps the Earth drawn over what lies behind it, and is
// drawn again when any of that changes. Compared with a renderer that draws
// the frame afresh, as one that kept its own background would hide a stale
// one.
TEST(TheBackground, IsDrawnAgainWhenALabelThatItHoldsChanges) {
  test::World world{test::plain_window(earth_design)};
  scene::Form& window = world.window();
  test::Offscreen partial{testing_fonts::game_fonts()};
  partial.draw(window);
  const std::vector<std::uint32_t> before = pixels(partial);

  window.element<scene::Label>("behind").set_caption("NOx");
  EXPECT_FALSE(partial.draw_changes(window).empty());
  test::Offscreen fresh{testing_fonts::game_fonts()};
  fresh.draw(window);
  EXPECT_FALSE(pixels(partial) == before) << "the caption changed";
  EXPECT_TRUE(pixels(partial) == pixels(fresh));
}

} // namespace
