// SPDX-License-Identifier: MIT
// The pollutants' drift: each of the eight labels wanders over the Earth
// picture on its own timer, pushed back from its edges or jumping at random.
#include "game/pyonk.h"

namespace game {

namespace {

constexpr Twips push = 700;
constexpr int longest_jump = 700;

// The four diagonal directions of a jump: right-down, left-up, right-up, left-down.
constexpr int across[4] = {+1, -1, +1, -1};
constexpr int down[4] = {+1, -1, -1, +1};

} // namespace

// One tick of a pollutant. The Earth rectangle is read afresh every time, as
// the ending moves it. Twips are single precision, so each edge is brought to
// single precision as it is computed, before the comparison.
void Pyonk::drift(Label& pollutant) {
  const Image& earth = Erath[0];
  if (pollutant.left() <= earth.left())
    pollutant.set_left(pollutant.left() + push);
  else if (pollutant.left() >= earth.left() + earth.width() - pollutant.width())
    pollutant.set_left(pollutant.left() - push);
  else if (pollutant.top() <= earth.top())
    pollutant.set_top(pollutant.top() + push);
  else if (pollutant.top() >= earth.top() + earth.height() - pollutant.height())
    pollutant.set_top(pollutant.top() - push);
  else
    jump(pollutant);
}

// A diagonal jump: the direction is drawn first, then the step.
void Pyonk::jump(Label& pollutant) {
  const auto direction = static_cast<std::size_t>(RandomBelow(4));
  const int step = RandomBelow(longest_jump);
  pollutant.set_left(pollutant.left() + static_cast<Twips>(across[direction] * step));
  pollutant.set_top(pollutant.top() + static_cast<Twips>(down[direction] * step));
}

void Pyonk::Co2T_Timer() {
  drift(CO2);
}
void Pyonk::Co22T_Timer() {
  drift(CO22);
}
void Pyonk::SOxT_Timer() {
  drift(SOx);
}
void Pyonk::SOx2T_Timer() {
  drift(SOx2);
}
void Pyonk::NOxt_Timer() {
  drift(NOx);
}
void Pyonk::Nox2T_Timer() {
  drift(NOx2);
}
void Pyonk::DXNT_Timer() {
  drift(DXN);
}
void Pyonk::DXN2T_Timer() {
  drift(DXN2);
}

} // namespace game
