// SPDX-License-Identifier: MIT
// The music's rules for each tune, against an output that plays every tune
// for its real length on a virtual clock: what is heard when, that nothing
// restarts or replays, that the device is open exactly while something
// sounds, and that the game's command sequences never need two streamed tunes
// on the mixer's one music stream.
#include "platform/music/music_commands.h"
#include "platform/music/tune_states.h"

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

using namespace music_commands;
using platform::MusicCommand;
using platform::MusicVerb;
using platform::TuneState;
using platform::TuneStates;
using Tune = std::size_t; // a place in the game's table

// The tunes' lengths as shipped, and how the timelines below name them.
std::int64_t length_ms(Tune tune) {
  return tune == game_music ? 60'800 : tune == winning_tune ? 10'500 : 4'400;
}
std::string label(Tune tune) {
  return tune == game_music ? "game" : tune == winning_tune ? "win" : "lose";
}
bool streamed(Tune tune) {
  return game::tunes[tune].playback == scene::TunePlayback::streamed;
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
      ADD_FAILURE() << "started " << label(tune) << " while it sounds";
    if (streamed(tune) &&
        std::ranges::any_of(sounding, [](const auto& playing) { return streamed(playing.first); }))
      needed_two_music_streams = true;
    sounding.emplace_back(tune, now_ms);
    return true;
  }
  void stop(Tune tune) override {
    if (std::erase_if(sounding, [&](const auto& playing) { return playing.first == tune; }) == 0)
      ADD_FAILURE() << "stopped " << label(tune) << ", which was silent";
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

  // "win@3400 lose@1000": each tune that sounds, with how far into it the
  // listener is, in the order of the tune table.
  std::string heard() const {
    std::string text;
    for (Tune tune = 0; tune < game::tunes.size(); ++tune)
      for (const auto& [playing, started_ms] : sounding)
        if (playing == tune)
          text += (text.empty() ? "" : " ") + label(tune) + "@" + std::to_string(now_ms - started_ms);
    return text;
  }

  std::int64_t now_ms = 0;
  std::set<Tune> missing;
  std::vector<std::pair<Tune, std::int64_t>> sounding; // tune, started at
  bool device_open = false;
  bool needed_two_music_streams = false;
};

TEST(MusicCommandTest, ReadsOnlyTheVerbOneBlankAndAKnownNameInQuotes) {
  const std::string game_file(game::game_music.file), lose_file(game::losing_tune.file);
  struct Case {
    std::string text;
    std::optional<MusicCommand> command;
  };
  const Case cases[] = {
      {play_game, MusicCommand{MusicVerb::play, game_music}},
      {play_win, MusicCommand{MusicVerb::play, winning_tune}},
      {play_lose, MusicCommand{MusicVerb::play, losing_tune}},
      {close_game, MusicCommand{MusicVerb::close, game_music}},
      {close_lose, MusicCommand{MusicVerb::close, losing_tune}},
      {"play " + game_file, std::nullopt},
      {"play  \"" + game_file + "\"", std::nullopt},
      {play_game + " ", std::nullopt},
      {play_game + " repeat", std::nullopt},
      {"play \"" + game_file, std::nullopt},
      {"PLAY \"" + game_file + "\"", std::nullopt},
      {"open \"" + game_file + "\"", std::nullopt},
      {"play \"P" + game_file.substr(1) + "\"", std::nullopt},
      {"play \"./" + game_file + "\"", std::nullopt},
      {"play \"../share/pyonk/" + lose_file + "\"", std::nullopt},
      {"play \"/usr/share/pyonk/" + lose_file + "\"", std::nullopt},
      {R"(play "other.mid")", std::nullopt},
      {R"(play "")", std::nullopt},
      {R"(play ")", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::parse_music_command(c.text, game::tunes), c.command) << c.text;
}

// At at_ms, the command (if any) is sent, and then `heard` is what sounds.
struct Step {
  std::int64_t at_ms;
  std::string command;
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
       {{0, play_game, "game@0"},
        {30'000, play_game, "game@30000"},
        {60'000, close_game, ""},
        {60'000, play_lose, "lose@0"},
        {62'000, close_game, "lose@2000"},
        {62'000, play_lose, "lose@2000"},
        {64'399, "", "lose@4399"},
        {64'400, "", ""},
        {70'000, close_game, ""},
        {70'000, play_lose, ""},
        {80'000, close_game, ""},
        {80'000, close_win, ""},
        {80'000, close_lose, ""}}},
      {"a game longer than the game music: the rest is silent, and playing it again keeps it silent",
       {{0, play_game, "game@0"},
        {60'799, "", "game@60799"},
        {60'800, "", ""},
        {61'000, play_game, ""},
        {61'000, close_game, ""},
        {61'000, play_lose, "lose@0"}}},
      {"a lost game that turns into a win: the winning tune sounds while the losing tune goes on",
       {{0, play_game, "game@0"},
        {20'000, close_game, ""},
        {20'000, play_lose, "lose@0"},
        {21'000, close_game, "lose@1000"},
        {21'000, play_win, "win@0 lose@1000"},
        {24'400, "", "win@3400"},
        {31'500, "", ""}}},
      {"play again while the winning tune sounds: it stops at once, and the next game music starts "
       "from its beginning",
       {{0, play_game, "game@0"},
        {10'000, close_game, ""},
        {10'000, play_win, "win@0"},
        {15'000, close_game, "win@5000"},
        {15'000, close_win, ""},
        {15'000, close_lose, ""},
        {16'000, play_game, "game@0"}}},
      {"a closed tune starts from its beginning, whether it was playing or over",
       {{0, play_lose, "lose@0"},
        {1'000, close_lose, ""},
        {2'000, play_lose, "lose@0"},
        {9'000, "", ""},
        {9'000, close_lose, ""},
        {9'000, play_lose, "lose@0"}}},
      {"a close for a tune that is not open, or for another tune, leaves what sounds alone",
       {{0, close_lose, ""},
        {0, play_lose, "lose@0"},
        {1'000, close_game, "lose@1000"},
        {1'000, close_win, "lose@1000"},
        {1'000, close_lose + " ", "lose@1000"}}},
      {"a missing losing tune: the lost game is silent, and the rest plays as ever",
       {{0, play_game, "game@0"},
        {5'000, close_game, ""},
        {5'000, play_lose, ""},
        {6'000, play_lose, ""},
        {6'000, play_win, "win@0"}},
       {losing_tune}},
  };
  for (const auto& timeline : timelines) {
    SCOPED_TRACE(timeline.name);
    FakeTunes tunes;
    tunes.missing = timeline.missing;
    TuneStates states(game::tunes, tunes);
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
  TuneStates states(game::tunes, tunes);
  states.send(play_lose);
  states.send(play_win);
  EXPECT_EQ(states.state(losing_tune), TuneState::playing);
  tunes.advance_to(5'000, states);
  EXPECT_EQ(states.state(losing_tune), TuneState::at_end);
  EXPECT_EQ(states.state(winning_tune), TuneState::playing);
  EXPECT_TRUE(tunes.device_open);
  states.send(close_lose);
  EXPECT_EQ(states.state(losing_tune), TuneState::not_open);
  // News of an end that a close overtook changes nothing.
  states.reached_end(losing_tune);
  EXPECT_EQ(states.state(losing_tune), TuneState::not_open);
  states.send(close_win);
  EXPECT_FALSE(states.sounding());
  EXPECT_FALSE(tunes.device_open);
}

TEST(TuneStatesTest, ALostDeviceEndsWhatPlayedAndLetsTheDeviceGo) {
  FakeTunes tunes;
  TuneStates states(game::tunes, tunes);
  states.send(play_game);
  tunes.advance_to(1'000, states);
  tunes.sounding.clear(); // the device took the sound with it
  states.cut_off();
  EXPECT_EQ(states.state(game_music), TuneState::at_end);
  EXPECT_EQ(states.state(losing_tune), TuneState::not_open);
  EXPECT_FALSE(tunes.device_open);
  // A play of the tune cut off changes nothing until it is closed.
  states.send(play_game);
  EXPECT_FALSE(states.sounding());
  states.send(close_game);
  states.send(play_game);
  EXPECT_EQ(states.state(game_music), TuneState::playing);
  EXPECT_EQ(tunes.heard(), "game@0");
}

// The game's occasions and the commands each sends, in order.
enum class Phase { title, playing, won, lost };
struct Occasion {
  std::string_view name;
  std::vector<std::string> commands;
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
    text += (text.empty() ? "" : ", ") +
            (event.occasion ? std::string(event.occasion->name) : label(event.ended) + " ends");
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
    TuneStates states(game::tunes, tunes);
    Phase phase = Phase::title;
    for (const auto& event : path) {
      if (event.occasion) {
        for (const auto& command : event.occasion->commands)
          states.send(command);
        phase = event.occasion->next;
      } else {
        tunes.end(event.ended, states);
      }
    }
    ASSERT_FALSE(tunes.needed_two_music_streams) << describe(path);
    ASSERT_EQ(tunes.device_open, states.sounding()) << describe(path);
    Key key{phase, {}};
    for (Tune tune = 0; tune < game::tunes.size(); ++tune)
      key.second.push_back(states.state(tune));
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
