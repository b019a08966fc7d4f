// SPDX-License-Identifier: MIT
// The Earth's ending animation after a win: the shining Earth narrows to a
// near square centred across the window, slides down to the middle, and then
// hands over to the sparkles and the marquee.
#include "game/pyonk.h"

namespace game {

namespace {

constexpr Twips wider_than_high = 200;
constexpr Twips narrowing_step = 100;
constexpr Twips descent_step = 100;

} // namespace

// Each tick works from the current geometry alone, so enabling the timer
// again changes nothing: the animation goes on from where it stands.
void Pyonk::endT_Timer() {
  Image& earth = Erath[0];
  if (earth.width() > earth.height() + wider_than_high) {
    earth.set_width(earth.width() - narrowing_step);
    earth.set_left(scale_width() / 2 - earth.width() / 2);
  } else if (earth.top() < scale_height() / 2 - earth.height() / 2) {
    earth.set_top(earth.top() + descent_step);
  } else {
    StartSparkles();
    mes.set_visible(true);
    mesT.set_enabled(true);
    endT.set_enabled(false);
  }
}

void Pyonk::StartSparkles() {
  kiraT.set_enabled(true);
  kira2T.set_enabled(true);
  kira3T.set_enabled(true);
  kira4T.set_enabled(true);
}

} // namespace game
