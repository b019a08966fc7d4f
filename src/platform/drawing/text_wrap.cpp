// SPDX-License-Identifier: MIT
#include "platform/drawing/text_wrap.h"

#include "platform/drawing/utf8.h"

#include <cstddef>

namespace platform {
namespace {

// The ideographic space separates phrases as a space separates words: at a
// break it is dropped too, rather than left to indent the next line.
bool is_space(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\u3000';
}

// Where a line may end before `after`: after a run of spaces, or next to an
// East Asian character. Never before a space: spaces hang at the end of a line.
bool may_break_between(char32_t before, char32_t after) {
  if (is_space(after)) return false;
  if (is_space(before)) return true;
  return breaks_anywhere(before) || breaks_anywhere(after);
}

struct CodePoint {
  std::size_t begin = 0;
  std::size_t end = 0;
  char32_t value = 0;
};

std::vector<CodePoint> decode(std::string_view text) {
  std::vector<CodePoint> code_points;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t begin = pos;
    const char32_t value = utf8::next(text, pos);
    code_points.push_back({begin, pos, value});
  }
  return code_points;
}

// Breaks one paragraph (a text without line feeds) greedily: each line takes
// as many characters as fit and ends at the last break opportunity before the
// first character that does not fit, or just before that character when the
// line has no opportunity.
void wrap_paragraph(std::string_view text, int width_px,
                    const std::function<int(std::string_view)>& measure_px, std::vector<std::string>& lines) {
  const std::vector<CodePoint> cps = decode(text);
  const std::size_t count = cps.size();
  const auto slice = [&](std::size_t first, std::size_t last) {
    return first < last ? text.substr(cps[first].begin, cps[last - 1].end - cps[first].begin)
                        : std::string_view{};
  };
  if (count == 0) {
    lines.emplace_back();
    return;
  }
  std::size_t start = 0;
  while (start < count) {
    std::size_t end = count;
    std::size_t last_break = start; // start itself means no opportunity yet
    bool has_glyph = false;
    for (std::size_t i = start; i < count; ++i) {
      const char32_t c = cps[i].value;
      if (has_glyph && may_break_between(cps[i - 1].value, c)) last_break = i;
      if (is_space(c)) continue;
      // The first character of a line is always taken, so that a width
      // narrower than one character still makes progress.
      if (has_glyph && measure_px(slice(start, i + 1)) > width_px) {
        end = last_break > start ? last_break : i;
        break;
      }
      has_glyph = true;
    }
    std::size_t last = end;
    while (last > start && is_space(cps[last - 1].value))
      --last;
    lines.emplace_back(slice(start, last));
    start = end;
    while (start < count && is_space(cps[start].value))
      ++start;
  }
}

} // namespace

bool breaks_anywhere(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F)       // Hangul jamo
         || (c >= 0x2E80 && c <= 0x303E)    // CJK radicals, symbols and punctuation, ideographic space
         || (c >= 0x3041 && c <= 0x33FF)    // hiragana, katakana, bopomofo, CJK compatibility
         || (c >= 0x3400 && c <= 0x4DBF)    // CJK extension A
         || (c >= 0x4E00 && c <= 0x9FFF)    // CJK unified ideographs
         || (c >= 0xA000 && c <= 0xA4CF)    // Yi
         || (c >= 0xAC00 && c <= 0xD7A3)    // Hangul syllables
         || (c >= 0xF900 && c <= 0xFAFF)    // CJK compatibility ideographs
         || (c >= 0xFE30 && c <= 0xFE4F)    // CJK compatibility forms
         || (c >= 0xFF00 && c <= 0xFFEF)    // full-width and half-width forms, half-width katakana
         || (c >= 0x20000 && c <= 0x3FFFD); // CJK extensions B and later
}

std::vector<std::string> wrap_lines(std::string_view text, int width_px,
                                    const std::function<int(std::string_view)>& measure_px) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t feed = text.find('\n', start);
    if (feed == std::string_view::npos) feed = text.size();
    std::string_view paragraph = text.substr(start, feed - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    wrap_paragraph(paragraph, width_px, measure_px, lines);
    start = feed + 1;
  }
  return lines;
}

} // namespace platform
