// SPDX-License-Identifier: MIT
// Rasterising captions with SDL_ttf: line breaks, alignment, bold and the
// scale, in the game's fonts.
#include "game/designed_state.h"
#include "platform/drawing/text_wrap.h"
#include "platform/drawing/utf8.h"
#include "platform/sdl/drawing/game_fonts.h"
#include "platform/sdl/drawing/text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::TextAlign;
using platform::TextLayout;
using platform::wrap_lines;
using platform::sdl::render_text;
using testing_fonts::game_fonts;

// What a rasterised caption looks like: where its ink lies and how much there is.
struct Ink {
  int left = -1, right = -1, top = -1, bottom = -1; // inclusive bounds; -1 when there is none
  long total_alpha = 0;
};

Uint32 pixel(const SDL_Surface& surface, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch)[x];
}

// The coverage of a pixel; nothing outside the surface.
Uint32 alpha_at(const SDL_Surface& surface, int x, int y) {
  if (x < 0 || y < 0 || x >= surface.w || y >= surface.h) return 0;
  return pixel(surface, x, y) >> 24;
}

// The ink of a band of rows: every pixel with at least min_alpha coverage.
Ink ink_in(const SDL_Surface& surface, int top = 0, int bottom = -1, Uint32 min_alpha = 1) {
  if (bottom < 0) bottom = surface.h;
  Ink ink;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < surface.w; ++x) {
      const Uint32 alpha = pixel(surface, x, y) >> 24;
      if (alpha < min_alpha) continue;
      ink.total_alpha += alpha;
      ink.left = ink.left < 0 ? x : std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = ink.top < 0 ? y : std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

constexpr scene::FontSpec gothic{game::ms_pgothic, 96, true};
constexpr scene::Color dark_green{0, 128, 0};

const platform::sdl::LoadedFont& font_for(const scene::FontSpec& wanted, double scale = 1.0) {
  const platform::sdl::LoadedFont* font = game_fonts().font(wanted, scale);
  if (!font) throw std::runtime_error("no font for " + std::string(wanted.family));
  return *font;
}

TEST(RenderText, WrapsTheInstructionsIntoTheirBox) {
  // tai: 8040 x 3255 twips, 536 x 217 pixels, its text centred in 24 pt bold.
  const char* text =
      "地球で多すぎるガスや有害な物質をすべて消して、地球を輝かせましょう。　制限時間は６０秒・３基数・"
      "マウスで移動・スペースキーかPyonkボタンで発射";
  const platform::sdl::LoadedFont& font = font_for(gothic);
  const auto lines = wrap_lines(
      text, 536, [&](std::string_view line) { return platform::sdl::measure_line(font, line).width; });
  ASSERT_GT(lines.size(), 1u);
  // The lines hold the whole text, but for an ideographic space at a break.
  std::string_view rest = text;
  for (const auto& line : lines) {
    EXPECT_LE(platform::sdl::measure_line(font, line).width, 536) << line;
    if (rest.starts_with("　") && !line.starts_with("　")) rest.remove_prefix(std::string_view("　").size());
    ASSERT_TRUE(rest.starts_with(line)) << line;
    rest.remove_prefix(line.size());
  }
  EXPECT_EQ(rest, "");

  const auto surface = render_text(font, text, dark_green, {536, TextAlign::centre, true});
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->w, 536);
  EXPECT_EQ(surface->h, static_cast<int>(lines.size()) * font.line_height_px);
  EXPECT_LE(surface->h, 217);
}

TEST(RenderText, AlignsTheLineWithinTheBox) {
  // The ink of "ab" starts a pixel or two inside its advance, so each bound is
  // checked against where the advance puts it, within that bearing.
  const platform::sdl::LoadedFont& font = font_for(gothic);
  const int text_width = platform::sdl::measure_line(font, "ab").width;
  const int box = 200;
  struct Case {
    TextAlign align;
    int advance_left;
  };
  const Case cases[] = {
      {TextAlign::left, 0},
      {TextAlign::right, box - text_width},
      {TextAlign::centre, (box - text_width) / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    const auto surface = render_text(font, "ab", dark_green, {box, c.align, false});
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->w, box);
    const Ink ink = ink_in(*surface);
    EXPECT_GE(ink.left, c.advance_left);
    EXPECT_LE(ink.left, c.advance_left + 4);
    EXPECT_LE(ink.right, c.advance_left + text_width);
    EXPECT_GE(ink.right, c.advance_left + text_width - 4);
  }
}

TEST(RenderText, AlignsEachWrappedLineAndStacksThemAtTheLineHeight) {
  const platform::sdl::LoadedFont& font = font_for(gothic);
  const int em = 32;
  const int box = 3 * em + 10; // three ideographs fit, four do not
  const int height = font.line_height_px;
  for (TextAlign align : {TextAlign::left, TextAlign::right, TextAlign::centre}) {
    SCOPED_TRACE(static_cast<int>(align));
    const auto surface = render_text(font, "地地地地地", dark_green, {box, align, true});
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->h, 2 * height);
    const Ink first = ink_in(*surface, 0, height);
    const Ink second = ink_in(*surface, height, 2 * height);
    ASSERT_GT(first.total_alpha, 0);
    ASSERT_GT(second.total_alpha, 0);
    // The second line, two ideographs, sits where its alignment puts it.
    const int second_left = align == TextAlign::left    ? 0
                            : align == TextAlign::right ? box - 2 * em
                                                        : (box - 2 * em) / 2;
    EXPECT_NEAR(second.left, second_left, 3);
    EXPECT_NEAR(second.right, second_left + 2 * em, 3);
    // Both lines carry ink of the same height at the same place in their line.
    EXPECT_EQ(second.top - height, first.top);
  }
}

// At half the scale a bold ideograph is half as wide plus a whole pixel of
// overstrike, so a line that just fits its box at the designed size would
// lose the edge of its last or first glyph at the scale: that text breaks at
// the scale instead, and keeps all of its ink.
// Lines broken at the designed size whose ink would be cut at the scale
// break at the scale instead, unless that takes a line more, which could
// fall below the box and lose whole glyphs: then the designed lines stay and
// only a sliver of the last glyph is cut.
TEST(RenderText, BreaksAtTheScaleWhereTheDesignedLinesWouldLoseInkUnlessThatAddsALine) {
  const platform::sdl::LoadedFont& designed = font_for(gothic);
  const platform::sdl::LoadedFont& half = font_for(gothic, 0.5);
  // The designed box holds five glyphs exactly; at half the size the
  // overstrike of a pixel per glyph leaves room for four.
  const int designed_box = platform::sdl::measure_line(designed, "地地地地地").width;
  const int box = (designed_box + 1) / 2;
  struct Case {
    const char* text;
    int lines;
    bool whole_ink;
  };
  for (const Case& c : {Case{"地地地地地地地地", 2, true}, Case{"地地地地地", 1, false}}) {
    const Ink whole = ink_in(*render_text(half, c.text, dark_green, {0, TextAlign::left, false}));
    for (TextAlign align : {TextAlign::left, TextAlign::right, TextAlign::centre}) {
      SCOPED_TRACE(std::string(c.text) + " aligned " + std::to_string(static_cast<int>(align)));
      const auto surface = render_text(
          half, c.text, dark_green,
          {.box_width_px = box, .align = align, .wrap = true, .designed_width_px = designed_box}, &designed);
      ASSERT_NE(surface, nullptr);
      EXPECT_EQ(surface->h, c.lines * half.line_height_px);
      const long ink = ink_in(*surface).total_alpha;
      if (c.whole_ink) {
        // Every glyph whole: as much ink as the text drawn on one line in a
        // box of its own width.
        EXPECT_EQ(ink, whole.total_alpha);
      } else {
        EXPECT_LT(ink, whole.total_alpha);
        EXPECT_GT(ink, whole.total_alpha * 9 / 10);
      }
    }
  }
}

TEST(RenderText, DrawsAntiAliasedGlyphsInTheColourOverTransparency) {
  const auto surface = render_text(font_for(gothic), "地球", dark_green, {100, TextAlign::left, false});
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ARGB8888);
  bool opaque = false;
  bool partial = false;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      const Uint32 argb = pixel(*surface, x, y);
      const Uint32 alpha = argb >> 24;
      if (alpha == 0) continue;
      ASSERT_EQ(argb & 0xFFFFFF, 0x008000u) << x << "," << y;
      opaque = opaque || alpha == 255;
      partial = partial || alpha < 255;
    }
  }
  EXPECT_TRUE(opaque);
  EXPECT_TRUE(partial);
  EXPECT_EQ(pixel(*surface, 99, 0) >> 24, 0u);
}

TEST(RenderText, KeepsEveryGlyphOfAOneLineCaptionInsideItsLine) {
  // Display faces reserve half an em more above and below than the designed
  // faces did; laid out on SDL_ttf's own ascent, a 36 pt pollutant name would
  // lose its lower part to the bottom of its 48-pixel label.
  struct Case {
    const char* text;
    scene::FontSpec wanted;
  };
  const Case cases[] = {
      {"CO2", {game::hg_pop, 144}},
      {"DXN", {game::hg_pop, 144}},
      {"エンディングが見たい！", {game::hg_pop, 87}},
      {"これからも地球を大切に！", {game::hgs_gothic_ub, 105}},
      {"＋", {game::ms_pmincho, 87, true}},
      {"開  始", {game::ms_pgothic, 57, true}},
      {"60", {game::ms_pgothic, 105, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const platform::sdl::LoadedFont& font = font_for(c.wanted);
    platform::sdl::LoadedFont as_is = font;
    as_is.overstrike_px = 0;
    const auto surface = render_text(font, c.text, {255, 0, 0}, {0, TextAlign::left, false});
    const auto plain = render_text(as_is, c.text, {255, 0, 0}, {0, TextAlign::left, false});
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(surface->h, c.wanted.quarter_points / 3); // one em: these faces' line height
    const platform::sdl::SurfacePtr whole(TTF_RenderUTF8_Blended(font.ttf, c.text, {255, 0, 0, 255}));
    ASSERT_NE(whole, nullptr);
    // A glyph may overhang its em box by the faint edge of one row, and no more.
    EXPECT_GE(ink_in(*plain).total_alpha * 1000, ink_in(*whole).total_alpha * 999);
    // Overstriking moves no ink up or down.
    EXPECT_EQ(ink_in(*surface).top, ink_in(*plain).top);
    EXPECT_EQ(ink_in(*surface).bottom, ink_in(*plain).bottom);
  }
}

// Coverage laid over coverage, as the text code combines the two strikes.
Uint32 over(Uint32 a, Uint32 b) {
  return a + b - (a * b + 127) / 255;
}

TEST(BoldText, EachGlyphIsTheRegularGlyphOverstruckOneLineWidthToTheRight) {
  // The regular glyph is the same font drawn as it is. Between them the cases
  // cover a descender, a left bearing, an ideograph, the serif face, ink that
  // rises above the ascent, the pop face that the configuration emboldens, and
  // bold italic. A line is one pixel wide at 1×, and round(s) on a denser
  // display.
  struct Case {
    const char* text;
    scene::FontSpec wanted;
  };
  const Case cases[] = {
      {"・", gothic},
      {"y", gothic},
      {"j", gothic},
      {"地", {game::ms_pgothic, 57, true}},
      {"＋", {game::ms_pmincho, 87, true}},
      {"Å", {game::ms_pmincho, 87, true}},
      {"C", {game::hg_pop, 144}},
      {"6", {game::ms_pgothic, 105, true, true}},
  };
  struct Scale {
    double scale;
    int line_px;
  };
  const Scale scales[] = {{1, 1}, {1.25, 1}, {1.5, 2}, {2, 2}, {3, 3}};
  for (const auto& [scale, line_px] : scales)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(scale));
      const platform::sdl::LoadedFont& bold = font_for(c.wanted, scale);
      ASSERT_EQ(bold.overstrike_px, line_px);
      platform::sdl::LoadedFont regular = bold;
      regular.overstrike_px = 0;
      const auto drawn = render_text(bold, c.text, dark_green, {0, TextAlign::left, false});
      const auto expected = render_text(regular, c.text, dark_green, {0, TextAlign::left, false});
      ASSERT_NE(drawn, nullptr);
      ASSERT_NE(expected, nullptr);
      EXPECT_EQ(drawn->w, expected->w + line_px);
      ASSERT_EQ(drawn->h, expected->h);
      int wrong = 0;
      for (int y = 0; y < drawn->h; ++y)
        for (int x = 0; x < drawn->w; ++x)
          wrong +=
              alpha_at(*drawn, x, y) != over(alpha_at(*expected, x, y), alpha_at(*expected, x - line_px, y));
      EXPECT_EQ(wrong, 0) << "pixels that are not the regular glyph overstruck";
    }
}

TEST(BoldText, TheMiddleDotStaysADot) {
  // In tai's font the dot is four pixels square with faint edges; what a
  // player sees of it is its ink of at least half coverage.
  const auto surface = render_text(font_for(gothic), "・", dark_green, {0, TextAlign::left, false});
  ASSERT_NE(surface, nullptr);
  const Ink ink = ink_in(*surface, 0, -1, 128);
  ASSERT_GE(ink.left, 0);
  const int width = ink.right - ink.left + 1;
  const int height = ink.bottom - ink.top + 1;
  EXPECT_LE(2 * width, 3 * height) << width << " x " << height << " pixels";
}

TEST(BoldText, EachGlyphOfABoldCaptionIsOneLineWidthWiderThanRegular) {
  // Measured and drawn alike, so that automatic sizes, wrapping and centring
  // fit what is drawn: one pixel at 1×, two at 2×.
  struct Case {
    const char* text;
    scene::FontSpec bold;
  };
  const Case cases[] = {
      {"Pyonk", {game::ms_pgothic, 57, true}},
      {"H P", {game::ms_pgothic, 48, true}},
      {"60", {game::ms_pgothic, 105, true, true}},
      {"制限時間は６０秒・３基数・マウスで移動・", gothic},
  };
  for (const auto& [scale, line_px] : {std::pair{1.0, 1}, std::pair{2.0, 2}})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(scale));
      scene::FontSpec regular_spec = c.bold;
      regular_spec.bold = false;
      const platform::sdl::LoadedFont& bold = font_for(c.bold, scale);
      const platform::sdl::LoadedFont& regular = font_for(regular_spec, scale);
      std::string_view text = c.text;
      int glyphs = 0;
      for (std::size_t pos = 0; pos < text.size(); ++glyphs)
        platform::utf8::next(text, pos);

      EXPECT_EQ(platform::sdl::measure_line(bold, c.text).width,
                platform::sdl::measure_line(regular, c.text).width + glyphs * line_px);
      const auto drawn = render_text(bold, c.text, dark_green, {0, TextAlign::left, false});
      const auto plain = render_text(regular, c.text, dark_green, {0, TextAlign::left, false});
      ASSERT_NE(drawn, nullptr);
      ASSERT_NE(plain, nullptr);
      EXPECT_EQ(ink_in(*drawn).left, ink_in(*plain).left);
      EXPECT_EQ(ink_in(*drawn).right, ink_in(*plain).right + glyphs * line_px);
    }
}

// On a denser display the glyphs are rasterised at the larger size, not
// drawn at 1× and enlarged. The anti-aliased fringe then grows with the
// outline's length, twice at 2×, where an enlarged bitmap's grows with its
// area, four times; and a stem's edge stays as sharp as at 1×, where a
// smoothly enlarged bitmap blurs it over three or four pixels.
TEST(RenderText, GlyphsAreRasterisedAtTheScaleNotEnlarged) {
  const auto fringe = [](const SDL_Surface& surface) {
    int partial = 0;
    for (int y = 0; y < surface.h; ++y)
      for (int x = 0; x < surface.w; ++x)
        partial += alpha_at(surface, x, y) > 0 && alpha_at(surface, x, y) < 255;
    return partial;
  };
  for (const char* glyph : {"日", "開", "H"}) {
    SCOPED_TRACE(glyph);
    const scene::FontSpec regular{game::ms_pgothic, 96};
    const auto designed = render_text(font_for(regular), glyph, dark_green, {0, TextAlign::left, false});
    const auto doubled = render_text(font_for(regular, 2), glyph, dark_green, {0, TextAlign::left, false});
    ASSERT_NE(designed, nullptr);
    ASSERT_NE(doubled, nullptr);
    const Ink small = ink_in(*designed), large = ink_in(*doubled);
    EXPECT_NEAR(large.bottom - large.top, 2 * (small.bottom - small.top), 2) << "drawn twice as tall";
    EXPECT_LT(fringe(*doubled), 3 * fringe(*designed)) << "the fringe grows as the outline";

    // Across the middle of the glyph, each edge between no ink and full ink
    // takes at most two pixels of partial coverage.
    const int y = (large.top + large.bottom) / 2;
    int run = 0, widest = 0;
    for (int x = 0; x < doubled->w; ++x) {
      const Uint32 alpha = alpha_at(*doubled, x, y);
      run = alpha > 16 && alpha < 240 ? run + 1 : 0;
      widest = std::max(widest, run);
    }
    EXPECT_LE(widest, 2) << "pixels of one edge in row " << y;
  }
}

TEST(RenderText, KeepsTheBaselineWhereInkRisesAboveTheAscent) {
  // The ring of "Å" rises above the serif face's ascent; SDL_ttf then draws
  // the line lower in its surface, which must not move it on the label.
  for (const scene::FontSpec& wanted :
       {scene::FontSpec{game::ms_pmincho, 87}, scene::FontSpec{game::ms_pmincho, 87, true}}) {
    SCOPED_TRACE(wanted.bold ? "bold" : "regular");
    const platform::sdl::LoadedFont& font = font_for(wanted);
    const auto alone = render_text(font, "A", dark_green, {0, TextAlign::left, false});
    const auto beside = render_text(font, "ÅA", dark_green, {0, TextAlign::left, false});
    ASSERT_NE(alone, nullptr);
    ASSERT_NE(beside, nullptr);
    EXPECT_EQ(ink_in(*beside).bottom, ink_in(*alone).bottom);
  }
}

TEST(RenderText, SizesAnAutoWidthBoxToTheTextAndDrawsNothingForNoText) {
  const platform::sdl::LoadedFont& font = font_for(gothic);
  const auto surface = render_text(font, "点数", dark_green, {0, TextAlign::centre, false});
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->w, platform::sdl::measure_line(font, "点数").width);
  EXPECT_EQ(render_text(font, "", dark_green, {100, TextAlign::left, true}), nullptr);
}

} // namespace
