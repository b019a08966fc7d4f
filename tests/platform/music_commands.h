// SPDX-License-Identifier: MIT
// The game's music commands, as the window sends them, for the music tests.
#pragma once

#include <string_view>

namespace music_commands {

constexpr std::string_view play_game = R"(play "pyonkgame2.mid")";
constexpr std::string_view play_win = R"(play "pyonkgame3.mid")";
constexpr std::string_view play_lose = R"(play "lose2.mp3")";
constexpr std::string_view close_game = R"(close "pyonkgame2.mid")";
constexpr std::string_view close_win = R"(close "pyonkgame3.mid")";
constexpr std::string_view close_lose = R"(close "lose2.mp3")";

} // namespace music_commands
