// SPDX-License-Identifier: MIT
// The real player on SDL's disk audio driver, which writes what the device
// would play into a file in real time: the tunes of the game's table really
// produce sound, a tune that ends is reported from the audio thread, the
// device is open only while something sounds, and a machine without sound,
// or without a tune's rendering, keeps silent with a word on stderr. What the player
// does is watched as the music worker sees it: the device, and the ends of
// tunes that the player takes as news.
#include "platform/music/music_commands.h"
#include "platform/sdl/sound/mixer_player.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

using platform::sdl::MixerPlayer;
using testing::HasSubstr;

using namespace music_commands;

constexpr double bytes_per_second = 44100.0 * 2 * 2; // 16-bit stereo

// The player's news that a run of a tune ended, handed from the audio thread
// to the test's thread through SDL's event queue.
Uint32 run_ended_event() {
  static const Uint32 type = SDL_RegisterEvents(1);
  return type;
}

void post_run_ended(std::size_t tune, std::uint32_t run) {
  SDL_Event event{};
  event.type = run_ended_event();
  event.user.code = static_cast<Sint32>(tune);
  event.user.data1 = reinterpret_cast<void*>(static_cast<std::uintptr_t>(run));
  SDL_PushEvent(&event);
}

std::unique_ptr<MixerPlayer> open_player(const std::filesystem::path& data_directory) {
  return MixerPlayer::open(data_directory, game::tunes, post_run_ended);
}

struct Recording {
  double seconds = 0;
  double rms = 0; // of full scale
  double peak = 0;
};

class DiskAudioTest : public testing::Test {
protected:
  void SetUp() override {
    output =
        std::filesystem::temp_directory_path() / ("pyonk-disk-audio-" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    // The disk driver announces itself on stderr each time it opens; only
    // the player's own words are wanted there.
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override {
    SDL_Quit();
    std::filesystem::remove(output);
  }

  // Hands the player its news until the condition holds, as the music
  // worker does, noting each tune whose end the player takes as the end of
  // what sounded. The deadline is a guard: the disk driver plays in real
  // time, and only a fault makes the wait last that long.
  bool pump_until(MixerPlayer& player, const std::function<bool()>& condition, double deadline_seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(deadline_seconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, 20) && event.type == run_ended_event()) {
        const auto tune = static_cast<std::size_t>(event.user.code);
        if (player.reached_end(
                tune, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(event.user.data1))))
          ended.insert(tune);
      }
      player.settle();
    }
    return true;
  }

  std::uintmax_t written() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(output, error);
    return error ? 0 : size;
  }

  // What the device played since it was last opened.
  Recording recording() const {
    std::ifstream file(output, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Recording heard;
    const std::size_t samples = bytes.size() / 2;
    double sum_of_squares = 0;
    for (std::size_t i = 0; i < samples; ++i) {
      std::int16_t sample;
      std::memcpy(&sample, bytes.data() + 2 * i, 2);
      const double level = sample / 32768.0;
      sum_of_squares += level * level;
      heard.peak = std::max(heard.peak, std::abs(level));
    }
    heard.seconds = static_cast<double>(bytes.size()) / bytes_per_second;
    heard.rms = samples ? std::sqrt(sum_of_squares / samples) : 0;
    std::printf("    %.2f s, rms %.3f, peak %.3f\n", heard.seconds, heard.rms, heard.peak);
    return heard;
  }

  std::filesystem::path output;
  std::set<std::size_t> ended;
};

TEST_F(DiskAudioTest, ALostGameTheGameMusicThenTheLosingTuneToItsEnd) {
  auto player = open_player(PYONK_DATA_BUILD_DIR);
  ASSERT_TRUE(player);
  EXPECT_FALSE(player->device_open()) << "the device is open before anything sounds";
  const auto one_second = static_cast<std::uintmax_t>(bytes_per_second);

  player->send(play_game);
  EXPECT_TRUE(player->device_open());
  ASSERT_TRUE(pump_until(
      *player, [&] { return written() > one_second; }, 10));
  EXPECT_GT(recording().rms, 0.02) << "the game music";

  // The end of a lost game, in one handler: the device stays open from the
  // one tune to the next (opening it anew would have emptied the file).
  player->send(close_game);
  player->send(play_lose);
  player->settle();
  EXPECT_TRUE(player->device_open());
  ASSERT_TRUE(pump_until(
      *player, [&] { return ended.contains(losing_tune); }, 15));
  EXPECT_EQ(ended, std::set<std::size_t>{losing_tune}) << "the closed game music was heard to end";
  player->settle();
  EXPECT_FALSE(player->device_open());

  const auto heard = recording();
  EXPECT_GT(heard.seconds, 5.2); // a second of game music and the 4.4 s tune
  EXPECT_LT(heard.seconds, 8.0);
  EXPECT_GT(heard.rms, 0.02);
  EXPECT_GT(heard.peak, 0.2);

  // At its end, playing it again keeps it silent.
  player->send(play_lose);
  player->settle();
  EXPECT_FALSE(player->device_open());
}

TEST_F(DiskAudioTest, AWinAfterALossBothSoundAndACloseSilencesAtOnce) {
  auto player = open_player(PYONK_DATA_BUILD_DIR);
  ASSERT_TRUE(player);
  const auto one_second = static_cast<std::uintmax_t>(bytes_per_second);

  player->send(play_lose);
  player->send(play_win);
  ASSERT_TRUE(pump_until(
      *player, [&] { return written() > one_second; }, 10));
  EXPECT_TRUE(ended.empty());
  EXPECT_GT(recording().rms, 0.02) << "the losing and the winning tune";

  player->send(close_lose);
  player->settle();
  EXPECT_TRUE(player->device_open()) << "the winning tune still sounds";
  const auto before = written();
  ASSERT_TRUE(pump_until(
      *player, [&] { return written() > before + one_second / 2; }, 10));
  player->send(close_win);
  player->settle();
  EXPECT_FALSE(player->device_open());
  EXPECT_GT(recording().rms, 0.02) << "the winning tune";

  // Played again after a close, a tune starts anew, on a device opened anew,
  // and ends when its last chord has died away (not seconds later, as the
  // synthesiser that rendered it wrote silence on), at the level that the
  // rendering gave it.
  player->send(play_win);
  EXPECT_TRUE(player->device_open());
  ASSERT_TRUE(pump_until(
      *player, [&] { return ended.contains(winning_tune); }, 20));
  player->settle();
  EXPECT_FALSE(player->device_open());
  const auto heard = recording();
  EXPECT_GT(heard.seconds, 10.0);
  EXPECT_LT(heard.seconds, 12.5);
  EXPECT_NEAR(heard.peak, 0.9, 0.04) << "the rendered peak, less what MP3 coding shaves off";
}

TEST_F(DiskAudioTest, WithoutItsRenderingOnlyThatTuneIsSilent) {
  // A data directory with every designed file, but the winning tune's
  // rendering missing.
  const auto data =
      std::filesystem::temp_directory_path() / ("pyonk-no-rendering-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  for (const char* file : {"pyonkgame2.mid", "pyonkgame2.mp3", "pyonkgame3.mid", "lose2.mp3"})
    std::filesystem::copy_file(std::filesystem::path(PYONK_DATA_BUILD_DIR) / file, data / file);
  testing::internal::CaptureStderr();
  auto player = open_player(data);
  const std::string said = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(player);
  EXPECT_THAT(said, HasSubstr("cannot read the tune " + (data / "pyonkgame3.mp3").string()));
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

  player->send(play_win);
  player->settle();
  EXPECT_FALSE(player->device_open()) << "the winning tune sounds";
  player->send(play_game);
  player->settle();
  EXPECT_TRUE(player->device_open()) << "the game music is silent";

  // A rendering that goes away after the check is named when its tune
  // cannot start, once, and the tune keeps quiet from then on.
  std::filesystem::remove(data / "lose2.mp3");
  testing::internal::CaptureStderr();
  for (const auto& command : {play_lose, close_lose, play_lose})
    player->send(command);
  const std::string said_later = testing::internal::GetCapturedStderr();
  EXPECT_THAT(said_later, HasSubstr("cannot decode the tune " + (data / "lose2.mp3").string()));
  EXPECT_EQ(std::count(said_later.begin(), said_later.end(), '\n'), 1) << said_later;
  player.reset();
  std::filesystem::remove_all(data);
}

TEST_F(DiskAudioTest, TunesComeOnlyFromTheDataDirectory) {
  // The current directory holds the tunes; the data directory does not.
  const auto empty_data =
      std::filesystem::temp_directory_path() / ("pyonk-no-tunes-" + std::to_string(getpid()));
  std::filesystem::create_directories(empty_data);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(PYONK_DATA_BUILD_DIR);
  testing::internal::CaptureStderr();
  auto player = open_player(empty_data);
  const std::string said = testing::internal::GetCapturedStderr();
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(empty_data);

  ASSERT_TRUE(player);
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3) << said;
  EXPECT_THAT(said, HasSubstr("cannot read the tune " + (empty_data / game::losing_tune.file).string()));
  for (const auto& command : {play_game, play_win, play_lose})
    player->send(command);
  player->settle();
  EXPECT_FALSE(player->device_open()) << "a tune sounds";
}

TEST(NoSoundTest, AMachineWithoutSoundGetsNoPlayerAndOneLine) {
  setenv("SDL_AUDIODRIVER", "pyonk-test-no-such-driver", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  testing::internal::CaptureStderr();
  auto player = open_player(PYONK_DATA_BUILD_DIR);
  const std::string said = testing::internal::GetCapturedStderr();
  SDL_Quit();
  EXPECT_FALSE(player);
  EXPECT_THAT(said, HasSubstr("no sound"));
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

} // namespace
