// SPDX-License-Identifier: MIT
// Golden frames: the title screen, a frame of play, a lost game, the ending's
// finished frame and all twenty sparkles at once, and the title screen again
// on a display at twice the density, drawn offscreen by the real renderer
// with the game's fonts and compared with the reference pictures in
// tests/golden. They pin what the tables set and no behaviour test reads:
// places, colours, fonts and sizes as the player sees them.
//
// A pixel passes when no channel differs from the reference by more than
// channel_tolerance, which absorbs anti-aliasing noise; a frame passes when at
// most allowed_differing_pixels fail, a few stray edge pixels. A sparkle moved
// by two pixels fails by about a hundred pixels, a countdown no longer italic
// or a button caption one point larger by two to three hundred.
//
// On failure the test writes the frame it drew and a diff picture (the
// reference dimmed, the differing pixels red) beside this test's binary,
// prints their paths, and names the font files and the FreeType version it
// drew with, so that an updated font package or FreeType shows as what it is.
//
// To rewrite the references on purpose, after a change that is meant to alter
// what the game draws, run tools/regenerate-golden (it builds this test and
// runs it with PYONK_REGENERATE_GOLDEN=1), then look at each changed picture
// before committing it.
#include "game/designed_state.h"
#include "game/game_test.h"
#include "game/pyonk.h"
#include "game_fonts.h"
#include "platform/desktop/picture_set.h"
#include "platform/sdl/drawing/pixels.h"
#include "support/offscreen.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

constexpr int channel_tolerance = 48;
constexpr int allowed_differing_pixels = 16;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

bool regenerating() {
  const char* flag = std::getenv("PYONK_REGENERATE_GOLDEN");
  return flag && std::string_view(flag) == "1";
}

SurfacePtr new_surface(int width, int height) {
  return {SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface};
}

std::uint32_t& pixel(const SDL_Surface& surface, int x, int y) {
  auto* row = static_cast<std::uint8_t*>(surface.pixels) + y * surface.pitch;
  return reinterpret_cast<std::uint32_t*>(row)[x];
}

// A copy of part of a frame, pixel for pixel.
SurfacePtr crop(const SDL_Surface& frame, const SDL_Rect& area) {
  SurfacePtr part = new_surface(area.w, area.h);
  for (int y = 0; y < area.h; ++y)
    std::memcpy(&pixel(*part, 0, y), &pixel(frame, area.x, area.y + y), sizeof(std::uint32_t) * area.w);
  return part;
}

// Saved without alpha: every pixel of a frame is opaque.
void save_png(const SDL_Surface& surface, const std::string& path) {
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_RGB24, 0),
                 SDL_FreeSurface);
  if (!rgb || IMG_SavePNG(rgb.get(), path.c_str()) != 0) ADD_FAILURE() << "cannot write " << path;
}

SurfacePtr load_png(const std::string& path) {
  SurfacePtr loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
  if (!loaded) return loaded;
  return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface};
}

int channel_difference(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (const int shift : {0, 8, 16})
    largest = std::max(
        largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return largest;
}

// Counts the pixels that differ beyond the tolerance, and paints them red
// over the reference dimmed to a quarter.
int count_differences(const SDL_Surface& actual, const SDL_Surface& reference, SDL_Surface& diff) {
  int differing = 0;
  for (int y = 0; y < reference.h; ++y)
    for (int x = 0; x < reference.w; ++x) {
      const std::uint32_t expected = pixel(reference, x, y);
      const bool differs = channel_difference(pixel(actual, x, y), expected) > channel_tolerance;
      differing += differs;
      pixel(diff, x, y) = differs ? 0xFFFF0000 : 0xFF000000 | ((expected >> 2) & 0x3F3F3F);
    }
  return differing;
}

// What the frames were drawn with: the face that served each designed font,
// and the rasteriser.
std::string drawing_environment() {
  std::ostringstream out;
  int major = 0, minor = 0, patch = 0;
  TTF_GetFreeTypeVersion(&major, &minor, &patch);
  const SDL_version* ttf = TTF_Linked_Version();
  out << "drawn with FreeType " << major << "." << minor << "." << patch << ", SDL_ttf " << int{ttf->major}
      << "." << int{ttf->minor} << "." << int{ttf->patch} << ", and these faces:";
  std::set<std::tuple<std::string_view, bool, bool>> styles;
  for (const scene::ElementRow& row : game::designed_state.elements) {
    const scene::FontSpec& font = row.look.font;
    if (!font.family.empty() && styles.emplace(font.family, font.bold, font.italic).second) {
      const platform::sdl::FontFace& face = testing_fonts::game_fonts().face(font);
      out << "\n  " << font.family << (font.bold ? " bold" : "") << (font.italic ? " italic" : "") << ": "
          << face.file << " #" << face.index;
    }
  }
  return out.str();
}

void expect_golden(const SDL_Surface& drawn, const std::string& name) {
  const std::string reference_path = PYONK_SOURCE_DIR "/tests/golden/" + name + ".png";
  if (regenerating()) {
    save_png(drawn, reference_path);
    std::cout << "rewrote " << reference_path << "\n";
    return;
  }
  const SurfacePtr reference = load_png(reference_path);
  ASSERT_TRUE(reference) << "no reference " << reference_path << ": run tools/regenerate-golden";
  ASSERT_EQ(reference->w, drawn.w);
  ASSERT_EQ(reference->h, drawn.h);

  const SurfacePtr diff = new_surface(drawn.w, drawn.h);
  const int differing = count_differences(drawn, *reference, *diff);
  if (differing <= allowed_differing_pixels) return;
  const std::string actual_path = PYONK_ARTEFACT_DIR "/" + name + ".actual.png";
  const std::string diff_path = PYONK_ARTEFACT_DIR "/" + name + ".diff.png";
  save_png(drawn, actual_path);
  save_png(*diff, diff_path);
  ADD_FAILURE() << name << ": " << differing << " pixels differ from " << reference_path << " by more than "
                << channel_tolerance << " in a channel\n  drawn: " << actual_path
                << "\n  diff:  " << diff_path << "\n"
                << drawing_environment();
}

class GoldenFrames : public ::testing::Test {
protected:
  // A frame without its pictures must never become a reference.
  void SetUp() override {
    for (const scene::Picture picture : game::designed_state.pictures) {
      const auto file = std::filesystem::path(PYONK_DATA_BUILD_DIR) / picture;
      ASSERT_TRUE(std::filesystem::exists(file)) << file << " is missing: build the pyonk_data target";
    }
  }
  const SDL_Surface& draw() {
    screen.draw(game.world.window());
    return *screen.surface();
  }
  game::Pyonk& w() { return game.w(); }

  // A won game up to the finish of the Earth's animation, with the first
  // twinkle of each group scripted: the groups twinkle after 100 (kira3),
  // 105 (kira2), 110 (kira) and 115 ms (kira4).
  void finish_the_ending() {
    game.start();
    game.stop_the_drift(); // the scripted draws go to the sparkles
    game.count_as_hit(8);  // the score's Change wins the game
    game.world.advance_ms(3'700);
    for (const int pick : {3, 1, 2, 0})
      game.world.seeds.script_draw(5, pick);
    game.world.advance_ms(115);
  }

  test::Game game;
  test::Offscreen screen{testing_fonts::game_fonts()};
};

TEST_F(GoldenFrames, TitleScreen) {
  expect_golden(draw(), "title");
}

// 開始 held down: its face sunken and its caption a line lower and to the
// right, the shift that the browser's test measures against this frame.
TEST_F(GoldenFrames, TitleScreenWithTheStartButtonHeldDown) {
  const scene::Twips x = w().st.left() + w().st.width() / 2, y = w().st.top() + w().st.height() / 2;
  game.world.runtime.pointer_pressed_at(x, y);
  ASSERT_EQ(game.world.window().pressed_button(), &w().st);
  expect_golden(draw(), "title-pressed");
}

// At 2×: the @2x pictures, the fonts rasterised at twice their size, bevels
// and focus dots two pixels wide.
TEST_F(GoldenFrames, TitleScreenAtTwiceTheScale) {
  for (const scene::Picture picture : game::designed_state.pictures) {
    const auto file = std::filesystem::path(PYONK_DATA_BUILD_DIR) / platform::picture_file_at(picture, 2);
    ASSERT_TRUE(std::filesystem::exists(file)) << file << " is missing: build the pyonk_data target";
  }
  test::Offscreen doubled{testing_fonts::game_fonts(), 2};
  doubled.draw(game.world.window());
  expect_golden(*doubled.surface(), "title@2x");
}

// Five seconds into a game, the second missile flying in a clear column with
// the launcher greyed below it. The drift runs, but every jump is scripted to
// a step of 0, so the pollutants stand at their designed places.
TEST_F(GoldenFrames, AFrameOfPlay) {
  game.world.seeds.script_draws(700, 0, 1'000);
  game.start();
  game.world.move_pointer_to(100, 600);
  game.fire();
  game.ticks_of(w().tamaT, 93);
  game.world.advance_ms(5'000 - 93 * 30);
  game.fire();
  game.world.advance_ms(900);
  ASSERT_EQ(w().cou.caption(), "55");
  expect_golden(draw(), "play");
}

// The time limit with the last of the thirteen messages, the longest.
TEST_F(GoldenFrames, ALostGame) {
  game.start();
  game.stop_the_drift(); // the scripted draw goes to the message, and the pollutants stay
  game.world.seeds.script_draw(13, 12);
  game.world.advance_ms(60'000);
  ASSERT_TRUE(w().mes2.visible());
  expect_golden(draw(), "lost");
}

TEST_F(GoldenFrames, TheEndingsFinishedFrame) {
  finish_the_ending();
  ASSERT_TRUE(w().kira2[1].visible());
  expect_golden(draw(), "ending");
}

// A frame shows one sparkle of each group; this one shows all twenty on the
// bare background, so that every sparkle's place is pinned by one small
// picture (the Earth behind them is the ending frame's).
TEST_F(GoldenFrames, AllTwentySparkles) {
  finish_the_ending();
  w().Erath[0].set_visible(false);
  for (const auto* group : {&w().kira, &w().kira2, &w().kira3, &w().kira4})
    for (scene::Label& sparkle : *group)
      sparkle.set_visible(true);
  const SDL_Rect around_the_sparkles{180, 140, 380, 410};
  expect_golden(*crop(draw(), around_the_sparkles), "sparkles");
}

} // namespace
