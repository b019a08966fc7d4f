// SPDX-License-Identifier: MIT
// The closing message of the ending, scrolling across the window without end.
#include "game/pyonk.h"

namespace game {

namespace {

constexpr Twips marquee_step = 150;

} // namespace

// Moves the message left until it has wholly left the window, then puts it
// just beyond the right edge to come in again.
void Pyonk::mesT_Timer() {
  if (mes.left() > -mes.width())
    mes.set_left(mes.left() - marquee_step);
  else
    mes.set_left(scale_width());
}

} // namespace game
