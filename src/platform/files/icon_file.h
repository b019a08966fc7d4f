// SPDX-License-Identifier: MIT
// Reads the images of a Windows icon file, for the window manager's icon list.
// Entries stored as PNG and as 32-bit bitmaps with alpha are decoded; entries
// of fewer colours (kept for old desktops) are skipped.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

struct IconImage {
  int size = 0;                    // width and height in pixels
  std::vector<std::uint32_t> argb; // row by row from the top, alpha in the high byte
};

// The PNG entries' bytes, for the caller to decode, and the decoded bitmaps.
struct IconEntries {
  std::vector<IconImage> bitmaps;
  std::vector<std::span<const std::uint8_t>> pngs;
  int damaged = 0; // entries that are malformed or lie beyond the end of the file
};

// Damaged entries are counted and skipped; a file that is not an icon at all
// yields nothing.
IconEntries read_icon_file(std::span<const std::uint8_t> bytes);

} // namespace platform
