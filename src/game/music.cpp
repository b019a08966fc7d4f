// SPDX-License-Identifier: MIT
// The game's music commands: the verb and the file name in double quotes,
// sent as they are; the player behind the port knows each file by its name.
#include "game/pyonk.h"
#include "game/tunes.h"

#include <string>

namespace game {

std::string play_command(const scene::TuneRow& tune) {
  return "play \"" + std::string(tune.file) + "\"";
}

std::string close_command(const scene::TuneRow& tune) {
  return "close \"" + std::string(tune.file) + "\"";
}

void Pyonk::Form_Unload() {
  close_tune(game_music);
  close_tune(winning_tune);
  close_tune(losing_tune);
}

void Pyonk::play_tune(const scene::TuneRow& tune) {
  ports().music.send(play_command(tune));
}

void Pyonk::close_tune(const scene::TuneRow& tune) {
  ports().music.send(close_command(tune));
}

} // namespace game
