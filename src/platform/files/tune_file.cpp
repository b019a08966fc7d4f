// SPDX-License-Identifier: MIT
#include "platform/files/tune_file.h"

#include <cstring>

namespace platform {

namespace {

// Reads the most significant byte first. The caller checks that the bytes exist.
std::uint32_t big_endian(std::span<const std::uint8_t> bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i)
    value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

bool tag_at(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  const std::size_t length = std::strlen(tag);
  // The length check comes first, so a tag near the end never reads past the bytes.
  return at + length <= bytes.size() && std::memcmp(bytes.data() + at, tag, length) == 0;
}

} // namespace

std::optional<std::string> tune_rendering(std::string_view designed_file) {
  constexpr std::string_view midi = ".mid";
  // "a.mid" becomes "a.mp3". The match is case-sensitive, so ".MID" yields nothing.
  if (designed_file.ends_with(midi)) {
    designed_file.remove_suffix(midi.size());
    return std::string(designed_file) + ".mp3";
  }
  if (designed_file.ends_with(".mp3")) return std::string(designed_file);
  return std::nullopt;
}

std::string mp3_problem(std::span<const std::uint8_t> bytes) {
  std::size_t at = 0;
  // The ID3v2 size is four 7-bit groups after the 10-byte header. Size bytes 00 00 02 01 give 257,
  // so frames start at 267.
  if (tag_at(bytes, 0, "ID3") && bytes.size() >= 10)
    at = 10 + ((std::size_t(bytes[6]) << 21) | (std::size_t(bytes[7]) << 14) | (std::size_t(bytes[8]) << 7) |
               bytes[9]);
  std::size_t end = bytes.size();
  // An ID3v1 tag is the last 128 bytes when they begin with "TAG".
  if (end >= 128 && tag_at(bytes, end - 128, "TAG")) end -= 128;
  // An empty file, or one holding only tags, has no frames and is refused.
  if (at >= end) return "no MP3 frames";

  // Kilobits per second by bitrate index, for MPEG-1 and for MPEG-2 and 2.5.
  static constexpr int mpeg1_kbps[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static constexpr int mpeg2_kbps[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
  static constexpr int mpeg1_hz[4] = {44100, 48000, 32000, 0};
  while (at < end) {
    if (end - at < 4) return "the last MP3 frame is cut off";
    const std::uint32_t header = big_endian(bytes, at, 4);
    const std::uint32_t version = (header >> 19) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    // The header needs 11 set sync bits, must not use the reserved version 1, and must have layer
    // bits 01 (Layer III).
    if ((header >> 21) != 0x7FF || version == 1 || ((header >> 17) & 3) != 1) return "not MP3 audio frames";
    const bool mpeg1 = version == 3;
    const int kbps = (mpeg1 ? mpeg1_kbps : mpeg2_kbps)[(header >> 12) & 15];
    const int base_hz = mpeg1_hz[(header >> 10) & 3];
    // Bitrate index 0 or 15 and sample-rate index 3 give zero here and are refused.
    if (kbps == 0 || base_hz == 0) return "an MP3 frame with a bad bitrate or sample rate";
    // MPEG-2 halves the MPEG-1 sample rate and MPEG-2.5 quarters it.
    const int hz = mpeg1 ? base_hz : version == 2 ? base_hz / 2 : base_hz / 4;
    const std::size_t length =
        static_cast<std::size_t>((mpeg1 ? 144000 : 72000) * kbps / hz) + ((header >> 9) & 1);
    if (length > end - at) return "the last MP3 frame is cut off";
    at += length;
  }
  // An empty text means every byte up to the end belongs to a whole frame.
  return {};
}

} // namespace platform
