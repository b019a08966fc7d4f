// SPDX-License-Identifier: MIT
// The sparkles of the ending: four groups of five, each twinkling on its own
// timer around the shining Earth.
#include "game/pyonk.h"

namespace game {

// Both steps run in one tick, so a group never shows with all five hidden.
void Pyonk::twinkle(const ControlArray<Label, 5>& group) {
  for (Label& sparkle : group)
    sparkle.set_visible(false);
  group[static_cast<std::size_t>(RandomBelow(static_cast<int>(group.size())))].set_visible(true);
}

void Pyonk::kiraT_Timer() {
  twinkle(kira);
}
void Pyonk::kira2T_Timer() {
  twinkle(kira2);
}
void Pyonk::kira3T_Timer() {
  twinkle(kira3);
}
void Pyonk::kira4T_Timer() {
  twinkle(kira4);
}

} // namespace game
