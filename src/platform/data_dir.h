// Where the game's data (pictures, tunes, home page) lies: share/pyonk beside
// the executable's bin directory, in the build tree as in an installed tree.
// Never the current directory, which anyone could fill with a hostile file.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// The data directory for the executable at the given path.
std::filesystem::path data_directory_for(const std::filesystem::path& executable);

// The data directory of the running program, or nothing when the program
// cannot tell where its own executable lies.
std::optional<std::filesystem::path> data_directory();

} // namespace platform
