// SPDX-License-Identifier: MIT
// The title screen drawn by the real renderer into an offscreen surface, and
// read back at the pixels that a player would look at.
#include "game/game_test.h"
#include "game/pyonk.h"
#include "game_fonts.h"
#include "platform/sdl/pixels.h"
#include "support/offscreen.h"
#include "support/world.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

namespace {

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};

constexpr Rgb blue{0, 0, 255}, light_cyan{128, 255, 255}, green{0, 255, 0}, orange{255, 128, 0},
    black{0, 0, 0}, dark_green{0, 128, 0}, cyan{0, 255, 255}, red{255, 0, 0};

class WindowDrawing : public ::testing::Test {
protected:
  game::Pyonk& draw() {
    screen.draw(world.window());
    return world.window_as<game::Pyonk>();
  }

  Rgb at(int x, int y) const {
    const std::uint32_t pixel = screen.at(x, y);
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
  }

  // How many pixels of a rectangle are (close to) a colour.
  int count(const SDL_Rect& rect, Rgb colour, int tolerance = 40) const {
    int found = 0;
    for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.h, test::Offscreen::height); ++y)
      for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.w, test::Offscreen::width); ++x) {
        const Rgb c = at(x, y);
        found += std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) <= tolerance;
      }
    return found;
  }

  // Keeps the frame for people to look at; the build tree is its place.
  void save(const char* name) const {
    IMG_SavePNG(screen.surface(), (std::string(PYONK_ARTEFACT_DIR "/") + name).c_str());
  }

  test::Game game;
  test::World& world = game.world;
  test::Offscreen screen{testing_fonts::game_fonts()};
};

TEST_F(WindowDrawing, ShowsTheDesignedColoursWhereAPlayerLooks) {
  game::Pyonk& w = draw();
  save("title.png");
  const SDL_Rect tai = platform::pixel_rect(w.tai);
  const SDL_Rect st = platform::pixel_rect(w.st);
  const SDL_Rect ed = platform::pixel_rect(w.ed);

  EXPECT_EQ(at(20, 600), blue) << "the field below the Earth";
  EXPECT_EQ(at(tai.x + tai.w - 8, tai.y + tai.h - 6), light_cyan) << "the instruction box";
  EXPECT_GT(count(tai, dark_green, 0), 2000) << "its text";
  EXPECT_EQ(at(st.x + st.w - 7, st.y + 8), green) << "the start button's face";
  EXPECT_EQ(at(ed.x + ed.w - 7, ed.y + 8), orange) << "the quit button's face";
  EXPECT_GT(count(platform::pixel_rect(w.st), black, 0), 50) << "the start caption";
  EXPECT_GT(count(platform::pixel_rect(w.ten), cyan), 20) << "the score";
  EXPECT_GT(count(platform::pixel_rect(w.han[1]), cyan), 50) << "the missiles heading";
}

TEST_F(WindowDrawing, LabelsStackAsDesigned) {
  game::Pyonk& w = draw();
  // CO2 lies wholly inside the instruction box, which is in front of it.
  EXPECT_EQ(count(platform::pixel_rect(w.CO2), red, 60), 0);
  // Moved onto the bare Earth it shows, and over the Earth picture.
  w.CO2.set_left(300);
  w.CO2.set_top(4500);
  draw();
  EXPECT_GT(count(platform::pixel_rect(w.CO2), red, 60), 100);
  // The legend is drawn over the instruction box.
  EXPECT_GT(count(platform::pixel_rect(w.tai2), black, 0), 200);
}

TEST_F(WindowDrawing, WrapsJapaneseTextIntoLinesWithinItsBox) {
  game::Pyonk& w = draw();
  const SDL_Rect tai = platform::pixel_rect(w.tai);
  const SDL_Rect st = platform::pixel_rect(w.st);
  const SDL_Rect ed = platform::pixel_rect(w.ed);
  // Count the bands of rows that hold text beside the buttons (whose black
  // captions blend into dark green on the green face), and check that
  // nothing spills sideways.
  int bands = 0;
  bool in_band = false;
  for (int y = tai.y; y < tai.y + tai.h; ++y) {
    const int ink = count({tai.x, y, st.x - tai.x, 1}, dark_green, 60) +
                    count({st.x + st.w, y, ed.x - (st.x + st.w), 1}, dark_green, 60) +
                    count({ed.x + ed.w, y, tai.x + tai.w - (ed.x + ed.w), 1}, dark_green, 60);
    bands += ink > 0 && !in_band;
    in_band = ink > 0;
  }
  EXPECT_EQ(bands, 5) << "the instructions wrap into five lines at 24 pt bold, the last between the buttons";
  EXPECT_EQ(count({tai.x - 4, tai.y, 4, tai.h}, dark_green, 60), 0);
  EXPECT_EQ(count({tai.x + tai.w, tai.y, 4, tai.h}, dark_green, 60), 0);
}

TEST_F(WindowDrawing, AWonGameEndsWithTheShiningEarthSparklesAndTheMessage) {
  game.start();
  game.count_as_hit(8); // the score's Change wins the game
  game::Pyonk& w = game.w();
  game.ticks_of(w.endT, 1);
  draw();
  save("ending-1-start.png");
  game.ticks_of(w.endT, 24);
  draw();
  save("ending-2-narrowing.png");
  game.ticks_of(w.endT, 49);
  draw();
  save("ending-3-finish.png");
  world.advance_ms(2'000);
  draw();
  save("ending-4-marquee.png");

  // A near square in the middle of the window, the blue field around it.
  const SDL_Rect earth = platform::pixel_rect(w.Erath[0]);
  EXPECT_NEAR(earth.w, earth.h, 14);
  EXPECT_NEAR(earth.x + earth.w / 2, 357, 1);
  EXPECT_NEAR(earth.y + earth.h / 2, 347, 2);
  EXPECT_NE(at(357, 347), blue);
  EXPECT_EQ(at(earth.x - 20, 347), blue);
  EXPECT_EQ(at(earth.x + earth.w + 20, 347), blue);
  // One white sparkle in each group, and the green message on screen. A
  // sparkle is a thin cross whose strokes are partly anti-aliased.
  for (const auto* group : {&w.kira, &w.kira2, &w.kira3, &w.kira4}) {
    int white = 0;
    for (const scene::Label& sparkle : *group)
      if (sparkle.visible()) white += count(platform::pixel_rect(sparkle), {255, 255, 255}, 90);
    EXPECT_GT(white, 20) << (*group)[0].name();
  }
  EXPECT_GT(count(platform::pixel_rect(w.mes), green, 30), 500);
}

TEST_F(WindowDrawing, AWinByRealHitsShowsTheShiningEarthAndNoPollutant) {
  game.win_with_three_missiles();
  game::Pyonk& w = draw();
  save("win-by-hits.png");

  // The pollutants only ever drift over the Earth: none is left there. The
  // magenta "H P" button lies over the Earth's rectangle too.
  const SDL_Rect earth = platform::pixel_rect(w.Erath[0]);
  const SDL_Rect button = platform::pixel_rect(w.Command1);
  SDL_Rect home_page{};
  SDL_IntersectRect(&earth, &button, &home_page);
  EXPECT_GT(count(earth, {20, 60, 140}, 90), 10'000) << "deep blue sea";
  for (const Rgb pollutant : {red, Rgb{255, 255, 0}, Rgb{255, 0, 255}, orange})
    EXPECT_EQ(count(earth, pollutant, 0) - count(home_page, pollutant, 0), 0) << pollutant;
  EXPECT_GT(count(platform::pixel_rect(w.ten), cyan), 20) << "the score shows";
}

} // namespace
