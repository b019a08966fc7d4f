// SPDX-License-Identifier: MIT
// The game's tunes as the music tests name them: by their places in the
// game's own table, which the host is handed, and by the commands that the
// window sends for them.
#pragma once

#include "game/tunes.h"

#include <cstddef>
#include <string>

namespace music_commands {

constexpr std::size_t place_of(const scene::TuneRow& tune) {
  return static_cast<std::size_t>(&tune - game::tunes.data());
}

inline constexpr std::size_t game_music = place_of(game::game_music);
inline constexpr std::size_t winning_tune = place_of(game::winning_tune);
inline constexpr std::size_t losing_tune = place_of(game::losing_tune);

inline const std::string play_game = game::play_command(game::game_music);
inline const std::string play_win = game::play_command(game::winning_tune);
inline const std::string play_lose = game::play_command(game::losing_tune);
inline const std::string close_game = game::close_command(game::game_music);
inline const std::string close_win = game::close_command(game::winning_tune);
inline const std::string close_lose = game::close_command(game::losing_tune);

} // namespace music_commands
