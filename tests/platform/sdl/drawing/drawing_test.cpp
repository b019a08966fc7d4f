// SPDX-License-Identifier: MIT
// The title screen drawn by the real renderer into an offscreen surface, and
// read back at the pixels that a player would look at; at the designed size
// and on a denser display. The picture sets on their own.
#include "game/game_test.h"
#include "game/pyonk.h"
#include "game_fonts.h"
#include "platform/sdl/drawing/picture_cache.h"
#include "platform/sdl/drawing/pixels.h"
#include "support/offscreen.h"
#include "support/world.h"

#include <SDL_image.h>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

Rgb rgb(std::uint32_t pixel) {
  return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
          static_cast<int>(pixel & 0xFF)};
}

class WindowDrawing : public ::testing::Test {
protected:
  game::Pyonk& draw() {
    screen.draw(world.window());
    return world.window_as<game::Pyonk>();
  }

  Rgb at(int x, int y) const { return rgb(screen.at(x, y)); }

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
  const SDL_Rect tai = platform::sdl::pixel_rect(w.tai);
  const SDL_Rect st = platform::sdl::pixel_rect(w.st);
  const SDL_Rect ed = platform::sdl::pixel_rect(w.ed);

  EXPECT_EQ(at(20, 600), blue) << "the field below the Earth";
  EXPECT_EQ(at(tai.x + tai.w - 8, tai.y + tai.h - 6), light_cyan) << "the instruction box";
  EXPECT_GT(count(tai, dark_green, 0), 2000) << "its text";
  EXPECT_EQ(at(st.x + st.w - 7, st.y + 8), green) << "the start button's face";
  EXPECT_EQ(at(ed.x + ed.w - 7, ed.y + 8), orange) << "the quit button's face";
  EXPECT_GT(count(platform::sdl::pixel_rect(w.st), black, 0), 50) << "the start caption";
  EXPECT_GT(count(platform::sdl::pixel_rect(w.ten), cyan), 20) << "the score";
  EXPECT_GT(count(platform::sdl::pixel_rect(w.han[1]), cyan), 50) << "the missiles heading";
}

// At 2× the window is twice as large, and what a player looks at lies at
// twice its place. Each edge is rounded from its twips at the scale: an edge
// that falls on half a pixel at 1× is not simply doubled.
TEST_F(WindowDrawing, AtTwiceTheScaleEverythingLiesAtTwiceItsPlace) {
  game::Pyonk& w = draw();
  test::Offscreen doubled{testing_fonts::game_fonts(), 2};
  doubled.draw(world.window());
  IMG_SavePNG(doubled.surface(), PYONK_ARTEFACT_DIR "/title@2x.png");
  ASSERT_EQ(doubled.width_px(), 1428);
  ASSERT_EQ(doubled.height_px(), 1388);
  const auto at2 = [&](int x, int y) { return rgb(doubled.at(x, y)); };

  const SDL_Rect tai = platform::sdl::pixel_rect(w.tai);
  const SDL_Rect st = platform::sdl::pixel_rect(w.st);
  const SDL_Rect ed = platform::sdl::pixel_rect(w.ed);
  struct Place {
    int x, y;
    Rgb colour;
    const char* what;
  };
  const Place places[] = {
      {20, 600, blue, "the field below the Earth"},
      {tai.x + tai.w - 8, tai.y + tai.h - 6, light_cyan, "the instruction box"},
      {st.x + st.w - 7, st.y + 8, green, "the start button's face"},
      {ed.x + ed.w - 7, ed.y + 8, orange, "the quit button's face"},
  };
  for (const Place& place : places) {
    EXPECT_EQ(at(place.x, place.y), place.colour) << place.what << " at 1×";
    EXPECT_EQ(at2(2 * place.x, 2 * place.y), place.colour) << place.what << " at 2×";
  }

  // The instruction box, 1320 to 9360 twips across and 1230 to 4485 down, is
  // 88 to 624 by 82 to 299 pixels at 1×, twice that at 2×.
  ASSERT_EQ(tai.x, 88);
  ASSERT_EQ(tai.y, 82);
  const int near_bottom = 2 * 299 - 12, near_right = 2 * 624 - 16;
  EXPECT_NE(at2(175, near_bottom), light_cyan);
  EXPECT_EQ(at2(176, near_bottom), light_cyan);
  EXPECT_EQ(at2(1247, near_bottom), light_cyan);
  EXPECT_NE(at2(1248, near_bottom), light_cyan);
  EXPECT_NE(at2(near_right, 163), light_cyan);
  EXPECT_EQ(at2(near_right, 164), light_cyan);
  EXPECT_EQ(at2(near_right, 597), light_cyan);
  EXPECT_NE(at2(near_right, 598), light_cyan);

  // The start button's left edge, 3758 twips, is 250.5 pixels at 1× (251)
  // and 501.1 at 2× (501, not 502). Its bevel is two pixels of highlight and
  // two of light, a line's width each, before the face.
  EXPECT_EQ(st.x, 251);
  const int middle = 2 * st.y + st.h;
  const std::array<Rgb, 6> across{light_cyan,         Rgb{255, 255, 255}, Rgb{255, 255, 255},
                                  Rgb{227, 227, 227}, Rgb{227, 227, 227}, green};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(at2(500 + i, middle), across[static_cast<std::size_t>(i)]) << "x = " << 500 + i;
}

TEST_F(WindowDrawing, LabelsStackAsDesigned) {
  game::Pyonk& w = draw();
  // CO2 lies wholly inside the instruction box, which is in front of it.
  EXPECT_EQ(count(platform::sdl::pixel_rect(w.CO2), red, 60), 0);
  // Moved onto the bare Earth it shows, and over the Earth picture.
  w.CO2.set_left(300);
  w.CO2.set_top(4500);
  draw();
  EXPECT_GT(count(platform::sdl::pixel_rect(w.CO2), red, 60), 100);
  // The legend is drawn over the instruction box.
  EXPECT_GT(count(platform::sdl::pixel_rect(w.tai2), black, 0), 200);
}

TEST_F(WindowDrawing, WrapsJapaneseTextIntoLinesWithinItsBox) {
  game::Pyonk& w = draw();
  const SDL_Rect tai = platform::sdl::pixel_rect(w.tai);
  const SDL_Rect st = platform::sdl::pixel_rect(w.st);
  const SDL_Rect ed = platform::sdl::pixel_rect(w.ed);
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

// The width of each of a label's first four lines at a scale, in designed
// pixels: from the first column that holds its ink to just after the last.
// Dark ink (the instructions' green, the legend's black) over light cyan
// leaves the blue channel at 255 times the background's share, so a pixel
// holds ink where blue falls below half.
std::vector<double> line_widths(const scene::Form& window, const scene::Label& label, double scale) {
  test::Offscreen screen{testing_fonts::game_fonts(), scale};
  screen.draw(window);
  const SDL_Rect tai = platform::sdl::pixel_rect(label, scale);
  const int line_px = testing_fonts::game_fonts().font(label.look().font, scale)->line_height_px;
  std::vector<double> widths;
  for (int line = 0; line < 4; ++line) {
    int left = tai.x + tai.w, right = tai.x;
    for (int y = tai.y + line * line_px; y < tai.y + (line + 1) * line_px; ++y)
      for (int x = tai.x; x < tai.x + tai.w; ++x)
        if ((screen.at(x, y) & 0xFF) < 128) {
          left = std::min(left, x);
          right = std::max(right, x + 1);
        }
    widths.push_back((right - left) / scale);
  }
  return widths;
}

// A character that moves to or from a line changes its width by a whole
// character: some 30 designed pixels in the instructions, 16 in the legend
// of names. The rounding of the glyphs and of the bold's overstrike at a
// scale changes it by up to a third of that.
TEST_F(WindowDrawing, TheInstructionsAndTheLegendBreakIntoTheSameLinesAtEveryScale) {
  game::Pyonk& w = draw();
  for (const auto& [label, character_px] : {std::pair{&w.tai, 30.0}, std::pair{&w.tai2, 16.0}}) {
    const std::vector<double> designed = line_widths(world.window(), *label, 1);
    for (const double scale : {0.75, 1.5, 2.0, 3.0}) {
      const std::vector<double> widths = line_widths(world.window(), *label, scale);
      for (std::size_t i = 0; i < designed.size(); ++i)
        EXPECT_NEAR(widths[i], designed[i], character_px / 2)
            << label->name() << " line " << i + 1 << " at " << scale << "×";
    }
  }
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
  const SDL_Rect earth = platform::sdl::pixel_rect(w.Erath[0]);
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
      if (sparkle.visible()) white += count(platform::sdl::pixel_rect(sparkle), {255, 255, 255}, 90);
    EXPECT_GT(white, 20) << (*group)[0].name();
  }
  EXPECT_GT(count(platform::sdl::pixel_rect(w.mes), green, 30), 500);
}

TEST_F(WindowDrawing, AWinByRealHitsShowsTheShiningEarthAndNoPollutant) {
  game.win_with_three_missiles();
  game::Pyonk& w = draw();
  save("win-by-hits.png");

  // The pollutants only ever drift over the Earth: none is left there. The
  // magenta "H P" button lies over the Earth's rectangle too.
  const SDL_Rect earth = platform::sdl::pixel_rect(w.Erath[0]);
  const SDL_Rect button = platform::sdl::pixel_rect(w.Command1);
  SDL_Rect home_page{};
  SDL_IntersectRect(&earth, &button, &home_page);
  EXPECT_GT(count(earth, {20, 60, 140}, 90), 10'000) << "deep blue sea";
  for (const Rgb pollutant : {red, Rgb{255, 255, 0}, Rgb{255, 0, 255}, orange})
    EXPECT_EQ(count(earth, pollutant, 0) - count(home_page, pollutant, 0), 0) << pollutant;
  EXPECT_GT(count(platform::sdl::pixel_rect(w.ten), cyan), 20) << "the score shows";
}

// A picture's texture, four times its paletted image, serves only to stretch
// the picture: it goes at the end of a frame unless that frame and the one
// before both stretched it, as they do while the Earth narrows frame by frame.
// The shining Earth has none until the win, and none once the Earth only
// moves. A renderer that followed the ending frame by frame, its textures
// made and let go on the way, ends with the frame a fresh one draws.
TEST_F(WindowDrawing, APictureIsATextureOnlyWhileFramesStretchIt) {
  const platform::sdl::PictureCache& pictures = screen.pictures();
  draw();
  EXPECT_FALSE(pictures.holds_texture(game::picture::polluted_earth))
      << "kept after the frame that stretched it";
  EXPECT_FALSE(pictures.holds_texture(game::picture::shining_earth)) << "made before it is drawn";

  game.start();
  game.count_as_hit(8); // the score's Change wins the game
  game::Pyonk& w = game.w();
  int narrowed = 0, moved = 0;
  bool narrowing = false;
  for (int tick = 0; w.endT.enabled() && tick < 200; ++tick) {
    const int width = w.Erath[0].width();
    game.ticks_of(w.endT, 1);
    screen.draw_changes(world.window());
    if (w.Erath[0].width() != width) {
      ++narrowed;
      if (narrowing) {
        EXPECT_TRUE(pictures.holds_texture(game::picture::shining_earth)) << "while it narrows";
      }
      narrowing = true;
    } else {
      ++moved;
      narrowing = false;
      EXPECT_FALSE(pictures.holds_texture(game::picture::shining_earth)) << "once the Earth only moves";
    }
  }
  ASSERT_FALSE(w.endT.enabled());
  ASSERT_GT(narrowed, 1);
  ASSERT_GT(moved, 1);

  test::Offscreen fresh{testing_fonts::game_fonts()};
  fresh.draw(world.window());
  int differing = 0;
  for (int y = 0; y < test::Offscreen::height; ++y)
    for (int x = 0; x < test::Offscreen::width; ++x)
      differing += screen.at(x, y) != fresh.at(x, y);
  EXPECT_EQ(differing, 0);
}

// Making a picture's texture is the dearest step of a frame: the renderer
// says which frames need one, so that the loop can give that step a turn of
// its own. The first frame does, and the win's, and the first frame of the
// Earth narrowing; the frames of play and those of the Earth narrowing on,
// its texture kept, do not.
TEST_F(WindowDrawing, SaysWhichFramesMustMakeAPicture) {
  EXPECT_TRUE(screen.prepare(world.window())) << "the first frame";
  draw();
  world.advance_ms(300);
  EXPECT_FALSE(screen.prepare(world.window())) << "the pollutants drift";
  screen.draw_changes(world.window());

  game.start();
  for (int frame = 0; frame < 2; ++frame) {
    screen.prepare(world.window());
    screen.draw_changes(world.window());
    world.advance_ms(300);
  }
  game.count_as_hit(8); // the score's Change wins the game
  EXPECT_TRUE(screen.prepare(world.window())) << "the win shows the shining Earth";
  screen.draw_changes(world.window());
  game::Pyonk& w = game.w();
  game.ticks_of(w.endT, 1);
  EXPECT_TRUE(screen.prepare(world.window())) << "the Earth narrows";
  screen.draw_changes(world.window());
  game.ticks_of(w.endT, 1);
  EXPECT_FALSE(screen.prepare(world.window())) << "it narrows on";
}

// A wrapped caption that takes more lines than its label's box holds is
// cut at the box's bottom edge: the lines below it are not drawn over what
// lies there. Here dark green 24 pt bold on light cyan, as the instructions
// are drawn, in a box of three characters by one line.
const std::array<scene::ElementRow, 1> short_box_rows{{
    {.name = "short",
     .left = 1500,
     .top = 1500,
     .width = 1500,
     .height = 450,
     .caption = "地球を輝かせましょう",
     .look = {.fore_color = {0, 128, 0},
              .back_color = {128, 255, 255},
              .back_style = scene::BackStyle::opaque,
              .font = {game::ms_pgothic, 96, true}}},
}};

const scene::WindowDesign short_box_design{.window = game::window_row, .elements = short_box_rows};

TEST(ALabelsCaption, IsCutAtTheEdgeOfItsBox) {
  test::World world{test::plain_window(short_box_design)};
  for (const double scale : {1.0, 2.0}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    test::Offscreen screen{testing_fonts::game_fonts(), scale};
    screen.draw(world.window());
    const SDL_Rect box = platform::sdl::pixel_rect(world.window().element<scene::Label>("short"), scale);
    int glyphs = 0, below = 0;
    for (int x = box.x; x < box.x + box.w; ++x) {
      for (int y = box.y; y < box.y + box.h; ++y)
        glyphs += rgb(screen.at(x, y)) != light_cyan;
      for (int y = box.y + box.h; y < box.y + 4 * box.h; ++y)
        below += rgb(screen.at(x, y)) != blue;
    }
    EXPECT_GT(glyphs, 0) << "the first line shows";
    EXPECT_EQ(below, 0) << "pixels below the box that are not the window's field";
  }
}

} // namespace
