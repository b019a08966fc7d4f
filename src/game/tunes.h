// SPDX-License-Identifier: MIT
// The game's three tunes, by the file names that also name them to the player.
#pragma once

#include <string_view>

namespace game {

inline constexpr std::string_view game_music = "pyonkgame2.mid";
inline constexpr std::string_view winning_tune = "pyonkgame3.mid";
inline constexpr std::string_view losing_tune = "lose2.mp3";

} // namespace game
