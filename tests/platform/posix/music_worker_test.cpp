// SPDX-License-Identifier: MIT
// The music worker's real queue and thread over a fake mixer whose opening
// the test holds and releases: what the game sends while the player opens
// is carried out in its order once it has, a close cancels the play before
// it, quitting while it opens plays nothing, a tune's end
// comes back to the loop until the worker is told to quit, a lost device is
// told of once in its place, and the owner can tell whether the worker was
// busy when asked to end, and so whether waiting for it would keep it waiting.
// The tune rules themselves are the real TuneStates.
#include "platform/music/music_commands.h"
#include "platform/music/tune_states.h"
#include "platform/posix/music_worker.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace music_commands;
using platform::MusicWorker;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Only a fault makes a wait last this long; the test then fails instead of hanging.
constexpr std::chrono::seconds patience{20};

// What the fake mixer did, in order, and the gate that holds its opening:
// written by the worker's thread, read and released by the test's.
class World {
public:
  void note(const std::string& entry) {
    {
      const std::lock_guard lock(mutex_);
      journal_.push_back(entry);
    }
    changed_.notify_all();
  }
  // Waits until the journal holds the entry, as often as asked.
  bool wait_for(const std::string& entry, long times = 1) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [&] { return std::ranges::count(journal_, entry) >= times; });
  }

  // The worker asks whether the device is open as it starts to wait for
  // work: counted apart from the journal, as open or closed.
  void device_asked(bool open) {
    {
      const std::lock_guard lock(mutex_);
      ++(open ? asked_open_ : asked_closed_);
    }
    changed_.notify_all();
  }
  bool wait_for_device_asked(bool open) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [&] { return (open ? asked_open_ : asked_closed_) > 0; });
  }
  std::vector<std::string> journal() {
    const std::lock_guard lock(mutex_);
    return journal_;
  }
  // The starts and stops of tunes only.
  std::vector<std::string> sounds() {
    std::vector<std::string> sounds;
    for (const std::string& entry : journal())
      if (entry.starts_with("start ") || entry.starts_with("stop ")) sounds.push_back(entry);
    return sounds;
  }

  // Called as the fake mixer opens: returns once the test lets it.
  void opening() {
    note("opening");
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, patience, [&] { return released_; });
  }
  void release() {
    {
      const std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }

  // Called by the fake mixer when it settles: returns once settling is not
  // held.
  // Noting and looking at the hold under one lock: once the test has seen
  // a settling noted, that settling has passed the hold or is held by it.
  void settling() {
    std::unique_lock lock(mutex_);
    journal_.push_back("settle");
    changed_.notify_all();
    changed_.wait_for(lock, patience, [&] { return !settling_held_; });
  }
  void hold_settling(bool held) {
    {
      const std::lock_guard lock(mutex_);
      settling_held_ = held;
    }
    changed_.notify_all();
  }

  // Called by the fake mixer as it closes, as a real device plays out what
  // it holds: returns once closing is not held.
  void closing() {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, patience, [&] { return !closing_held_; });
  }
  void hold_closing(bool held) {
    {
      const std::lock_guard lock(mutex_);
      closing_held_ = held;
    }
    changed_.notify_all();
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> journal_;
  bool released_ = false;
  bool settling_held_ = false;
  bool closing_held_ = false;
  long asked_open_ = 0, asked_closed_ = 0;
};

// How the journal names a tune, by its place in the game's table.
std::string name_of(std::size_t tune) {
  return tune == game_music ? "game" : tune == winning_tune ? "win" : "lose";
}

// The mixer's part, without sound: opening waits at the world's gate, and
// the tunes' rules are TuneStates' own.
class FakeMixer final : public platform::MusicPlayer, private platform::TuneOutput {
public:
  explicit FakeMixer(World& world) : world_(world) {
    world_.opening();
    world_.note("open");
  }
  ~FakeMixer() override {
    world_.closing();
    world_.note("closed");
  }

  void send(std::string_view command) override { states_.send(command); }
  bool reached_end(std::size_t tune, std::uint32_t run) override {
    if (run != runs_[tune] || states_.state(tune) != platform::TuneState::playing) return false;
    states_.reached_end(tune);
    return true;
  }
  void settle() override { world_.settling(); }
  // The device is open while a tune sounds, as the mixer keeps it.
  bool device_open() const override {
    world_.device_asked(states_.sounding());
    return states_.sounding();
  }
  bool device_lost() override {
    world_.note("device lost");
    const bool had_device = states_.sounding();
    states_.cut_off();
    lost_ = true;
    return had_device;
  }

private:
  bool start(std::size_t tune) override {
    ++runs_[tune];
    if (lost_) world_.note("fresh device");
    lost_ = false;
    world_.note("start " + name_of(tune));
    return true;
  }
  void stop(std::size_t tune) override { world_.note("stop " + name_of(tune)); }
  void fall_silent() override {}

  World& world_;
  platform::TuneStates states_{game::tunes, *this};
  bool lost_ = false;
  std::array<std::uint32_t, game::tunes.size()> runs_{};
};

// The real worker over the fake mixer, as the host wires them.
struct Rig {
  Rig()
      : worker{[this](MusicWorker::RunEnded run_ended) {
                 report_run_ended = std::move(run_ended);
                 return std::make_unique<FakeMixer>(world);
               },
               [this](std::size_t tune) { world.note("heard the end of " + name_of(tune)); }} {}

  // Starts the worker and waits until it is opening the player.
  void start_opening() {
    worker.start();
    ASSERT_TRUE(world.wait_for("opening"));
  }
  // Starts the worker and waits until the player is open.
  void start_open() {
    start_opening();
    world.release();
    ASSERT_TRUE(world.wait_for("open"));
  }
  // Sends each turn's commands as the loop does: all of one turn together.
  void send_turns(const std::vector<std::vector<std::string_view>>& turns) {
    for (const auto& turn : turns) {
      for (const std::string_view command : turn)
        worker.send(command);
      worker.hand_over();
    }
  }

  World world;
  MusicWorker::RunEnded report_run_ended; // as the audio thread would call it
  MusicWorker worker;
};

struct WhileOpening {
  const char* what;
  std::vector<std::vector<std::string_view>> turns;
  std::vector<std::string> sounds;
};

TEST(MusicWorkerTest, WhatIsSentWhileThePlayerOpensIsCarriedOutInOrderOnceOpen) {
  const WhileOpening cases[] = {
      {"a play sounds once open", {{play_game}}, {"start game"}},
      {"a close cancels the play before it", {{play_game}, {close_game}}, {}},
      {"play, close, play: one start", {{play_game}, {close_game}, {play_game}}, {"start game"}},
      {"a game lost while opening", {{play_game}, {close_game, play_lose}}, {"start lose"}},
      {"tunes in the order sent", {{play_lose}, {play_win}}, {"start lose", "start win"}},
  };
  for (const WhileOpening& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.start_opening();
    rig.send_turns(c.turns);
    EXPECT_THAT(rig.world.sounds(), IsEmpty()) << "a tune sounded before the player opened";
    rig.world.release();
    ASSERT_TRUE(rig.world.wait_for("settle"));
    EXPECT_THAT(rig.world.sounds(), ElementsAreArray(c.sounds));
  }
}

TEST(MusicWorkerTest, OnceOpenEachTurnIsCarriedOutInOrderAndThenSettled) {
  Rig rig;
  rig.start_open();
  rig.send_turns({{play_game}});
  ASSERT_TRUE(rig.world.wait_for("settle", 1));
  rig.send_turns({{close_game, play_lose}});
  ASSERT_TRUE(rig.world.wait_for("settle", 2));
  rig.send_turns({{close_game, close_win, close_lose}});
  ASSERT_TRUE(rig.world.wait_for("settle", 3));
  EXPECT_THAT(rig.world.sounds(), ElementsAre("start game", "stop game", "start lose", "stop lose"));
}

TEST(MusicWorkerTest, QuittingWhileThePlayerOpensPlaysNothing) {
  Rig rig;
  rig.start_opening();
  rig.send_turns({{play_game}});
  rig.worker.request_quit();
  rig.world.release(); // the player opens; nothing else happens
  rig.worker.quit();
  EXPECT_THAT(rig.world.journal(), ElementsAre("opening", "open", "closed"));
}

TEST(MusicWorkerTest, ATunesEndComesBackOnceAfterTheDeviceHasSettled) {
  Rig rig;
  rig.start_open();
  rig.send_turns({{play_lose}});
  ASSERT_TRUE(rig.world.wait_for("start lose"));

  // News of an earlier run is old; the current run's end is heard once.
  rig.report_run_ended(losing_tune, 0);
  rig.report_run_ended(losing_tune, 1);
  rig.report_run_ended(losing_tune, 1);
  ASSERT_TRUE(rig.world.wait_for("heard the end of lose"));
  rig.worker.quit();
  const auto journal = rig.world.journal();
  EXPECT_EQ(std::ranges::count(journal, "heard the end of lose"), 1);
  const auto heard_at = std::ranges::find(journal, "heard the end of lose");
  EXPECT_EQ(*std::prev(heard_at), "settle") << "the end was heard before the device settled";
}

TEST(MusicWorkerTest, NoTunesEndIsToldOnceTheWorkerIsAskedToQuit) {
  Rig rig;
  rig.start_open();
  rig.send_turns({{play_lose}});
  // The play's own turn has settled before the hold, which is for the next.
  ASSERT_TRUE(rig.world.wait_for("settle"));

  // The end is carried out, and the worker is held in the settling that
  // comes before the telling; meanwhile the owner asks it to quit, and may
  // let go of what it handed over for the news.
  rig.world.hold_settling(true);
  rig.report_run_ended(losing_tune, 1);
  ASSERT_TRUE(rig.world.wait_for("settle", 2));
  rig.worker.request_quit();
  rig.world.hold_settling(false);
  rig.worker.quit();
  EXPECT_THAT(rig.world.journal(), testing::Not(testing::Contains("heard the end of lose")));
}

// Asked to end, the worker says whether it is still busy with something that
// its owner would wait for: opening the player, a turn of commands, or the
// open device, whose closing waits for it to play out (held here as long as
// the case needs). Once that is over, it is busy no more.
TEST(MusicWorkerTest, AskedToEndItIsBusyUntilWhatItHadInHandIsOver) {
  enum class Moment { not_started, opening, carrying_out, waiting_with_a_tune_sounding, waiting_in_silence };
  const struct {
    const char* what;
    Moment moment;
    bool busy;
  } cases[] = {
      {"not started", Moment::not_started, false},
      {"opening the player", Moment::opening, true},
      {"carrying out a turn", Moment::carrying_out, true},
      {"waiting, a tune sounding on the open device", Moment::waiting_with_a_tune_sounding, true},
      {"waiting, the device closed", Moment::waiting_in_silence, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Rig rig;
    rig.world.hold_closing(true);
    if (c.moment != Moment::not_started) rig.start_opening();
    switch (c.moment) {
    case Moment::not_started:
    case Moment::opening:
      break;
    case Moment::carrying_out:
      rig.world.hold_settling(true);
      rig.send_turns({{play_game}});
      rig.world.release();
      ASSERT_TRUE(rig.world.wait_for("settle"));
      break;
    case Moment::waiting_with_a_tune_sounding:
    case Moment::waiting_in_silence: {
      const bool sounding = c.moment == Moment::waiting_with_a_tune_sounding;
      if (sounding) rig.send_turns({{play_game}});
      rig.world.release();
      ASSERT_TRUE(rig.world.wait_for_device_asked(sounding));
      break;
    }
    }
    rig.worker.request_quit();
    EXPECT_EQ(rig.worker.busy_ending(), c.busy);
    rig.world.release();
    rig.world.hold_settling(false);
    rig.world.hold_closing(false);
    rig.worker.quit();
    EXPECT_FALSE(rig.worker.busy_ending()) << "still busy once ended";
  }
}

TEST(MusicWorkerTest, ALostDeviceIsToldOnceInItsPlaceAndTheNextTuneOpensAFreshOne) {
  Rig rig;
  rig.start_open();
  testing::internal::CaptureStderr();
  rig.send_turns({{play_game}});
  ASSERT_TRUE(rig.world.wait_for("start game"));
  // The loss comes after what the game sent in the same turn, and twice:
  // the second finds no device, so there is nothing more to say.
  rig.worker.send(close_game);
  rig.worker.send(play_lose);
  rig.worker.device_removed();
  rig.worker.device_removed();
  ASSERT_TRUE(rig.world.wait_for("device lost", 2));
  // The losing tune was cut off, so it counts as ended: closed and played
  // again, it starts afresh, on a fresh device.
  rig.send_turns({{close_lose, play_lose}});
  ASSERT_TRUE(rig.world.wait_for("start lose", 2));
  rig.worker.quit();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "pyonk: the sound device went away; the game plays on silently\n");
  EXPECT_THAT(rig.world.sounds(), ElementsAre("start game", "stop game", "start lose", "start lose"));
  const auto journal = rig.world.journal();
  const auto second_lose =
      std::ranges::find(std::ranges::find(journal, "device lost"), journal.end(), "start lose");
  ASSERT_NE(second_lose, journal.end());
  EXPECT_EQ(*std::prev(second_lose), "fresh device") << "the tune after the loss did not open a fresh device";
}

} // namespace
