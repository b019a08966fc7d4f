// SPDX-License-Identifier: MIT
#include "platform/files/icon_file.h"

#include <cstring>

namespace platform {

namespace {

// Reads width bytes little-endian, with the byte at the highest index most significant, so 01 02
// gives 0x0201. The caller must make sure at + width lies within bytes.
std::uint32_t read_le(std::span<const std::uint8_t> bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

bool is_png(std::span<const std::uint8_t> data) {
  static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return data.size() >= sizeof signature && std::memcmp(data.data(), signature, sizeof signature) == 0;
}

enum class Bitmap { decoded, other_depth, malformed };

// A 32-bit bitmap entry: a BITMAPINFOHEADER whose height counts the image and
// its mask, then BGRA rows from the bottom up. The alpha channel is used and
// the 1-bit mask after it ignored.
Bitmap decode_bitmap(std::span<const std::uint8_t> data, IconImage& image) {
  // 40 bytes is the BITMAPINFOHEADER, which holds every field read below.
  if (data.size() < 40) return Bitmap::malformed;
  const std::uint32_t header_size = read_le(data, 0, 4);
  const auto width = static_cast<std::int32_t>(read_le(data, 4, 4));
  const auto double_height = static_cast<std::int32_t>(read_le(data, 8, 4));
  const std::uint32_t bit_count = read_le(data, 14, 2);
  const std::uint32_t compression = read_le(data, 16, 4);
  if (bit_count != 32) return Bitmap::other_depth;
  // The height counts the image and its mask, so it must be twice the width. Only square images up
  // to 1024 pixels wide are accepted.
  if (compression != 0 || width <= 0 || width > 1024 || double_height != 2 * width) return Bitmap::malformed;
  const auto size = static_cast<std::size_t>(width);
  // Only the header and the colour pixels must fit; the mask after them is never read. With size
  // at most 1024, size * size * 4 is at most 4 MiB.
  if (header_size < 40 || data.size() < header_size + size * size * 4) return Bitmap::malformed;
  image.size = width;
  image.argb.resize(size * size);
  for (std::size_t row = 0; row < size; ++row)
    for (std::size_t column = 0; column < size; ++column) {
      // Rows are stored bottom up. With size 16, output row 0 reads stored row 15, at header_size
      // + 960.
      const std::size_t at = header_size + ((size - 1 - row) * size + column) * 4;
      const std::uint32_t b = data[at], g = data[at + 1], r = data[at + 2], a = data[at + 3];
      image.argb[row * size + column] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  return Bitmap::decoded;
}

} // namespace

IconEntries read_icon_file(std::span<const std::uint8_t> bytes) {
  IconEntries entries;
  // An icon file starts with a reserved 0 and type 1. Anything else returns empty entries with no
  // damage counted.
  if (bytes.size() < 6 || read_le(bytes, 0, 2) != 0 || read_le(bytes, 2, 2) != 1) return entries;
  const std::uint32_t count = read_le(bytes, 4, 2);
  for (std::uint32_t i = 0; i < count; ++i) {
    // Directory entries are 16 bytes each and follow the 6-byte header. The data length is at +8
    // and the offset at +12.
    const std::size_t directory = 6 + 16 * static_cast<std::size_t>(i);
    if (directory + 16 > bytes.size()) {
      // A directory cut off by the end of the file counts this entry and every entry after it as
      // damaged.
      entries.damaged += static_cast<int>(count - i);
      break;
    }
    const std::uint32_t length = read_le(bytes, directory + 8, 4);
    const std::uint32_t offset = read_le(bytes, directory + 12, 4);
    // The check is written as a subtraction so that offset + length cannot overflow.
    if (offset > bytes.size() || length > bytes.size() - offset) {
      ++entries.damaged;
      continue;
    }
    const auto data = bytes.subspan(offset, length);
    IconImage image;
    if (is_png(data)) {
      entries.pngs.push_back(data);
    } else if (const Bitmap bitmap = decode_bitmap(data, image); bitmap == Bitmap::decoded) {
      entries.bitmaps.push_back(std::move(image));
    } else if (bitmap == Bitmap::malformed) {
      ++entries.damaged;
    }
  }
  return entries;
}

} // namespace platform
