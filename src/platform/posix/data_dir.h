// SPDX-License-Identifier: MIT
// Where the game's data (pictures, tunes, home page) lies: share/pyonk beside
// the executable's bin directory, in the build tree as in an installed tree.
// Never the current directory, which anyone could fill with a hostile file.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// The data directory for the executable at the given path. An installed game
// finds it at `installed_relative` from the executable's directory, which the
// build derives from the install directories (../share/pyonk unless a packager
// moves the binary or the data, say to games/ and share/games/). The build
// tree always keeps it at ../share/pyonk, so that place serves when the
// installed one does not exist.
std::filesystem::path data_directory_for(const std::filesystem::path& executable,
                                         const std::filesystem::path& installed_relative);

// The same for the layout that this build installs.
std::filesystem::path data_directory_for(const std::filesystem::path& executable);

// The data directory of the running program, or nothing when the program
// cannot tell where its own executable lies.
std::optional<std::filesystem::path> data_directory();

} // namespace platform
