// SPDX-License-Identifier: MIT
// The game's music commands: the verb and the file name in double quotes,
// sent as they are; the player behind the port knows each file by its name.
#include "game/pyonk.h"
#include "game/tunes.h"

#include <string>

namespace game {

void Pyonk::Form_Unload() {
  close_tune(game_music);
  close_tune(winning_tune);
  close_tune(losing_tune);
}

void Pyonk::play_tune(std::string_view file) {
  ports().music.send("play \"" + std::string(file) + "\"");
}

void Pyonk::close_tune(std::string_view file) {
  ports().music.send("close \"" + std::string(file) + "\"");
}

} // namespace game
