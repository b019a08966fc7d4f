// SPDX-License-Identifier: MIT
// UTF-8 decoding for the text code: captions are UTF-8, while glyph checks and
// line breaking work on code points.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform::utf8 {

inline constexpr char32_t replacement = U'\uFFFD';

// Decodes the code point that starts at pos and moves pos past it. A malformed
// or overlong sequence, a surrogate or a value beyond U+10FFFF yields U+FFFD
// and moves on by one byte, so that decoding always makes progress.
constexpr char32_t next(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t length = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, minimum = 0x10000;
  } else {
    ++pos;
    return replacement;
  }
  if (pos + length > text.size()) {
    ++pos;
    return replacement;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char continuation = byte(pos + i);
    if ((continuation & 0xC0) != 0x80) {
      ++pos;
      return replacement;
    }
    code = (code << 6) | (continuation & 0x3F);
  }
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++pos;
    return replacement;
  }
  pos += length;
  return code;
}

} // namespace platform::utf8
