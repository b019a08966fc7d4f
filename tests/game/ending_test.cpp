// SPDX-License-Identifier: MIT
#include "game/game_test.h"

namespace {

class Ending : public test::GameTest {
protected:
  // A won game: all eight pollutants hit, the score's Change ends the game.
  void win() {
    start();
    count_as_hit(8);
  }
  int visible_in(const scene::ControlArray<scene::Label, 5>& group) {
    int shown = 0;
    for (const scene::Label& sparkle : group)
      shown += sparkle.visible();
    return shown;
  }
};

TEST_F(Ending, TheEarthNarrowsThenDescendsThenHandsOverToTheSparkles) {
  win();
  scene::Image& earth = w().Erath[0];
  EXPECT_EQ(earth.picture(), game::picture::shining_earth);

  ticks_of(w().endT, 1);
  EXPECT_EQ(earth.width(), 10595);
  EXPECT_EQ(earth.left(), 57.5f);
  ticks_of(w().endT, 48);
  EXPECT_EQ(earth.width(), 5795);
  EXPECT_EQ(earth.left(), 2457.5f);
  EXPECT_EQ(earth.top(), 0);
  ticks_of(w().endT, 24);
  EXPECT_EQ(earth.top(), 2400);
  EXPECT_TRUE(w().endT.enabled());
  EXPECT_FALSE(w().mes.visible());

  ticks_of(w().endT, 1);
  EXPECT_FALSE(w().endT.enabled());
  EXPECT_TRUE(w().mes.visible());
  EXPECT_TRUE(w().mesT.enabled());
  for (const scene::Timer* sparkles : {&w().kiraT, &w().kira2T, &w().kira3T, &w().kira4T})
    EXPECT_TRUE(sparkles->enabled()) << sparkles->name();
  EXPECT_EQ(earth.height(), 5655);

  // Enabling it again after the finish only repeats the finish.
  w().endT.set_enabled(true);
  ticks_of(w().endT, 1);
  EXPECT_FALSE(w().endT.enabled());
  EXPECT_EQ(earth.left(), 2457.5f);
  EXPECT_EQ(earth.top(), 2400);
  EXPECT_EQ(earth.width(), 5795);
}

TEST_F(Ending, AnEarthAtMostTwoHundredTwipsWiderThanHighIsNotNarrowed) {
  win();
  scene::Image& earth = w().Erath[0];
  earth.set_width(earth.height() + 200);
  earth.set_top(3000); // already below the centred top
  ticks_of(w().endT, 1);
  EXPECT_EQ(earth.width(), 5855);
  EXPECT_EQ(earth.top(), 3000);
  EXPECT_TRUE(w().mes.visible()) << "the first tick finishes";
}

// The whole animation, watched through the clock rather than counted in
// ticks: its first step comes after 50 ms and its finish after 3,700 ms.
TEST_F(Ending, TheAnimationStepsEveryFiftyMillisecondsAndFinishesAfterThreePointSevenSeconds) {
  win();
  const scene::Image& earth = w().Erath[0];
  world.advance_ms(49);
  EXPECT_EQ(earth.width(), 10695);
  world.advance_ms(1);
  EXPECT_EQ(earth.width(), 10595);
  world.advance_ms(3'700 - 50 - 1);
  EXPECT_FALSE(w().mes.visible()) << "at 3,699 ms";
  EXPECT_EQ(earth.top(), 2400);
  world.advance_ms(1);
  EXPECT_TRUE(w().mes.visible()) << "at 3,700 ms";
  EXPECT_FALSE(w().endT.enabled());
}

// Each group's ticks, seen on screen: the test shows all five sparkles of
// every group, and a group that then shows only one has just twinkled.
TEST_F(Ending, EachSparkleGroupTwinklesOnItsOwnPeriod) {
  win();
  world.advance_ms(3'700);
  ASSERT_TRUE(w().mes.visible()) << "the sparkles start with the marquee";
  const std::pair<const scene::ControlArray<scene::Label, 5>*, std::vector<int>> groups[] = {
      {&w().kira, {110, 220, 330, 440}},
      {&w().kira2, {105, 210, 315, 420}},
      {&w().kira3, {100, 200, 300, 400}},
      {&w().kira4, {115, 230, 345, 460}},
  };
  auto show_all = [](const scene::ControlArray<scene::Label, 5>& group) {
    for (scene::Label& sparkle : group)
      sparkle.set_visible(true);
  };
  std::vector<int> twinkled_at[4];
  for (const auto& group : groups)
    show_all(*group.first);
  for (int ms = 1; ms <= 460; ++ms) {
    world.advance_ms(1);
    for (std::size_t g = 0; g < 4; ++g) {
      if (visible_in(*groups[g].first) == 5) continue;
      twinkled_at[g].push_back(ms);
      show_all(*groups[g].first);
    }
  }
  for (std::size_t g = 0; g < 4; ++g)
    EXPECT_EQ(twinkled_at[g], groups[g].second) << (*groups[g].first)[0].name();
}

// The marquee moves 150 twips every 50 ms, from where it stood when shown.
TEST_F(Ending, TheMarqueeStepsEveryFiftyMilliseconds) {
  win();
  world.advance_ms(3'700);
  ASSERT_TRUE(w().mes.visible());
  const float shown_at = w().mes.left();
  for (int step = 1; step <= 10; ++step) {
    world.advance_ms(49);
    EXPECT_EQ(w().mes.left(), shown_at - 150 * static_cast<float>(step - 1)) << step * 50 - 1 << " ms";
    world.advance_ms(1);
    EXPECT_EQ(w().mes.left(), shown_at - 150 * static_cast<float>(step)) << step * 50 << " ms";
  }
}

TEST_F(Ending, EachSparkleTickShowsExactlyOneSparkleOfItsGroup) {
  win();
  ticks_of(w().endT, 74);
  world.advance_ms(115); // every group has twinkled once
  for (int wake = 0; wake < 200; ++wake) {
    world.clock.now = *world.runtime.next_timer_deadline_ms();
    world.runtime.deliver_due_timers();
    for (const auto* group : {&w().kira, &w().kira2, &w().kira3, &w().kira4})
      ASSERT_EQ(visible_in(*group), 1) << "wake " << wake;
  }
}

TEST_F(Ending, TheMarqueeReentersFromTheRightOnceWhollyOut) {
  win();
  ticks_of(w().endT, 74);
  scene::Label& mes = w().mes;
  const float width = mes.width();

  mes.set_left(-width + 1);
  ticks_of(w().mesT, 1);
  EXPECT_EQ(mes.left(), -width - 149);
  ticks_of(w().mesT, 1);
  EXPECT_EQ(mes.left(), 10710);

  mes.set_left(-width);
  ticks_of(w().mesT, 1);
  EXPECT_EQ(mes.left(), 10710) << "exactly at -Width counts as out";
}

} // namespace
