// SPDX-License-Identifier: MIT
#include "game/game_test.h"

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

class Play : public test::GameTest {};

TEST_F(Play, AMissileFliesNinetyTwoTicksThenReloadsOrEndsTheGame) {
  start_in_a_clear_sky();
  const struct {
    float starts_at;
    bool last;
  } flights[] = {{7830, false}, {7845, false}, {7845, true}};
  for (const auto& flight : flights) {
    ASSERT_EQ(w().tama.top(), flight.starts_at);
    fire();
    ticks_of(w().tamaT, 92);
    EXPECT_EQ(w().tama.top(), flight.starts_at - 9200);
    EXPECT_TRUE(w().tamaT.enabled());
    ticks_of(w().tamaT, 1);
    EXPECT_FALSE(w().tamaT.enabled());
    EXPECT_EQ(w().dai.enabled(), !flight.last);
    EXPECT_EQ(w().mes2.visible(), flight.last) << "the last missile's exit ends the game";
  }
  EXPECT_EQ(w().zan.caption(), "0");
  EXPECT_EQ(w().tama.top(), 7845 - 9200) << "the last missile stays above the window";
}

TEST_F(Play, ThreeMissilesThroughTheRightColumnsClearAllEightAndWin) {
  win_with_three_missiles();
  EXPECT_EQ(w().ten.caption(), "8");
  EXPECT_EQ(w().zan.caption(), "0");
  for (const scene::Label* pollutant : w().pollutants)
    EXPECT_FALSE(pollutant->visible()) << pollutant->name();
  for (const scene::TextBox& flag : w().Text1)
    EXPECT_EQ(flag.text(), "1");
  EXPECT_EQ(w().Erath[0].picture(), game::picture::shining_earth);
  EXPECT_FALSE(w().mes2.visible());
  EXPECT_EQ(std::count(music().begin(), music().end(), "play \"pyonkgame3.mid\""), 2)
      << "the last missile's exit calls EndGame once more";
}

TEST_F(Play, AMissileExactlyItsHeightAboveTheWindowIsOut) {
  start_in_a_clear_sky();
  fire();
  w().tama.set_top(-1275);
  ticks_of(w().tamaT, 1);
  EXPECT_EQ(w().tama.top(), 7845) << "reloaded, not flown on";
  EXPECT_FALSE(w().tamaT.enabled());
}

TEST(PlayHits, TouchingIsNotHitting) {
  const struct {
    const char* where;
    float dx, dy;
    bool hit;
  } cases[] = {
      {"missile just right of it", -1080, 0, false},
      {"missile just left of it", 585, 0, false},
      {"missile just below it", 0, -720, false},
      {"missile just above it", 0, 1275, false},
      {"overlapping by a twip at its right", -1079, 0, true},
      {"overlapping by a twip below it", 0, 1274, true},
  };
  for (const auto& c : cases) {
    test::Game game;
    game.start_in_a_clear_sky();
    game.place_on_missiles_path(game.w().SOx, c.dx, c.dy);
    game.fire();
    game.ticks_of(game.w().tamaT, 1);
    EXPECT_EQ(!game.w().SOx.visible(), c.hit) << c.where;
    EXPECT_EQ(game.w().Text1[2].text(), c.hit ? "1" : "0") << c.where;
    EXPECT_EQ(game.w().ten.caption(), c.hit ? "1" : "0") << c.where;
  }
}

TEST_F(Play, TwoHitsInOneTickRaiseTheScoreByTwoAndWinAtOnce) {
  start();
  stop_the_drift();
  count_as_hit(6);
  place_on_missiles_path(w().DXN, 0, 0);
  place_on_missiles_path(w().DXN2, -500, 300);
  world.music.commands.clear();
  fire();
  ticks_of(w().tamaT, 1);

  EXPECT_FALSE(w().DXN.visible());
  EXPECT_FALSE(w().DXN2.visible());
  EXPECT_EQ(w().Text1[7].text(), "1");
  EXPECT_EQ(w().ten.caption(), "8");
  EXPECT_EQ(music(), (Strings{"close \"pyonkgame2.mid\"", "play \"pyonkgame3.mid\""})) << "won once";
  EXPECT_TRUE(w().endT.enabled());
}

TEST(PlayDrift, PollutantsArePushedBackFromTheEarthsEdgesOneAxisATick) {
  // The Earth: Left -30, Top 0, 10695 x 5655; a pollutant is 1080 x 720.
  const struct {
    const char* where;
    float left, top;
    float new_left, new_top;
  } cases[] = {
      {"on the left edge", -30, 2000, 670, 2000},
      {"beyond the left and the top edge: left first", -900, -400, -200, -400},
      {"on the right edge", 9585, 2000, 8885, 2000},
      {"on the top edge", 4000, 0, 4000, 700},
      {"on the bottom edge", 4000, 4935, 4000, 4235},
      {"far below: one push a tick", 4000, 6000, 4000, 5300},
  };
  for (const auto& c : cases) {
    test::Game game;
    game.w().CO2.set_left(c.left);
    game.w().CO2.set_top(c.top);
    game.ticks_of(game.w().Co2T, 1);
    EXPECT_EQ(game.w().CO2.left(), c.new_left) << c.where;
    EXPECT_EQ(game.w().CO2.top(), c.new_top) << c.where;
  }
}

// All eight pollutants stand on the Earth's left edge, where each tick of
// their mover pushes them 700 twips right; one mover at a time is stopped. A
// mover that moved another's label would leave its own standing, or push
// the other twice, and every mover acts on its 300 ms period.
TEST(PlayDrift, EachMoverMovesItsOwnPollutantAndNoOther) {
  for (std::size_t stopped = 0; stopped < 8; ++stopped) {
    test::Game game;
    game::Pyonk& w = game.w();
    const std::pair<scene::Timer*, scene::Label*> movers[] = {
        {&w.Co2T, &w.CO2}, {&w.Co22T, &w.CO22}, {&w.SOxT, &w.SOx}, {&w.SOx2T, &w.SOx2},
        {&w.NOxt, &w.NOx}, {&w.Nox2T, &w.NOx2}, {&w.DXNT, &w.DXN}, {&w.DXN2T, &w.DXN2},
    };
    SCOPED_TRACE(movers[stopped].first->name());
    float top = 500;
    for (const auto& [mover, pollutant] : movers) {
      pollutant->set_left(w.Erath[0].left());
      pollutant->set_top(top += 400);
    }
    movers[stopped].first->set_enabled(false);

    game.world.advance_ms(299);
    for (const auto& [mover, pollutant] : movers)
      EXPECT_EQ(pollutant->left(), w.Erath[0].left()) << pollutant->name() << " before 300 ms";
    game.world.advance_ms(1);
    top = 500;
    for (const auto& [mover, pollutant] : movers) {
      const bool moves = mover != movers[stopped].first;
      EXPECT_EQ(pollutant->left(), w.Erath[0].left() + (moves ? 700 : 0)) << pollutant->name();
      EXPECT_EQ(pollutant->top(), top += 400) << pollutant->name();
    }
  }
}

TEST_F(Play, InsideTheEarthAPollutantJumpsDiagonally) {
  stop_the_drift();
  w().Co2T.set_enabled(true);
  const struct {
    int direction, step;
    float dx, dy;
  } jumps[] = {{0, 699, 699, 699}, {1, 250, -250, -250}, {2, 1, 1, -1}, {3, 40, -40, 40}, {1, 0, 0, 0}};
  for (const auto& jump : jumps) {
    const float left = w().CO2.left(), top = w().CO2.top();
    world.seeds.script_draw(4, jump.direction);
    world.seeds.script_draw(700, jump.step);
    ticks_of(w().Co2T, 1);
    EXPECT_EQ(w().CO2.left(), left + jump.dx) << jump.direction;
    EXPECT_EQ(w().CO2.top(), top + jump.dy) << jump.direction;
  }
}

TEST_F(Play, TheLauncherFollowsThePointerOnlyOverTheBareWindowOrWhenDisabled) {
  start();
  world.move_pointer_to(100, 600); // below the Earth
  EXPECT_EQ(w().dai.left(), 1500 - 427.5f);
  EXPECT_EQ(w().tama.left(), 1500 - 292.5f) << "the resting missile is centred over it";

  world.move_pointer_to(100, 100); // over the Earth
  world.move_pointer_to(test::centre_x_pixels(w().dai) + 10,
                        test::centre_y_pixels(w().dai)); // the enabled launcher
  EXPECT_EQ(w().dai.left(), 1500 - 427.5f);

  fire();
  const float column = w().tama.left();
  world.move_pointer_to(test::centre_x_pixels(w().dai) + 10, test::centre_y_pixels(w().dai)); // now disabled
  EXPECT_EQ(w().dai.left(), 1500 - 427.5f + 150);
  EXPECT_EQ(w().tama.left(), column) << "a flying missile keeps its column";

  world.move_pointer_to(0, 600);
  EXPECT_EQ(w().dai.left(), -427.5f) << "nothing bounds the launcher";
}

// The launcher moved during the flight: the reload puts the missile on the
// launcher's new place, and the next shot clears what stands above it there,
// not what stands in the column of the first flight.
TEST_F(Play, TheReloadedMissileRestsOnTheLauncherWhereItStandsNowAndFliesUpThere) {
  start_in_a_clear_sky();
  world.move_pointer_to(100, 600); // the first column, at 1500 twips
  fire();
  world.move_pointer_to(500, 600); // the new column, at 7500 twips
  ticks_of(w().tamaT, 93);
  ASSERT_FALSE(w().tamaT.enabled()) << "reloaded";
  EXPECT_EQ(w().tama.left() + w().tama.width() / 2, 7500) << "centred over the launcher";
  EXPECT_EQ(w().tama.top() + w().tama.height(), w().dai.top()) << "standing on it";

  w().SOx.set_left(7500 - w().SOx.width() / 2);
  w().SOx.set_top(3000);
  w().CO2.set_left(1500 - w().CO2.width() / 2);
  w().CO2.set_top(3000);
  world.tap(scene::Key::space); // no pointer movement in between
  ticks_of(w().tamaT, 93);
  EXPECT_FALSE(w().SOx.visible()) << "hit in the new column";
  EXPECT_TRUE(w().CO2.visible()) << "the first column is left alone";
}

TEST_F(Play, TheSpaceKeyFiresAllThreeMissiles) {
  world.tap(scene::Key::space); // starts: the start button holds the focus
  stop_the_drift();
  clear_the_sky();
  for (const char* left : {"2", "1", "0"}) {
    world.tap(scene::Key::space);
    EXPECT_EQ(w().zan.caption(), left);
    ticks_of(w().tamaT, 93);
  }
  EXPECT_TRUE(w().mes2.visible());
}

// A player who fires with the space key often keeps it down past the last
// hit; the buttons that the end of the game shows must not take those keys,
// nor may the launcher, hidden but reloaded after a win with missiles to spare.
TEST(PlaySpace, AfterAWinTheSpaceKeyNeverOpensTheHomePage) {
  const struct {
    const char* how;
    void (*win)(test::Game&);
  } wins[] = {
      {"with all three missiles",
       [](test::Game& game) {
         game.world.seeds.script_draws(700, 0, 100'000); // the pollutants stay where designed
         for (const int column_pixels : {233, 354, 486}) {
           game.world.move_pointer_to(column_pixels, 650);
           game.world.tap(scene::Key::space);
           game.ticks_of(game.w().tamaT, 93);
         }
       }},
      {"with two missiles to spare",
       [](test::Game& game) {
         game.stop_the_drift();
         game.count_as_hit(7);
         game.w().DXN2.set_left(game.w().tama.left());
         game.w().DXN2.set_top(3000);
         game.world.tap(scene::Key::space);
         game.ticks_of(game.w().tamaT, 93); // the hit wins; the missile flies on and reloads
       }},
  };
  for (const auto& way : wins) {
    SCOPED_TRACE(way.how);
    test::Game game;
    game.world.tap(scene::Key::space); // starts: the start button holds the focus
    way.win(game);
    ASSERT_EQ(game.w().ten.caption(), "8");
    ASSERT_TRUE(game.w().Command1.visible());

    for (int held = 0; held < 40; ++held) { // through the ending and the marquee
      game.world.runtime.key_pressed(scene::Key::space, false);
      game.world.advance_ms(250);
    }
    game.world.runtime.key_released(scene::Key::space);
    game.world.tap(scene::Key::space);

    EXPECT_TRUE(game.world.shell.calls.empty()) << "the home page opened";
    EXPECT_TRUE(game.world.loaded()) << "the game quit";
    EXPECT_TRUE(game.w().re.visible()) << "the game began again";
  }
}

TEST_F(Play, AfterTheTimeLimitAReloadedLauncherTakesNoKeys) {
  start_in_a_clear_sky();
  world.advance_ms(58'500);
  world.tap(scene::Key::space);
  EXPECT_EQ(w().zan.caption(), "2");
  world.advance_ms(3'000); // the limit falls during the flight; the missile reloads unseen
  EXPECT_TRUE(w().mes2.visible());
  EXPECT_FALSE(w().tamaT.enabled());
  EXPECT_TRUE(w().dai.enabled());
  world.tap(scene::Key::space);
  EXPECT_EQ(w().zan.caption(), "2");
  EXPECT_FALSE(w().tamaT.enabled());
}

TEST_F(Play, AMissileStillFlyingAfterTheTimeLimitCanTurnTheLossIntoAWin) {
  start();
  stop_the_drift();
  count_as_hit(7);
  w().DXN2.set_top(500);
  world.advance_ms(58'500);
  fire();
  w().DXN2.set_left(w().tama.left());
  world.advance_ms(1'600); // the time limit
  ASSERT_TRUE(w().mes2.visible());
  ASSERT_EQ(w().ten.caption(), "7");

  world.advance_ms(1'500); // the missile reaches DXN2
  EXPECT_EQ(w().ten.caption(), "8");
  EXPECT_EQ(w().Erath[0].picture(), game::picture::shining_earth);
  EXPECT_TRUE(w().mes2.visible()) << "the lost message stays";
  EXPECT_EQ(music(), (Strings{"play \"pyonkgame2.mid\"", "close \"pyonkgame2.mid\"", "play \"lose2.mp3\"",
                              "close \"pyonkgame2.mid\"", "play \"pyonkgame3.mid\""}))
      << "the win does not close the losing tune";
}

TEST_F(Play, TheLastMissileStillFlyingAtTheTimeLimitLosesTheGameAgainWithANewMessage) {
  start_in_a_clear_sky();
  for (int i = 0; i < 2; ++i) {
    fire();
    ticks_of(w().tamaT, 93);
  }
  world.advance_ms(58'000 - 2 * 93 * 30);
  fire(); // the last missile
  world.seeds.script_draw(13, 4);
  world.advance_ms(2'000); // the time limit
  EXPECT_EQ(w().mes2.caption(), "もうすこしだ！");
  world.seeds.script_draw(13, 10);
  world.advance_ms(1'000); // the missile leaves the top
  EXPECT_EQ(w().mes2.caption(), "！！！！");
  EXPECT_EQ(std::count(music().begin(), music().end(), "play \"lose2.mp3\""), 2);
}

} // namespace
