// SPDX-License-Identifier: MIT
// Reading a data file whole, for the loaders that check a file before they
// decode it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path);

} // namespace platform
