// SPDX-License-Identifier: MIT
// The browser measures text as the desktop does: every text that an element
// of the game can show, in its font, is as wide at 1x and 2x by the
// browser's metrics table as by FreeType through SDL_ttf, so that captions
// wrap into the same lines and automatic-size labels take the same size.
#include "game/designed_state.h"
#include "game/lost_messages.h"
#include "platform/sdl/drawing/game_fonts.h"
#include "platform/sdl/drawing/text.h"
#include "platform/web/web_fonts.h"
#include "scene/numbers.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

const scene::ElementRow& row_named(std::string_view name) {
  for (const scene::ElementRow& row : game::designed_state.elements)
    if (row.name == name) return row;
  throw std::logic_error("no element " + std::string(name));
}

// What an element shows: its designed caption, and for the words after a
// loss, the marquee and the counters, what the game writes into them.
std::vector<std::string> texts_of(const scene::ElementRow& row) {
  std::vector<std::string> texts{std::string(row.caption)};
  if (row.name == "mes2") texts.assign(game::lost_messages.begin(), game::lost_messages.end());
  if (row.name == "mes") texts.emplace_back(row_named("Text2").caption);
  if (row.name == "ten" || row.name == "zan" || row.name == "cou")
    for (int n = 0; n <= 60; ++n)
      texts.push_back(scene::NumberText(n));
  return texts;
}

TEST(WebFonts, MeasureEveryTextOfTheGameAsTheDesktopDoes) {
  platform::web::FontLibrary web;
  int compared = 0;
  for (const scene::ElementRow& row : game::designed_state.elements) {
    if (row.kind == scene::Kind::image || row.kind == scene::Kind::text_box) continue;
    for (const double scale : {1.0, 2.0}) {
      const platform::sdl::LoadedFont* desktop = testing_fonts::game_fonts().font(row.look.font, scale);
      const platform::web::LoadedFont* browser = web.font(row.look.font, scale);
      ASSERT_NE(desktop, nullptr);
      ASSERT_NE(browser, nullptr) << row.look.font.family;
      EXPECT_EQ(browser->line_height_px(), desktop->line_height_px);
      EXPECT_EQ(browser->baseline_px(), desktop->baseline_px);
      EXPECT_EQ(browser->overstrike_px(), desktop->overstrike_px);
      for (const std::string& text : texts_of(row)) {
        SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(scale) + ": " + text);
        EXPECT_EQ(browser->width_px(text), platform::sdl::measure_line(*desktop, text).width);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 300);
}

} // namespace
