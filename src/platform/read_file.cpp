// SPDX-License-Identifier: MIT
#include "platform/read_file.h"

#include <fstream>
#include <iterator>

namespace platform {

// Gives the whole file's bytes, or nothing when it cannot be opened or reading breaks; an empty
// file gives an empty vector.
std::optional<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  // Reads raw bytes through the stream buffer, skipping no whitespace.
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return std::nullopt;
  return bytes;
}

} // namespace platform
