#include "support/world.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using scene::Timer;

struct Ticks {
  explicit Ticks(test::World& world, Timer& timer) : world(world), timer(timer) {
    timer.on_timer([this] { at.push_back(this->world.clock.now); });
  }
  test::World& world;
  Timer& timer;
  std::vector<std::int64_t> at;
};

class TimerTest : public ::testing::Test {
protected:
  test::World world{test::plain_window};
  Timer& tamaT = world.window().timer("tamaT");
  Ticks ticks{world, tamaT};
  const std::int64_t start = world.clock.now;
};

TEST_F(TimerTest, EnablingStartsAFreshFullPeriodAndReEnablingChangesNothing) {
  tamaT.set_enabled(true);
  world.advance_ms(29);
  EXPECT_TRUE(ticks.at.empty());
  world.advance_ms(11);
  tamaT.set_enabled(true); // already running: the period is not restarted
  world.advance_ms(50);
  EXPECT_EQ(ticks.at, (std::vector<std::int64_t>{start + 30, start + 60, start + 90}));
}

TEST_F(TimerTest, DisablingInsideItsOwnTickStopsItEvenWhenATickFellDueMeanwhile) {
  tamaT.on_timer([&] {
    ticks.at.push_back(world.clock.now);
    world.busy_ms(45); // the next period ends while the handler runs
    tamaT.set_enabled(false);
  });
  tamaT.set_enabled(true);
  world.advance_ms(200);
  ASSERT_EQ(ticks.at.size(), 1u);

  const std::int64_t enabled_again = world.clock.now;
  tamaT.set_enabled(true);
  world.advance_ms(30);
  EXPECT_EQ(ticks.at.back(), enabled_again + 30);
}

TEST_F(TimerTest, ABusyThreadGetsOneTickAndTheMissedPeriodsAreLost) {
  tamaT.set_enabled(true);
  world.advance_ms(30);
  world.busy_ms(100); // deadlines at +60, +90 and +120 pass unserved
  world.runtime.deliver_due_timers();
  EXPECT_EQ(ticks.at.size(), 2u);
  EXPECT_EQ(world.runtime.next_timer_deadline_ms(), start + 150) << "back on the timer's own grid";
  world.advance_ms(20);
  EXPECT_EQ(ticks.at.size(), 3u);
}

TEST_F(TimerTest, LateWakesDoNotMakeTheTimerDrift) {
  tamaT.set_enabled(true);
  for (int i = 1; i <= 100; ++i) {
    const std::int64_t due = *world.runtime.next_timer_deadline_ms();
    EXPECT_EQ(due, start + 30 * i);
    world.clock.now = due + 4; // the host wakes a little late every time
    world.runtime.deliver_due_timers();
  }
  EXPECT_EQ(ticks.at.size(), 100u);
}

TEST(Timers, ThePollutantMoversTickTogetherAndTheOthersWait) {
  test::World world(test::plain_window);
  std::map<std::string_view, int> ticks;
  for (const auto& timer : world.window().timers())
    timer->on_timer([&, name = timer->name()] { ++ticks[name]; });

  for (int i = 0; i < 10; ++i) {
    world.clock.now = *world.runtime.next_timer_deadline_ms();
    world.runtime.deliver_due_timers();
  }

  EXPECT_EQ(ticks.size(), 8u);
  for (const auto& [name, count] : ticks)
    EXPECT_EQ(count, 10) << name;
  EXPECT_EQ(world.clock.now, 1'000 + 10 * 300);
}

} // namespace
