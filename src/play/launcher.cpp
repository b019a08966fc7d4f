// SPDX-License-Identifier: MIT
// The launcher and its missile: the launcher follows the pointer, a click or
// the space key fires, and the missile flies up until it has left the window.
#include "game/pyonk.h"
#include "scene/numbers.h"

namespace game {

using scene::NumberText;
using scene::TextValue;

namespace {

constexpr Twips flight_step = 100;

} // namespace

// Centres the launcher under the pointer, wherever that puts it, and the
// resting missile over the launcher; a flying missile keeps its column.
void Pyonk::Form_MouseMove(int, int, Twips X, Twips) {
  dai.set_left(X - dai.width() / 2);
  if (!tamaT.enabled()) tama.set_left(dai.left() + dai.width() / 2 - tama.width() / 2);
}

void Pyonk::dai_Click() {
  tamaT.set_enabled(true);
  dai.set_enabled(false);
  zan.set_caption(NumberText(TextValue(zan.caption()) - 1));
}

// Every tick moves the missile, then tests it against the pollutants, also
// in the tick in which the last missile ended the game.
void Pyonk::tamaT_Timer() {
  move_missile();
  test_hits_and_score();
}

void Pyonk::move_missile() {
  if (tama.top() > -tama.height()) {
    tama.set_top(tama.top() - flight_step);
  } else if (TextValue(zan.caption()) != 0) {
    reload();
  } else {
    tamaT.set_enabled(false);
    EndGame(); // the missile stays above the window
  }
}

// Puts the missile back on the launcher where it stands now, ready to fire.
void Pyonk::reload() {
  tama.set_top(dai.top() - tama.height());
  tama.set_left(dai.left() + dai.width() / 2 - tama.width() / 2);
  dai.set_enabled(true);
  tamaT.set_enabled(false);
}

} // namespace game
