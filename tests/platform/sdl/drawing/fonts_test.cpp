// SPDX-License-Identifier: MIT
// The designed families resolve to the faces chosen for them, open at their
// designed sizes, draw every character the game shows, and fall back by style
// on machines that lack those faces.
#include "game/designed_state.h"
#include "game/lost_messages.h"
#include "platform/sdl/drawing/fonts.h"
#include "platform/sdl/drawing/game_fonts.h"
#include "platform/sdl/drawing/text.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::sdl::FontLibrary;
using scene::FontSpec;
using testing::HasSubstr;
using testing_fonts::game_font_config;
using testing_fonts::game_fonts;

std::string file_name(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string directory_name(const std::string& path) {
  return std::filesystem::path(path).parent_path().filename().string();
}

// "U+30B4 U+FF01" for a failure message.
std::string code_points(std::u32string_view text) {
  std::string listed;
  for (char32_t c : text) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X ", static_cast<unsigned>(c));
    listed += buffer;
  }
  return listed;
}

// The designed fonts, by the elements that use them.
constexpr FontSpec button_small{game::ms_pgothic, 45};           // re
constexpr FontSpec button{game::ms_pgothic, 57, true};           // st, ed, dai
constexpr FontSpec button_home{game::ms_pgothic, 48, true};      // Command1
constexpr FontSpec legend{game::ms_pgothic, 48, true};           // tai2
constexpr FontSpec instructions{game::ms_pgothic, 96, true};     // tai, and zan and ten
constexpr FontSpec heading{game::ms_pgothic, 87, true};          // han(0), han(1)
constexpr FontSpec countdown{game::ms_pgothic, 105, true, true}; // cou
constexpr FontSpec sparkle{game::ms_pmincho, 87, true};          // kira, kira2, kira3, kira4
constexpr FontSpec pollutant{game::hg_pop, 144};                 // CO2 ... DXN2
constexpr FontSpec lost_message{game::hg_pop, 87};               // mes2
constexpr FontSpec marquee{game::hgs_gothic_ub, 105};            // mes

struct Caption {
  std::string text;
  FontSpec font;
};

FontSpec font_of(std::string_view name) {
  for (const scene::ElementRow& row : game::designed_state.elements)
    if (row.name == name) return row.look.font;
  throw std::logic_error("no element " + std::string(name));
}

// Every text the window shows, in the font of the element that shows it: the
// designed captions, the numbers that the score, the missiles left and the
// countdown take, the 13 messages of a lost game and the closing message
// that the marquee takes from Text2.
std::vector<Caption> shown_texts() {
  std::vector<Caption> texts;
  for (const scene::ElementRow& row : game::designed_state.elements)
    if (row.kind == scene::Kind::label || row.kind == scene::Kind::command_button)
      texts.push_back({std::string(row.caption), row.look.font});
  for (const char* counter : {"ten", "zan", "cou"})
    texts.push_back({"0123456789", font_of(counter)});
  for (const std::string_view message : game::lost_messages)
    texts.push_back({std::string(message), font_of("mes2")});
  for (const scene::ElementRow& row : game::designed_state.elements)
    if (row.name == "Text2") texts.push_back({std::string(row.caption), font_of("mes")});
  return texts;
}

TEST(FontLibrary, LoadsTheGameConfigurationAndFindsJapaneseFaces) {
  EXPECT_EQ(game_fonts().config_error(), "");
  EXPECT_EQ(game_fonts().japanese_font_problem(), "");
}

TEST(FontLibrary, EachDesignedFamilyResolvesToItsChosenFace) {
  struct Case {
    FontSpec wanted;
    const char* file;
    bool synthetic_bold;
    bool synthetic_italic;
  };
  const Case cases[] = {
      {{game::ms_pgothic, 45}, "ipagp.ttf", false, false},
      {{game::ms_pgothic, 57, true}, "ipagp.ttf", true, false},
      {{game::ms_pgothic, 105, true, true}, "ipagp.ttf", true, true},
      {{"MS PGothic", 48, true}, "ipagp.ttf", true, false},
      {{game::ms_pmincho, 87, true}, "ipamp.ttf", true, false},
      {{"MS PMincho", 87}, "ipamp.ttf", false, false},
      {{game::hg_pop, 144}, "KonatuTohaba.ttf", true, false},
      {{"HGSoeiKakupoptai", 87}, "KonatuTohaba.ttf", true, false},
      {{game::hgs_gothic_ub, 105}, "Mplus1-Black.otf", false, false},
      {{"HGSSoeiKakugothicUB", 105}, "Mplus1-Black.otf", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wanted.family) + (c.wanted.bold ? " bold" : "") +
                 (c.wanted.italic ? " italic" : ""));
    const platform::sdl::FontFace& face = game_fonts().face(c.wanted);
    EXPECT_EQ(file_name(face.file), c.file);
    EXPECT_EQ(face.synthetic_bold, c.synthetic_bold);
    EXPECT_EQ(face.synthetic_italic, c.synthetic_italic);

    // Bold is never SDL_ttf's swollen outline: the text code overstrikes.
    const platform::sdl::LoadedFont* font = game_fonts().font(c.wanted);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(TTF_GetFontStyle(font->ttf), c.synthetic_italic ? TTF_STYLE_ITALIC : TTF_STYLE_NORMAL);
    EXPECT_EQ(font->overstrike_px, c.synthetic_bold ? 1 : 0);
  }
}

TEST(FontLibrary, OpensEachDesignedSizeAtNinetySixDotsPerInchTimesTheScale) {
  // An ideograph is one em wide in each of these faces, and a line one em
  // high, so both show the size in pixels: a quarter point is a third of one
  // at 1×, and s thirds at a scale s. The pop face is emboldened, which
  // widens each glyph by a line's width.
  struct Case {
    FontSpec wanted;
    int em_px;
  };
  const Case cases[] = {
      {{game::ms_pgothic, 45}, 15},     {{game::ms_pgothic, 48}, 16}, {{game::ms_pgothic, 57}, 19},
      {{game::ms_pgothic, 87}, 29},     {{game::ms_pgothic, 96}, 32}, {{game::ms_pgothic, 105}, 35},
      {{game::ms_pmincho, 87}, 29},     {{game::hg_pop, 87}, 29},     {{game::hg_pop, 144}, 48},
      {{game::hgs_gothic_ub, 105}, 35},
  };
  for (const double scale : {1.0, 0.75, 2.0, 2.5})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.wanted.family) + " " + std::to_string(c.wanted.quarter_points) + " at " +
                   std::to_string(scale));
      const platform::sdl::LoadedFont* font = game_fonts().font(c.wanted, scale);
      ASSERT_NE(font, nullptr);
      const scene::PixelSize size = platform::sdl::measure_line(*font, "地球");
      const double em_px = c.em_px * scale;
      EXPECT_NEAR(size.height, em_px, 0.5);
      EXPECT_GE(size.width, 2 * em_px - 1);
      EXPECT_LE(size.width, 2 * em_px + em_px / 10 + 1);
    }
}

TEST(FontLibrary, KeepsOneOpenFontPerSpec) {
  const platform::sdl::LoadedFont* bold = game_fonts().font(button);
  EXPECT_EQ(game_fonts().font(button), bold);
  EXPECT_NE(game_fonts().font({game::ms_pgothic, 45, true}), bold);
  EXPECT_NE(game_fonts().font({game::ms_pgothic, 57, false}), bold);
  const platform::sdl::LoadedFont* doubled = game_fonts().font(button, 2);
  EXPECT_NE(doubled, bold);
  EXPECT_EQ(game_fonts().font(button, 2), doubled);
}

TEST(FontLibrary, EveryShownTextHasAGlyphForEachCharacter) {
  for (const Caption& caption : shown_texts()) {
    SCOPED_TRACE(caption.text + " in " + std::string(caption.font.family));
    const std::u32string missing = game_fonts().missing_glyphs(caption.font, caption.text);
    EXPECT_TRUE(missing.empty()) << "no glyph for " << code_points(missing);
  }
}

TEST(FontLibrary, ReportsTheCharactersThatAFaceCannotDraw) {
  // Hangul is not in IPAPGothic; the check must see it rather than pass every text.
  EXPECT_EQ(game_fonts().missing_glyphs(button, "開한始글"), U"한글");
}

TEST(FontLibrary, WithoutItsConfigurationStillDrawsJapanese) {
  FontLibrary fonts("/nonexistent/pyonk-fonts.conf");
  EXPECT_THAT(fonts.config_error(), HasSubstr("/nonexistent/pyonk-fonts.conf"));
  for (const FontSpec& wanted : {button, sparkle, pollutant, marquee}) {
    SCOPED_TRACE(wanted.family);
    EXPECT_EQ(code_points(fonts.missing_glyphs(wanted, "開  始ざんねん！＋")), "");
  }
}

// Points fontconfig at another system configuration for the life of the
// object, as a machine with other fonts installed would have.
class SystemFontConfiguration {
public:
  explicit SystemFontConfiguration(const std::string& file) {
    if (const char* previous = std::getenv("FONTCONFIG_FILE")) previous_ = previous;
    setenv("FONTCONFIG_FILE", (std::string(PYONK_SOURCE_DIR "/tests/platform/sdl/drawing/") + file).c_str(),
           1);
  }
  ~SystemFontConfiguration() {
    if (previous_) {
      setenv("FONTCONFIG_FILE", previous_->c_str(), 1);
    } else {
      unsetenv("FONTCONFIG_FILE");
    }
  }
  SystemFontConfiguration(const SystemFontConfiguration&) = delete;
  SystemFontConfiguration& operator=(const SystemFontConfiguration&) = delete;

private:
  std::optional<std::string> previous_;
};

TEST(FontLibraryOnOtherMachines, WithLatinFacesOnlyNamesThePackagesToInstall) {
  const SystemFontConfiguration latin_only("latin-only-fonts.conf");
  FontLibrary fonts(game_font_config);
  const std::string problem = fonts.japanese_font_problem();
  for (const char* package :
       {"fonts-ipafont-gothic", "fonts-ipafont-mincho", "fonts-konatu", "fonts-rocknroll", "fonts-mplus"})
    EXPECT_THAT(problem, HasSubstr(package));
  EXPECT_EQ(problem.find('\n'), std::string::npos);
  // Resolving a font on such a machine still works; it just cannot draw Japanese.
  EXPECT_NE(fonts.missing_glyphs(button, "開始"), U"");
}

TEST(FontLibraryOnOtherMachines, MissingFacesAreReplacedByJapaneseFacesOfTheirStyle) {
  const SystemFontConfiguration gothic_only("ipa-gothic-only-fonts.conf");
  FontLibrary fonts(game_font_config);
  EXPECT_EQ(fonts.japanese_font_problem(), "");
  // The heavy faces keep their weight on a lighter gothic by emboldening it.
  struct Case {
    FontSpec wanted;
    bool synthetic_bold;
  };
  const Case cases[] = {{sparkle, true}, {pollutant, true}, {lost_message, true}, {marquee, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wanted.family);
    const platform::sdl::FontFace& face = fonts.face(c.wanted);
    EXPECT_EQ(directory_name(face.file), "ipafont-gothic");
    EXPECT_EQ(face.synthetic_bold, c.synthetic_bold);
  }
  for (const Caption& caption : shown_texts()) {
    SCOPED_TRACE(caption.text);
    EXPECT_EQ(code_points(fonts.missing_glyphs(caption.font, caption.text)), "");
  }
}

} // namespace
