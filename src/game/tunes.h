// SPDX-License-Identifier: MIT
// The game's three tunes, by the file names that also name them to the
// player. The table travels to the host in the window's design, and the
// music commands name its rows: a tune renamed here is renamed everywhere.
#pragma once

#include "scene/window_design.h"

#include <array>
#include <string>

namespace game {

inline constexpr std::array<scene::TuneRow, 3> tunes{{
    // The game music lasts the whole minute of a game, and streams. The
    // other two are short and are decoded whole: a lost game that turns into
    // a win sounds both at once, and a mixer streams one tune at a time.
    {.file = "pyonkgame2.mid", .playback = scene::TunePlayback::streamed},
    {.file = "pyonkgame3.mid"},
    {.file = "lose2.mp3"},
}};

inline constexpr const scene::TuneRow& game_music = tunes[0];
inline constexpr const scene::TuneRow& winning_tune = tunes[1];
inline constexpr const scene::TuneRow& losing_tune = tunes[2];

// The command texts that the window sends for a tune, as the design writes
// them: the verb and the tune's file in double quotes.
std::string play_command(const scene::TuneRow& tune);
std::string close_command(const scene::TuneRow& tune);

} // namespace game
