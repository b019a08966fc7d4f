// SPDX-License-Identifier: MIT
#include "support/world.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace {

using scene::Timer;

// A quick timer that starts stopped, and two slower ones that run from the
// load, as a game's movers do.
constexpr std::array<scene::TimerRow, 3> timers{{
    {.name = "quick", .interval_ms = 30},
    {.name = "mover", .interval_ms = 300, .enabled = true},
    {.name = "other_mover", .interval_ms = 300, .enabled = true},
}};
// A design with timers and no elements.
const scene::WindowDesign design{.window = {.scale_width = 3000, .scale_height = 3000}, .timers = timers};

// Records the clock time of each tick of one timer.
struct Ticks {
  explicit Ticks(test::World& world, Timer& timer) : world(world), timer(timer) {
    // The lambda captures only this, so the clock is reached through the member world.
    timer.on_timer([this] { at.push_back(this->world.clock.now); });
  }
  test::World& world;
  Timer& timer;
  std::vector<std::int64_t> at;
};

class TimerTest : public ::testing::Test {
protected:
  TimerTest() {
    // Only the quick timer's deadlines wake the tests below.
    for (const char* mover : {"mover", "other_mover"})
      world.window().timer(mover).set_enabled(false);
  }
  // Members are built in declaration order, so world exists before quick, ticks and start read it.
  test::World world{test::plain_window(design)};
  Timer& quick = world.window().timer("quick");
  Ticks ticks{world, quick};
  // Read while quick is still stopped, so each expected deadline below counts from here.
  const std::int64_t start = world.clock.now;
};

TEST_F(TimerTest, EnablingStartsAFreshFullPeriodAndReEnablingChangesNothing) {
  // Enabling at start puts the first deadline at start + 30.
  quick.set_enabled(true);
  world.advance_ms(29);
  EXPECT_TRUE(ticks.at.empty());
  // Now at start + 40, after one tick at start + 30.
  world.advance_ms(11);
  quick.set_enabled(true); // already running: the period is not restarted
  world.advance_ms(50);
  // The later ticks at +60 and +90 stay on the grid set by the first enable.
  EXPECT_EQ(ticks.at, (std::vector<std::int64_t>{start + 30, start + 60, start + 90}));
}

TEST_F(TimerTest, DisablingInsideItsOwnTickStopsItEvenWhenATickFellDueMeanwhile) {
  quick.on_timer([&] {
    ticks.at.push_back(world.clock.now);
    // The clock runs to start + 75 inside the handler, past the +60 deadline.
    world.busy_ms(45); // the next period ends while the handler runs
    quick.set_enabled(false);
  });
  quick.set_enabled(true);
  // Though +60 passed during the handler, the disable wins and no tick arrives in the next 200 ms.
  world.advance_ms(200);
  ASSERT_EQ(ticks.at.size(), 1u);

  const std::int64_t enabled_again = world.clock.now;
  quick.set_enabled(true);
  world.advance_ms(30);
  // The new enable starts a full period from now, not from the old grid.
  EXPECT_EQ(ticks.at.back(), enabled_again + 30);
}

TEST_F(TimerTest, ABusyThreadGetsOneTickAndTheMissedPeriodsAreLost) {
  quick.set_enabled(true);
  world.advance_ms(30);
  world.busy_ms(100); // deadlines at +60, +90 and +120 pass unserved
  // One tick for the three missed deadlines, delivered at start + 130.
  world.runtime.deliver_due_timers();
  EXPECT_EQ(ticks.at.size(), 2u);
  // 150 is the first multiple of 30 after 130.
  EXPECT_EQ(world.runtime.next_timer_deadline_ms(), start + 150) << "back on the timer's own grid";
  world.advance_ms(20);
  EXPECT_EQ(ticks.at.size(), 3u);
}

TEST_F(TimerTest, LateWakesDoNotMakeTheTimerDrift) {
  quick.set_enabled(true);
  for (int i = 1; i <= 100; ++i) {
    const std::int64_t due = *world.runtime.next_timer_deadline_ms();
    // Each deadline stays 30 ms after the previous one, not after the late wake, so the 4 ms never
    // adds up.
    EXPECT_EQ(due, start + 30 * i);
    world.clock.now = due + 4; // the host wakes a little late every time
    world.runtime.deliver_due_timers();
  }
  EXPECT_EQ(ticks.at.size(), 100u);
}

TEST(Timers, TimersEnabledAtLoadTickTogetherAndTheOthersWait) {
  test::World world(test::plain_window(design));
  std::map<std::string_view, int> ticks;
  for (const auto& timer : world.window().timers())
    timer->on_timer([&, name = timer->name()] { ++ticks[name]; });

  for (int i = 0; i < 10; ++i) {
    // Jumps the clock to each deadline in turn; the first is 300 ms after the start.
    world.clock.now = *world.runtime.next_timer_deadline_ms();
    world.runtime.deliver_due_timers();
  }

  // quick never ticks because the design leaves it stopped.
  EXPECT_EQ(ticks, (std::map<std::string_view, int>{{"mover", 10}, {"other_mover", 10}}));
  // Ten periods of 300 ms from a clock that starts at 1000.
  EXPECT_EQ(world.clock.now, 1'000 + 10 * 300);
}

TEST(Timers, ATickThatStopsATimerDueWithItKeepsThatTimerFromTicking) {
  test::World world(test::plain_window(design));
  Timer& other_mover = world.window().timer("other_mover");
  int other_ticks = 0;
  // Both movers fall due at 300; mover ticks first and stops other_mover, whose due tick is then
  // dropped.
  world.window().timer("mover").on_timer([&] { other_mover.set_enabled(false); });
  other_mover.on_timer([&] { ++other_ticks; });

  world.advance_ms(300);

  EXPECT_EQ(other_ticks, 0);
}

TEST(Timers, TheTickObserverHearsEachTickJustAroundItsHandler) {
  struct Observer final : scene::TickObserver {
    void before_tick(const Timer& timer) override { heard.push_back("before " + std::string(timer.name())); }
    void after_tick(const Timer& timer) override { heard.push_back("after " + std::string(timer.name())); }
    std::vector<std::string> heard;
  } observer;
  test::World world(test::plain_window(design));
  // The runtime calls the observer around each timer tick from here on.
  world.runtime.observe_ticks(&observer);
  world.window().timer("mover").on_timer([&] { observer.heard.push_back("mover ticks"); });
  // Stopping other_mover leaves mover the only timer ticking at 300.
  world.window().timer("other_mover").set_enabled(false);

  world.advance_ms(300);

  EXPECT_EQ(observer.heard, (std::vector<std::string>{"before mover", "mover ticks", "after mover"}));
}

TEST(Timers, AWindowWithATimerWithoutAPositiveIntervalIsNeverBuilt) {
  // A zero interval and a negative one are both refused.
  for (const int interval_ms : {0, -300}) {
    SCOPED_TRACE(interval_ms);
    const std::array<scene::TimerRow, 2> rows{{
        {.name = "mover", .interval_ms = 300, .enabled = true},
        {.name = "stuck", .interval_ms = interval_ms},
    }};
    const scene::WindowDesign faulty{.window = {.scale_width = 3000, .scale_height = 3000}, .timers = rows};
    try {
      test::World world(test::plain_window(faulty));
      // Reached only when construction did not throw.
      ADD_FAILURE() << "the window was built";
    } catch (const std::logic_error& refusal) {
      // The message names the faulty timer.
      EXPECT_STREQ(refusal.what(), "the timer stuck has no interval");
    }
  }
}

} // namespace
