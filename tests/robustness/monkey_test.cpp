// SPDX-License-Identifier: MIT
// Ten virtual minutes of random input across every phase of the game, with
// the invariants checked after every event. The seed is fixed and printed on
// failure; PYONK_MONKEY_SEED chooses another.
#include "game/game_test.h"
#include "scene/numbers.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

namespace {

using scene::TextValue;

// The variable is read as a decimal number; with no variable set the fixed seed is used.
unsigned monkey_seed() {
  const char* configured = std::getenv("PYONK_MONKEY_SEED");
  return configured ? static_cast<unsigned>(std::strtoul(configured, nullptr, 10)) : 20261213u;
}

// Owns one game at a time and rebuilds it whenever the window has been unloaded, for instance
// after a close request, so the run goes on across many programs.
class Monkey {
public:
  explicit Monkey(unsigned seed) : random_(seed) {}

  // Only the pauses count toward the virtual time, not the events; an ASSERT inside check()
  // returns only from check(), so the loop must test for a fatal failure itself to stop.
  void run_for(std::int64_t virtual_ms) {
    while (elapsed_ms_ < virtual_ms) {
      if (!game_ || !game_->world.loaded()) restart_the_program();
      act();
      check("after an event");
      // An event may close the window; time is then not advanced, and the next turn starts a new
      // program.
      if (!game_->world.loaded()) continue;
      const int pause = pick(0, 400);
      game_->world.advance_ms(pause);
      elapsed_ms_ += pause;
      check("after time passed");
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

private:
  // Both bounds are included.
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void restart_the_program() {
    game_ = std::make_unique<test::Game>();
    // Forgetting the old window makes check() treat the new one as new and clear its sparkle
    // deadlines, even if the new window reuses the old address.
    window_ = nullptr;
  }

  void act() {
    test::World& world = game_->world;
    game::Pyonk& w = game_->w();
    // Negative and large coordinates also try points outside the window.
    const int x = pick(-20, 733), y = pick(-20, 713);
    // Fourteen equally likely outcomes, so pointer moves come 3 times in 14, and button clicks and
    // space taps 2 in 14 each.
    switch (pick(0, 13)) {
    case 0:
    case 1:
    case 2:
      // Half of the moves are made with the left button held, as in a drag.
      world.move_pointer_to(x, y, pick(0, 1) ? scene::mouse_button::left : 0);
      break;
    case 3:
      world.click_at(x, y);
      break;
    case 4:
      // Presses and releases are sent alone here, so unmatched presses and releases reach the
      // runtime.
      world.runtime.pointer_pressed_at(scene::pixels_to_twips(x), scene::pixels_to_twips(y));
      break;
    case 5:
      world.runtime.pointer_released_at(scene::pixels_to_twips(x), scene::pixels_to_twips(y));
      break;
    case 6:
    case 7: {
      // A click on one of the buttons that show, as a player aims.
      std::vector<scene::CommandButton*> shown;
      for (scene::CommandButton* button : {&w.st, &w.ed, &w.re, &w.Command1, &w.dai})
        if (button->visible() && (button != &w.ed || pick(0, 9) == 0)) shown.push_back(button);
      if (!shown.empty())
        world.click(*shown[static_cast<std::size_t>(pick(0, static_cast<int>(shown.size()) - 1))]);
      break;
    }
    case 8:
    case 9:
      world.tap(scene::Key::space);
      break;
    case 10:
      world.tap(scene::Key::tab, pick(0, 1) == 1);
      break;
    case 11:
      // A space press without its release, and a release without its press, test unpaired key
      // events.
      world.runtime.key_pressed(scene::Key::space, false);
      break;
    case 12:
      world.runtime.key_released(scene::Key::space);
      break;
    case 13:
      // Eight hits by hand are rare: now and then win in-process, to reach the ending.
      if (w.dai.visible() && pick(0, 3) == 0) game_->count_as_hit(8);
      // On this branch a close request comes one time in 41 and unloads the window.
      if (pick(0, 40) == 0) world.runtime.close_requested();
      break;
    }
  }

  void check(const char* when) {
    if (!game_->world.loaded()) return;
    game::Pyonk& w = game_->w();
    // A different window starts with no sparkle deadlines.
    if (&w != window_) {
      window_ = &w;
      sparkles_due_.fill(std::nullopt);
    }
    // The three counters are parsed as numbers and must stay within 0 to 8, 0 to 3 and 0 to 60.
    const double score = TextValue(w.ten.caption()), left = TextValue(w.zan.caption()),
                 seconds = TextValue(w.cou.caption());
    ASSERT_TRUE(score >= 0 && score <= 8) << when << ": score " << w.ten.caption();
    ASSERT_TRUE(left >= 0 && left <= 3) << when << ": missiles " << w.zan.caption();
    ASSERT_TRUE(seconds >= 0 && seconds <= 60) << when << ": seconds " << w.cou.caption();

    const std::array<const scene::ControlArray<scene::Label, 5>*, 4> groups{&w.kira, &w.kira2, &w.kira3,
                                                                            &w.kira4};
    const std::array<const scene::Timer*, 4> timers{&w.kiraT, &w.kira2T, &w.kira3T, &w.kira4T};
    const std::int64_t now = game_->world.clock.now;
    for (std::size_t g = 0; g < groups.size(); ++g) {
      int shown = 0;
      for (const scene::Label& sparkle : *groups[g])
        shown += sparkle.visible();
      // No group may show more than one of its five sparkles at a time.
      ASSERT_LE(shown, 1) << when << ": group " << g + 1;
      // The deadline is set the first time the group's timer is seen enabled and is kept for the
      // rest of this window: with an interval of 500 seen at 1000 ms, from 1500 ms on exactly one
      // sparkle of that group must show.
      if (timers[g]->enabled() && !sparkles_due_[g]) sparkles_due_[g] = now + timers[g]->interval_ms();
      if (sparkles_due_[g] && now >= *sparkles_due_[g]) {
        ASSERT_EQ(shown, 1) << when << ": group " << g + 1;
      }
    }
  }

  std::mt19937 random_;
  std::unique_ptr<test::Game> game_;
  const game::Pyonk* window_ = nullptr;
  // When each sparkle group has surely twinkled once in this window.
  std::array<std::optional<std::int64_t>, 4> sparkles_due_{};
  std::int64_t elapsed_ms_ = 0;
};

TEST(Monkey, TenVirtualMinutesOfRandomInputKeepEveryInvariant) {
  const unsigned seed = monkey_seed();
  SCOPED_TRACE("PYONK_MONKEY_SEED=" + std::to_string(seed));
  // Ten virtual minutes are 600000 ms; the trace above prints the seed with any failure.
  Monkey(seed).run_for(10 * 60 * 1000);
}

} // namespace
