// SPDX-License-Identifier: MIT
// The game's course: start-up, start, countdown, time limit, the end of a
// game and its judgement, play again, quit and the home page.
#include "game/home_page.h"
#include "game/lost_messages.h"
#include "game/pyonk.h"
#include "game/tunes.h"
#include "scene/numbers.h"

namespace game {

using scene::NumberText;
using scene::TextValue;

namespace {

constexpr int show_normal = 1;

} // namespace

void Pyonk::Form_Load() {
  // The marquee of the ending shows the closing message kept in Text2.
  mes.set_caption(Text2.text());
}

void Pyonk::st_Click() {
  play_tune(game_music);
  tama.set_visible(true);
  dai.set_visible(true);
  gametime.set_enabled(true); // the 60 seconds run from here
  gamecou.set_enabled(true);
  st.set_visible(false);
  ed.set_visible(false);
  tai.set_visible(false);
  tai2.set_visible(false);
  cou.set_visible(true);
  dai.SetFocus(); // so that the space key fires
}

void Pyonk::gamecou_Timer() {
  if (TextValue(cou.caption()) > 0) cou.set_caption(NumberText(TextValue(cou.caption()) - 1));
}

void Pyonk::gametime_Timer() {
  cou.set_visible(false);
  EndGame();
}

// Ends the game and judges it by the score of this moment. It keeps no flag
// and leaves the missile timer alone: a missile still in flight may call it
// again, and every call performs its whole branch.
void Pyonk::EndGame() {
  if (TextValue(ten.caption()) >= winning_score)
    show_the_win();
  else
    show_the_loss();
}

void Pyonk::show_the_win() {
  Command1.set_visible(true);
  re.set_visible(true);
  gametime.set_enabled(false);
  gamecou.set_enabled(false);
  tama.set_visible(false);
  dai.set_visible(false);
  cou.set_visible(false);
  endT.set_enabled(true); // the Earth's ending animation
  Erath[0].set_picture(Erath[1].picture());
  close_tune(game_music);
  play_tune(winning_tune);
}

void Pyonk::show_the_loss() {
  mes2.set_visible(true);
  const int message = RandomBelow(static_cast<int>(lost_messages.size()));
  mes2.set_caption(lost_messages[static_cast<std::size_t>(message)]);
  Command1.set_visible(true);
  re.set_visible(true);
  tama.set_visible(false);
  dai.set_visible(false);
  gametime.set_enabled(false);
  gamecou.set_enabled(false);
  close_tune(game_music);
  play_tune(losing_tune);
}

void Pyonk::re_Click() {
  Unload(); // closes the music
  Show();   // a fresh window in its designed state: the title screen
}

void Pyonk::ed_Click() {
  Unload();
}

void Pyonk::Command1_Click() {
  ports().shell.open(hwnd(), "open", home_page, show_normal);
}

} // namespace game
