// SPDX-License-Identifier: MIT
#include "game/game_test.h"
#include "game/home_page.h"
#include "game/lost_messages.h"

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;

class Course : public test::GameTest {};

// Linear search of game::lost_messages; true only for an exact byte-for-byte match, so a caption
// with one character changed counts as not lost.
bool is_lost_message(const std::string& text) {
  return std::find(game::lost_messages.begin(), game::lost_messages.end(), text) != game::lost_messages.end();
}

TEST_F(Course, TheTitleScreenIsSilentAndNoGameTimePasses) {
  // Seventy seconds is past the sixty-second limit, so if either game timer ran before start the
  // countdown would already have moved off "60".
  world.advance_ms(70'000);
  EXPECT_FALSE(w().gamecou.enabled());
  EXPECT_FALSE(w().gametime.enabled());
  EXPECT_EQ(w().cou.caption(), "60");
  EXPECT_FALSE(w().mes2.visible());
  EXPECT_TRUE(music().empty());
  EXPECT_EQ(w().mes.caption(), w().Text2.text()) << "Load copies the closing message into the marquee";
}

TEST_F(Course, StartShowsThePlayfieldAndCountsDownFromSixty) {
  start();
  EXPECT_EQ(music(), Strings{"play \"pyonkgame2.mid\""});
  EXPECT_TRUE(w().tama.visible());
  EXPECT_TRUE(w().dai.visible());
  EXPECT_TRUE(w().cou.visible());
  for (const scene::Control* gone :
       std::initializer_list<const scene::Control*>{&w().st, &w().ed, &w().tai, &w().tai2})
    EXPECT_FALSE(gone->visible()) << gone->name();
  EXPECT_EQ(w().focused_button(), &w().dai);
  EXPECT_EQ(w().cou.caption(), "60");
  // ticks_of advances the clock by the timer's interval times n, so one gamecou period takes the
  // caption from 60 to 59.
  ticks_of(w().gamecou, 1);
  EXPECT_EQ(w().cou.caption(), "59");

  w().gametime.set_enabled(false); // as if the game lasted longer: the count stops at 0
  ticks_of(w().gamecou, 70);
  EXPECT_EQ(w().cou.caption(), "0");
}

// Every second of the countdown, just before and at its turn: a countdown on
// another period shows the wrong number within the first second.
TEST_F(Course, TheCountdownShowsTheSecondsLeftEachSecondAndHidesAtTheLimit) {
  start();
  // For second 1 the caption must still read "60" at 999 ms and "59" at 1000 ms; the last pair
  // checked is "2" then "1" at 59,000 ms.
  for (int second = 1; second < 60; ++second) {
    world.advance_ms(999);
    ASSERT_EQ(w().cou.caption(), std::to_string(61 - second)) << "at " << second * 1000 - 1 << " ms";
    world.advance_ms(1);
    ASSERT_EQ(w().cou.caption(), std::to_string(60 - second)) << "at " << second * 1000 << " ms";
  }
  // The final second: the count stays shown through 59,999 ms, and only the 60,000 ms limit swaps
  // it for the lost message.
  world.advance_ms(999);
  EXPECT_TRUE(w().cou.visible()) << "at 59,999 ms";
  EXPECT_FALSE(w().mes2.visible());
  world.advance_ms(1);
  EXPECT_FALSE(w().cou.visible()) << "at 60,000 ms";
  EXPECT_TRUE(w().mes2.visible());
}

// The words are written out here as the player reads them, one per draw: a
// changed character is a fault on screen.
TEST(CourseLostMessages, EachDrawShowsItsWordsOfEncouragement) {
  const char* const messages[] = {
      "ざんねん！",
      "狙いをさだめて！",
      "おしかった！",
      "がんばれ！",
      "もうすこしだ！",
      "もういっかいだな！",
      "リラックスして！",
      "これからこれから！",
      "早く地球に輝きを！",
      "慎重にねらって！",
      "！！！！",
      "まだまだ！",
      "エンディングが見たい！",
  };
  // Each draw plays its own fresh game, because the limit ends a game once and a second draw would
  // need a new one.
  for (int drawn = 0; drawn < 13; ++drawn) {
    test::Game game;
    game.start();
    game.stop_the_drift(); // no other draw takes the scripted one
    game.world.seeds.script_draw(13, drawn);
    // Sixty seconds reaches the time limit, whose draw picks the message messages[drawn].
    game.world.advance_ms(60'000);
    EXPECT_EQ(game.w().mes2.caption(), messages[drawn]) << "draw " << drawn;
  }
}

TEST_F(Course, TheTimeLimitLosesTheGame) {
  start();
  ticks_of(w().gametime, 1);

  EXPECT_FALSE(w().cou.visible());
  EXPECT_TRUE(w().mes2.visible());
  EXPECT_TRUE(is_lost_message(w().mes2.caption())) << w().mes2.caption();
  // Width is characters times 29 times 15, so a five-character message must be 2175 wide.
  EXPECT_EQ(w().mes2.width(), test::FixedAdvanceText::characters(w().mes2.caption()) * 29 * 15)
      << "the message sizes itself";
  EXPECT_TRUE(w().Command1.visible());
  EXPECT_TRUE(w().re.visible());
  EXPECT_FALSE(w().tama.visible());
  EXPECT_FALSE(w().dai.visible());
  EXPECT_FALSE(w().gametime.enabled());
  EXPECT_FALSE(w().gamecou.enabled());
  EXPECT_FALSE(w().endT.enabled());
  EXPECT_EQ(w().Erath[0].picture(), game::picture::polluted_earth);
  // The loss closes the game tune before playing the losing one, so the two are never both open.
  EXPECT_EQ(music(), (Strings{"play \"pyonkgame2.mid\"", "close \"pyonkgame2.mid\"", "play \"lose2.mp3\""}));
  EXPECT_EQ(w().focused_button(), nullptr) << "nothing holds the focus after a game";
}

TEST_F(Course, EightWinsAndSevenLoses) {
  for (const int score : {7, 8}) {
    SCOPED_TRACE(score);
    // A separate World per score, since the fixture's single game can end only once.
    test::World fresh{game::make_pyonk};
    auto& window = fresh.window_as<game::Pyonk>();
    fresh.click(window.st);
    // The flags are set before the caption, because writing the caption is what triggers the
    // judgement.
    for (int i = 0; i < score; ++i)
      window.Text1[static_cast<std::size_t>(i)].set_text("1");
    window.ten.set_caption(std::to_string(score)); // the score's Change judges at once
    // Past the limit, so a score of 7 loses on time while a score of 8 has already won and its
    // ending has shown the marquee.
    fresh.advance_ms(60'000);

    const bool won = score == 8;
    EXPECT_EQ(window.mes.visible(), won) << "the ending ran";
    EXPECT_EQ(window.Erath[0].picture(), won ? game::picture::shining_earth : game::picture::polluted_earth);
    EXPECT_EQ(window.mes2.visible(), !won);
    EXPECT_TRUE(window.Command1.visible());
    EXPECT_TRUE(window.re.visible());
    EXPECT_FALSE(window.cou.visible());
    EXPECT_FALSE(window.dai.visible());
    EXPECT_EQ(fresh.music.commands.back(), won ? "play \"pyonkgame3.mid\"" : "play \"lose2.mp3\"");
  }
}

TEST_F(Course, PlayAgainBuildsTheTitleScreenAnewInSilence) {
  start();
  ticks_of(w().gametime, 1);
  // Cleared so only what play again sends is compared.
  world.music.commands.clear();
  world.click(w().re);

  // Play again closes all three tunes, whichever of them played.
  EXPECT_EQ(music(),
            (Strings{"close \"pyonkgame2.mid\"", "close \"pyonkgame3.mid\"", "close \"lose2.mp3\""}));
  // mes is left out of the designed comparison because its caption and width are rebuilt from
  // Text2, checked just below.
  test::expect_designed_state(w(), game::designed_state, {"mes"});
  EXPECT_EQ(w().mes.caption(), w().Text2.text());
  EXPECT_EQ(w().mes.left(), 10380);
  EXPECT_EQ(w().mes.width(), test::FixedAdvanceText::characters(w().Text2.text()) * 35 * 15);
  // Focus back on the start button is what the Tab-then-space quit relies on.
  EXPECT_EQ(w().focused_button(), &w().st);

  // Tab, then space, quits.
  world.tap(scene::Key::tab);
  world.tap(scene::Key::space);
  EXPECT_FALSE(world.loaded());
}

TEST_F(Course, TheCloseBoxDuringPlayClosesTheMusicAndEndsTheProgram) {
  start();
  // Stands for the player pressing the window's close box mid-game.
  world.runtime.close_requested();
  EXPECT_FALSE(world.loaded());
  EXPECT_EQ(music(), (Strings{"play \"pyonkgame2.mid\"", "close \"pyonkgame2.mid\"",
                              "close \"pyonkgame3.mid\"", "close \"lose2.mp3\""}));
}

TEST_F(Course, TheHomePageOpensEachTimeAndChangesNothing) {
  start();
  ticks_of(w().gametime, 1);
  const std::string message = w().mes2.caption();
  world.click(w().Command1);
  world.click(w().Command1);

  // Both clicks must reach the shell; a second click that was swallowed would leave one call.
  ASSERT_EQ(world.shell.calls.size(), 2u);
  for (const auto& call : world.shell.calls) {
    EXPECT_EQ(call.owner, 0x5eedu);
    EXPECT_EQ(call.operation, "open");
    EXPECT_EQ(call.file, game::home_page);
    EXPECT_EQ(call.show_command, 1);
  }
  EXPECT_TRUE(w().Command1.visible());
  // Opening the page leaves the lost message as it was.
  EXPECT_EQ(w().mes2.caption(), message);
}

} // namespace
