// SPDX-License-Identifier: MIT
#include "platform/files/read_file.h"

#include <fstream>

namespace platform {

std::optional<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path) {
  // Read at its size in one go: growing the buffer as the bytes come would
  // hold a tune of 0.6 MB in up to three times that while it is read.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  if (size < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  file.seekg(0);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    return std::nullopt;
  return bytes;
}

} // namespace platform
