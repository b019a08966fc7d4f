// A game for the micro-benchmarks: the real window class and the real fonts,
// on a virtual clock, drawn by the real renderer into an offscreen surface of
// the window's size. Time passes only when a benchmark lets it.
#pragma once

#include "game/pyonk.h"
#include "null_ports.h"
#include "platform/game_fonts.h"
#include "platform/sdl/font_measurer.h"
#include "scene/runtime.h"
#include "support/offscreen.h"
#include "support/virtual_time.h"

#include <algorithm>
#include <cstdint>

namespace bench {

using testing_fonts::game_fonts;

class CountingSeeds final : public scene::SeedSource {
public:
  std::uint64_t next_seed() override { return ++seed; }
  std::uint64_t seed = 0;
};

class Game {
public:
  Game()
      : text_(game_fonts()),
        runtime({.clock = clock, .seeds = seeds_, .text = text_, .music = music_, .shell = shell_},
                game::make_pyonk) {
    runtime.start();
  }

  game::Pyonk& w() { return dynamic_cast<game::Pyonk&>(*runtime.window()); }

  // Wakes at every deadline on the way, as the host loop does.
  void advance_ms(std::int64_t ms) { test::advance_through_deadlines(runtime, clock, ms); }
  // Wakes once, at the earliest deadline.
  void next_tick() {
    if (const auto due = runtime.next_timer_deadline_ms()) clock.now = std::max(clock.now, *due);
    runtime.deliver_due_timers();
  }

  void click(const scene::Control& control) {
    const int x = static_cast<int>((control.left() + control.width() / 2) / scene::twips_per_pixel);
    const int y = static_cast<int>((control.top() + control.height() / 2) / scene::twips_per_pixel);
    runtime.pointer_moved(x, y, 0, 0);
    runtime.pointer_pressed(x, y);
    runtime.pointer_released(x, y);
  }

  // Wins the game at once, as eight hits would: the score's Change ends it.
  void win() {
    for (int i = 0; i < 8; ++i) {
      w().pollutants[static_cast<std::size_t>(i)]->set_visible(false);
      w().Text1[static_cast<std::size_t>(i)].set_text("1");
    }
    w().ten.set_caption("8");
  }

  test::VirtualClock clock;

private:
  CountingSeeds seeds_;
  platform::FontMeasurer text_;
  platform::SilentMusic music_;
  platform::NoShell shell_;

public:
  scene::Runtime runtime;
};

// The game's renderer drawing into memory, with the game's fonts.
struct Offscreen : test::Offscreen {
  Offscreen() : test::Offscreen(game_fonts()) {}
};

} // namespace bench
