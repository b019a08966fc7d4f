// SPDX-License-Identifier: MIT
// Feeds any bytes to the icon reader as if they were the shipped icon file.
// Besides crashing or reading outside the bytes, the reader must not hand
// back a PNG entry that lies outside them or a bitmap whose pixels do not
// fill its square.
#include "platform/files/icon_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const platform::IconEntries entries = platform::read_icon_file(bytes);
  for (const auto& png : entries.pngs)
    if (png.data() < bytes.data() || png.data() + png.size() > bytes.data() + bytes.size()) std::abort();
  for (const auto& bitmap : entries.bitmaps)
    if (bitmap.size <= 0 || bitmap.argb.size() != static_cast<std::size_t>(bitmap.size) * bitmap.size)
      std::abort();
  return 0;
}
