// SPDX-License-Identifier: MIT
// The music's rules for each tune, against an output that plays every tune
// for its real length on a virtual clock: what is heard when, that nothing
// restarts or replays, that the device is open exactly while something
// sounds, and that the game's command sequences never need two streamed tunes
// on the mixer's one music stream.
#include "platform/music_commands.h"
#include "platform/tune_states.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::MusicCommand;
using platform::MusicVerb;
using platform::Tune;
using platform::TunePlayback;
using platform::TuneState;
using platform::TuneStates;

// The tunes' lengths as shipped.
std::int64_t length_ms(Tune tune) {
  switch (tune) {
  case Tune::game_music:
    return 60'800;
  case Tune::winning_tune:
    return 10'500;
  case Tune::losing_tune:
    return 4'400;
  }
  return 0;
}

// Plays each tune for its length on a virtual clock, with one music stream
// for the MIDI tunes as the mixer has, and a device that is open from the
// first start until the player lets it go.
class FakeTunes final : public platform::TuneOutput {
public:
  bool start(Tune tune) override {
    device_open = true;
    if (missing.contains(tune)) return false;
    if (std::ranges::any_of(sounding, [&](const auto& playing) { return playing.first == tune; }))
      ADD_FAILURE() << "started " << platform::file_of(tune).name << " while it sounds";
    if (platform::file_of(tune).playback == TunePlayback::streamed &&
        std::ranges::any_of(sounding, [](const auto& playing) {
          return platform::file_of(playing.first).playback == TunePlayback::streamed;
        }))
      needed_two_music_streams = true;
    sounding.emplace_back(tune, now_ms);
    return true;
  }
  void stop(Tune tune) override {
    if (std::erase_if(sounding, [&](const auto& playing) { return playing.first == tune; }) == 0)
      ADD_FAILURE() << "stopped " << platform::file_of(tune).name << ", which was silent";
  }
  void fall_silent() override { device_open = false; }

  // Lets time pass; each tune that reaches its end on the way is reported at
  // that moment, the earliest first.
  void advance_to(std::int64_t ms, TuneStates& states) {
    for (;;) {
      const auto first_end = std::ranges::min_element(
          sounding, {}, [](const auto& playing) { return playing.second + length_ms(playing.first); });
      if (first_end == sounding.end() || first_end->second + length_ms(first_end->first) > ms) break;
      now_ms = first_end->second + length_ms(first_end->first);
      end(first_end->first, states);
    }
    now_ms = ms;
  }

  void end(Tune tune, TuneStates& states) {
    std::erase_if(sounding, [&](const auto& playing) { return playing.first == tune; });
    states.reached_end(tune);
  }

  // "pyonkgame3.mid@3400 lose2.mp3@1000": each tune that sounds, with how
  // far into it the listener is, in the order of the tune table.
  std::string heard() const {
    std::string text;
    for (std::size_t i = 0; i < platform::tune_count; ++i)
      for (const auto& [tune, started_ms] : sounding)
        if (platform::index_of(tune) == i)
          text += (text.empty() ? "" : " ") + std::string(platform::file_of(tune).name) + "@" +
                  std::to_string(now_ms - started_ms);
    return text;
  }

  std::int64_t now_ms = 0;
  std::set<Tune> missing;
  std::vector<std::pair<Tune, std::int64_t>> sounding; // tune, started at
  bool device_open = false;
  bool needed_two_music_streams = false;
};

TEST(MusicCommandTest, ReadsOnlyTheVerbOneBlankAndAKnownNameInQuotes) {
  struct Case {
    std::string_view text;
    std::optional<MusicCommand> command;
  };
  const Case cases[] = {
      {R"(play "pyonkgame2.mid")", MusicCommand{MusicVerb::play, Tune::game_music}},
      {R"(play "pyonkgame3.mid")", MusicCommand{MusicVerb::play, Tune::winning_tune}},
      {R"(play "lose2.mp3")", MusicCommand{MusicVerb::play, Tune::losing_tune}},
      {R"(close "pyonkgame2.mid")", MusicCommand{MusicVerb::close, Tune::game_music}},
      {R"(close "lose2.mp3")", MusicCommand{MusicVerb::close, Tune::losing_tune}},
      {"play pyonkgame2.mid", std::nullopt},
      {R"(play  "pyonkgame2.mid")", std::nullopt},
      {R"(play "pyonkgame2.mid" )", std::nullopt},
      {R"(play "pyonkgame2.mid" repeat)", std::nullopt},
      {R"(play "pyonkgame2.mid)", std::nullopt},
      {R"(PLAY "pyonkgame2.mid")", std::nullopt},
      {R"(open "pyonkgame2.mid")", std::nullopt},
      {R"(play "Pyonkgame2.mid")", std::nullopt},
      {R"(play "./pyonkgame2.mid")", std::nullopt},
      {R"(play "../share/pyonk/lose2.mp3")", std::nullopt},
      {R"(play "/usr/share/pyonk/lose2.mp3")", std::nullopt},
      {R"(play "other.mid")", std::nullopt},
      {R"(play "")", std::nullopt},
      {R"(play ")", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::parse_music_command(c.text), c.command) << c.text;
}

using namespace music_commands;

// At at_ms, the command (if any) is sent, and then `heard` is what sounds.
struct Step {
  std::int64_t at_ms;
  std::string_view command;
  std::string_view heard;
};

struct Timeline {
  std::string_view name;
  std::vector<Step> steps;
  std::set<Tune> missing = {};
};

TEST(TuneStatesTest, WhatIsHeardOverTime) {
  const Timeline timelines[] = {
      {"a lost game, ended twice: the game music goes on unrestarted; the losing tune neither restarts "
       "nor plays again once over",
       {{0, play_game, "pyonkgame2.mid@0"},
        {30'000, play_game, "pyonkgame2.mid@30000"},
        {60'000, close_game, ""},
        {60'000, play_lose, "lose2.mp3@0"},
        {62'000, close_game, "lose2.mp3@2000"},
        {62'000, play_lose, "lose2.mp3@2000"},
        {64'399, "", "lose2.mp3@4399"},
        {64'400, "", ""},
        {70'000, close_game, ""},
        {70'000, play_lose, ""},
        {80'000, close_game, ""},
        {80'000, close_win, ""},
        {80'000, close_lose, ""}}},
      {"a game longer than the game music: the rest is silent, and playing it again keeps it silent",
       {{0, play_game, "pyonkgame2.mid@0"},
        {60'799, "", "pyonkgame2.mid@60799"},
        {60'800, "", ""},
        {61'000, play_game, ""},
        {61'000, close_game, ""},
        {61'000, play_lose, "lose2.mp3@0"}}},
      {"a lost game that turns into a win: the winning tune sounds while the losing tune goes on",
       {{0, play_game, "pyonkgame2.mid@0"},
        {20'000, close_game, ""},
        {20'000, play_lose, "lose2.mp3@0"},
        {21'000, close_game, "lose2.mp3@1000"},
        {21'000, play_win, "pyonkgame3.mid@0 lose2.mp3@1000"},
        {24'400, "", "pyonkgame3.mid@3400"},
        {31'500, "", ""}}},
      {"play again while the winning tune sounds: it stops at once, and the next game music starts "
       "from its beginning",
       {{0, play_game, "pyonkgame2.mid@0"},
        {10'000, close_game, ""},
        {10'000, play_win, "pyonkgame3.mid@0"},
        {15'000, close_game, "pyonkgame3.mid@5000"},
        {15'000, close_win, ""},
        {15'000, close_lose, ""},
        {16'000, play_game, "pyonkgame2.mid@0"}}},
      {"a closed tune starts from its beginning, whether it was playing or over",
       {{0, play_lose, "lose2.mp3@0"},
        {1'000, close_lose, ""},
        {2'000, play_lose, "lose2.mp3@0"},
        {9'000, "", ""},
        {9'000, close_lose, ""},
        {9'000, play_lose, "lose2.mp3@0"}}},
      {"a close for a tune that is not open, or for another tune, leaves what sounds alone",
       {{0, close_lose, ""},
        {0, play_lose, "lose2.mp3@0"},
        {1'000, close_game, "lose2.mp3@1000"},
        {1'000, close_win, "lose2.mp3@1000"},
        {1'000, R"(close "lose2.mp3" )", "lose2.mp3@1000"}}},
      {"a missing losing tune: the lost game is silent, and the rest plays as ever",
       {{0, play_game, "pyonkgame2.mid@0"},
        {5'000, close_game, ""},
        {5'000, play_lose, ""},
        {6'000, play_lose, ""},
        {6'000, play_win, "pyonkgame3.mid@0"}},
       {Tune::losing_tune}},
  };
  for (const auto& timeline : timelines) {
    SCOPED_TRACE(timeline.name);
    FakeTunes tunes;
    tunes.missing = timeline.missing;
    TuneStates states(tunes);
    for (const auto& step : timeline.steps) {
      tunes.advance_to(step.at_ms, states);
      if (!step.command.empty()) states.send(step.command);
      EXPECT_EQ(tunes.heard(), step.heard) << "at " << step.at_ms << " ms after `" << step.command << "`";
      EXPECT_EQ(tunes.device_open, !step.heard.empty()) << "the device at " << step.at_ms << " ms";
    }
  }
}

TEST(TuneStatesTest, StatesFollowTheTunesEnds) {
  FakeTunes tunes;
  TuneStates states(tunes);
  states.send(play_lose);
  states.send(play_win);
  EXPECT_EQ(states.state(Tune::losing_tune), TuneState::playing);
  tunes.advance_to(5'000, states);
  EXPECT_EQ(states.state(Tune::losing_tune), TuneState::at_end);
  EXPECT_EQ(states.state(Tune::winning_tune), TuneState::playing);
  EXPECT_TRUE(tunes.device_open);
  states.send(close_lose);
  EXPECT_EQ(states.state(Tune::losing_tune), TuneState::not_open);
  // News of an end that a close overtook changes nothing.
  states.reached_end(Tune::losing_tune);
  EXPECT_EQ(states.state(Tune::losing_tune), TuneState::not_open);
  states.send(close_win);
  EXPECT_FALSE(states.sounding());
  EXPECT_FALSE(tunes.device_open);
}

TEST(TuneStatesTest, ALostDeviceEndsWhatPlayedAndLetsTheDeviceGo) {
  FakeTunes tunes;
  TuneStates states(tunes);
  states.send(play_game);
  tunes.advance_to(1'000, states);
  tunes.sounding.clear(); // the device took the sound with it
  states.cut_off();
  EXPECT_EQ(states.state(Tune::game_music), TuneState::at_end);
  EXPECT_EQ(states.state(Tune::losing_tune), TuneState::not_open);
  EXPECT_FALSE(tunes.device_open);
  // A play of the tune cut off changes nothing until it is closed.
  states.send(play_game);
  EXPECT_FALSE(states.sounding());
  states.send(close_game);
  states.send(play_game);
  EXPECT_EQ(states.state(Tune::game_music), TuneState::playing);
  EXPECT_EQ(tunes.heard(), "pyonkgame2.mid@0");
}

// The game's occasions and the commands each sends, in order.
enum class Phase { title, playing, won, lost };
struct Occasion {
  std::string_view name;
  std::vector<std::string_view> commands;
  Phase next;
};
const Occasion start{"start", {play_game}, Phase::playing};
const Occasion end_won{"won", {close_game, play_win}, Phase::won};
const Occasion end_lost{"lost", {close_game, play_lose}, Phase::lost};
const Occasion unload{"unload", {close_game, close_win, close_lose}, Phase::title};

std::vector<const Occasion*> occasions_in(Phase phase) {
  switch (phase) {
  case Phase::title:
    return {&start, &unload};
  case Phase::playing:
  case Phase::lost: // lost again, or won by a missile still in flight
    return {&end_won, &end_lost, &unload};
  case Phase::won:
    return {&end_won, &unload};
  }
  return {};
}

// One step of the game: an occasion, or a tune that reaches its end.
struct Event {
  const Occasion* occasion = nullptr;
  Tune ended{};
};

std::string describe(const std::vector<Event>& path) {
  std::string text;
  for (const auto& event : path)
    text += (text.empty() ? "" : ", ") + (event.occasion
                                              ? std::string(event.occasion->name)
                                              : std::string(platform::file_of(event.ended).name) + " ends");
  return text;
}

TEST(TuneStatesTest, TheGamesSequencesNeverNeedTwoMusicStreams) {
  // Every reachable combination of phase and tune states, visited through
  // every occasion the phase allows and every end of a tune that sounds: the
  // mixer's one music stream is never asked for a second tune, so no
  // command cuts a tune by starting another.
  using Key = std::pair<Phase, std::vector<TuneState>>;
  std::map<Key, std::vector<Event>> reached;
  std::queue<std::vector<Event>> to_visit;
  to_visit.push({});
  while (!to_visit.empty()) {
    const auto path = to_visit.front();
    to_visit.pop();
    FakeTunes tunes;
    TuneStates states(tunes);
    Phase phase = Phase::title;
    for (const auto& event : path) {
      if (event.occasion) {
        for (const auto command : event.occasion->commands)
          states.send(command);
        phase = event.occasion->next;
      } else {
        tunes.end(event.ended, states);
      }
    }
    ASSERT_FALSE(tunes.needed_two_music_streams) << describe(path);
    ASSERT_EQ(tunes.device_open, states.sounding()) << describe(path);
    Key key{phase, {}};
    for (std::size_t i = 0; i < platform::tune_count; ++i)
      key.second.push_back(states.state(Tune(i)));
    if (!reached.emplace(key, path).second) continue;

    for (const Occasion* occasion : occasions_in(phase)) {
      auto next = path;
      next.push_back({occasion});
      to_visit.push(next);
    }
    for (const auto& [tune, started_ms] : tunes.sounding) {
      auto next = path;
      next.push_back({nullptr, tune});
      to_visit.push(next);
    }
  }
  // The walk got as far as the interesting places: the losing tune beside
  // the winning one, and every phase.
  EXPECT_TRUE(reached.contains({Phase::won, {TuneState::not_open, TuneState::playing, TuneState::playing}}));
  for (const Phase phase : {Phase::title, Phase::playing, Phase::won, Phase::lost})
    EXPECT_TRUE(std::ranges::any_of(reached, [&](const auto& entry) { return entry.first.first == phase; }));
}

} // namespace
