// SPDX-License-Identifier: MIT
// A game for the micro-benchmarks: the tests' game and world, with the real
// fonts measuring the captions, drawn by the real renderer into an offscreen
// surface of the window's size. Time passes only when a benchmark lets it.
#pragma once

#include "game/game_test.h"
#include "platform/sdl/drawing/font_measurer.h"
#include "platform/sdl/drawing/game_fonts.h"
#include "support/offscreen.h"

#include <algorithm>

namespace bench {

using testing_fonts::game_fonts;

inline platform::sdl::FontMeasurer& game_measurer() {
  static platform::sdl::FontMeasurer measurer(game_fonts());
  return measurer;
}

class Game : public test::Game {
public:
  Game() : test::Game(game_measurer()) {}

  scene::Runtime& runtime() { return world.runtime; }
  // Wakes once, at the earliest deadline.
  void next_tick() {
    if (const auto due = world.runtime.next_timer_deadline_ms())
      world.clock.now = std::max(world.clock.now, *due);
    world.runtime.deliver_due_timers();
  }
};

// The game's renderer drawing into memory, with the game's fonts.
struct Offscreen : test::Offscreen {
  Offscreen() : test::Offscreen(game_fonts()) {}
};

} // namespace bench
