// SPDX-License-Identifier: MIT
// Breaking captions into lines at a width, with a measure of fixed advances.
#include "platform/drawing/text_wrap.h"
#include "platform/drawing/utf8.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::wrap_lines;
using testing::ElementsAreArray;

// A fixed-advance measure: East Asian characters 20 pixels, spaces 5, any
// other character 10.
int fake_width(std::string_view text) {
  // Walks the text one code point at a time; platform::utf8::next decodes the character at pos and
  // moves pos past it.
  int width = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = platform::utf8::next(text, pos);
    width += platform::breaks_anywhere(c) ? 20 : c == U' ' ? 5 : 10;
  }
  return width;
}

// For example, "ab cd" measures 10 + 10 + 5 + 10 + 10 = 45 and fits in 55; with " ef" it would be
// 70, so the line breaks at that space.
TEST(WrapLines, BreaksJapaneseAnywhereAndLatinAtSpaces) {
  struct Case {
    const char* name;
    const char* text;
    int width_px;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Japanese between any two characters", "あいうえお", 45, {"あい", "うえ", "お"}},
      {"punctuation is a character too", "消して、地球", 60, {"消して", "、地球"}},
      {"the ideographic space at a break is dropped", "地球　制限", 50, {"地球", "制限"}},
      {"the ideographic space that opens a text stays", "　あい", 100, {"　あい"}},
      {"Latin at the last space that fits", "ab cd ef", 55, {"ab cd", "ef"}},
      {"the spaces at a break are dropped", "ab   cd", 30, {"ab", "cd"}},
      {"a Latin word wider than the line", "abcdefgh", 35, {"abc", "def", "gh"}},
      {"a long word moves to its own line first", "ab abcdefgh", 35, {"ab", "abc", "def", "gh"}},
      {"Latin words stay whole beside Japanese", "かPyonkボタン", 50, {"か", "Pyonk", "ボタ", "ン"}},
      {"Japanese next to Latin breaks either side", "かPyonkボタン", 70, {"かPyonk", "ボタン"}},
      {"Latin after Japanese at a space", "発射 H P", 55, {"発射 H", "P"}},
      {"a width narrower than one character", "あa b", 5, {"あ", "a", "b"}},
      {"a width of nothing", "あい", 0, {"あ", "い"}},
      {"everything fits", "開  始", 100, {"開  始"}},
      {"trailing spaces do not need room", "ab  ", 20, {"ab"}},
      {"a line feed always breaks", "ab\ncd", 100, {"ab", "cd"}},
      {"an empty text has no lines", "", 100, {}},
  };
  // A width of 0 still puts one character on each line, so no text is ever lost to a width that is
  // too small.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT(wrap_lines(c.text, c.width_px, fake_width), ElementsAreArray(c.lines));
  }
}

} // namespace
