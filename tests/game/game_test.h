// SPDX-License-Identifier: MIT
// The game's window in the test world, with the player's moves as helpers.
// Every move goes through the runtime's router, as the host delivers input.
#pragma once

#include "game/designed_state.h"
#include "game/pyonk.h"
#include "support/world.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test {

class Game {
public:
  Game() = default;
  // A game whose labels take the size of their text as `measurer` gives it.
  explicit Game(scene::TextMeasurer& measurer) : world(game::make_pyonk, &measurer) {}

  // The current window: play again replaces it.
  game::Pyonk& w() { return world.window_as<game::Pyonk>(); }

  void start() { world.click(w().st); }
  void fire() { world.click(w().dai); }
  // Keeps the pollutants where a test puts them.
  void stop_the_drift() {
    for (scene::Timer* mover :
         {&w().Co2T, &w().Co22T, &w().SOxT, &w().SOx2T, &w().NOxt, &w().Nox2T, &w().DXNT, &w().DXN2T})
      mover->set_enabled(false);
  }
  // Takes every pollutant out of the missile's way.
  void clear_the_sky() {
    for (scene::Label* pollutant : w().pollutants)
      pollutant->set_left(-5000);
  }
  // Starts a game with the pollutants held still and out of the missile's way.
  void start_in_a_clear_sky() {
    start();
    stop_the_drift();
    clear_the_sky();
  }
  // Puts a pollutant where the missile will be after its next move, offset
  // by (dx, dy) from their top left corners meeting.
  void place_on_missiles_path(scene::Label& pollutant, float dx, float dy) {
    pollutant.set_left(w().tama.left() + dx);
    pollutant.set_top(w().tama.top() - 100 + dy);
  }
  // Marks the first pollutants as hit, as earlier missiles would have, and
  // writes the score.
  void count_as_hit(int how_many) {
    for (int i = 0; i < how_many; ++i) {
      w().pollutants[static_cast<std::size_t>(i)]->set_visible(false);
      w().Text1[static_cast<std::size_t>(i)].set_text("1");
    }
    w().ten.set_caption(std::to_string(how_many));
  }
  // Wins with three missiles through real hits, the drift running: every
  // jump is scripted to a step of 0, so the pollutants stay at their
  // designed places, and each missile flies up a column that crosses two or
  // three of them.
  void win_with_three_missiles() {
    world.seeds.script_draws(700, 0, 100'000);
    start();
    for (const int column_pixels : {233, 354, 486}) {
      world.move_pointer_to(column_pixels, 650); // below the Earth and the launcher
      fire();
      ticks_of(w().tamaT, 93);
    }
  }

  // Plays one game to its end, a win inside the score's Change or a loss on
  // time with the missile reloading unseen, then clicks play again.
  void play_a_game_and_play_again(bool win) {
    start();
    fire();
    if (win) {
      count_as_hit(8);
      world.advance_ms(6'000); // the ending and some marquee
    } else {
      world.advance_ms(61'000);
    }
    ASSERT_TRUE(w().re.visible());
    world.click(w().re);
  }

  // Lets n periods of a timer pass.
  void ticks_of(const scene::Timer& timer, int n) {
    world.advance_ms(static_cast<std::int64_t>(timer.interval_ms()) * n);
  }

  const std::vector<std::string>& music() const { return world.music.commands; }

  World world{game::make_pyonk};
};

// A fixture for tests that play one game.
class GameTest : public ::testing::Test, public Game {};

} // namespace test
