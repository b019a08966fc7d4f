// SPDX-License-Identifier: MIT
// The game's music on SDL_mixer. Supports: the tunes of the window's design,
// each played from its rendering in the data directory (MP3, made by the
// build), read and checked when the player opens; the game music streamed,
// and the short tunes decoded whole when they start, so that the winning and
// the losing tune can sound together, each on a channel of its own; each
// tune's state as TuneStates keeps it; the sound device open only while a
// tune sounds, and what was decoded for it let go with it; news of a tune's
// end handed from the audio thread to whoever drives the player. Every call
// but the news comes from one thread, the music worker's.
#pragma once

#include "platform/music/tune_states.h"
#include "platform/posix/music_worker.h"
#include "scene/window_design.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace platform::sdl {

class MixerPlayer final : public MusicPlayer, private TuneOutput {
public:
  // Brings up audio, which must come after video, and reads the tunes of
  // the table, which must outlive the player. Null, after one line on
  // stderr, when the machine offers no sound: the game then runs silently.
  // A tune whose file is missing or damaged is named on stderr and stays
  // silent. Only one player may exist at a time, since the mixer is one.
  // The end of each run of a tune is reported on SDL's audio thread, or on
  // the caller's when a command cuts it short.
  static std::unique_ptr<MixerPlayer> open(const std::filesystem::path& data_directory,
                                           std::span<const scene::TuneRow> tunes,
                                           MusicWorker::RunEnded run_ended);
  ~MixerPlayer() override;
  MixerPlayer(const MixerPlayer&) = delete;
  MixerPlayer& operator=(const MixerPlayer&) = delete;

  void send(std::string_view command) override { states_.send(command); }
  bool reached_end(std::size_t tune, std::uint32_t run) override;
  // Once nothing sounds, the device is let go. Not sooner: the game closes
  // one tune and plays the next within one handler, and the device should
  // stay open across that. Closing waits for the device to play out what it
  // holds.
  void settle() override;
  bool device_lost() override;
  bool device_open() const override { return device_ == Device::open || device_ == Device::lost; }

private:
  enum class Device : std::uint8_t {
    // None open; the next tune opens one.
    closed,
    open,
    // Open, but gone away: tunes keep quiet until settling closes it.
    lost,
    // None could be opened: tunes keep quiet without a further word until
    // one opens.
    failed,
    // A lost device was closed, and SDL's audio went down with it: SDL keeps
    // one connection to the sound server for as long as its audio is up
    // (since SDL 2.28, and on SDL 3), and a server that died leaves it dead.
    // The next tune brings audio up again, so that it connects afresh, and
    // keeps quiet as after a failure.
    audio_down,
  };

  MixerPlayer(std::span<const scene::TuneRow> tunes, MusicWorker::RunEnded run_ended);
  // The mixer's end hooks, on the audio thread, or on the worker's when a
  // command cuts a tune short. They take no user data, so they find the
  // player that installed them through the one pointer that the mixer's
  // single instance allows (mixer_player.cpp).
  static void music_stream_ended();
  static void channel_ended(int channel);
  void report_end(std::size_t tune);
  // Reads a tune's rendering and checks it, so that a broken one is named
  // at once: a line on stderr when it is missing or damaged, and the tune
  // keeps quiet.
  void read_tune(const std::filesystem::path& data_directory, std::size_t tune);
  bool open_device();
  void close_device();
  // Makes the tune's sound for the open device from its file; false, after
  // a line on stderr, when the file has gone or the decoder refuses it.
  bool prepare(std::size_t tune);
  bool start(std::size_t tune) override;
  void stop(std::size_t tune) override;
  // The device goes once a whole turn of commands leaves nothing sounding:
  // see settle.
  void fall_silent() override {}

  std::span<const scene::TuneRow> tunes_;
  TuneStates states_;
  // The renderings, read and checked when the player opened; empty for a
  // tune that cannot sound. A tune reads its file again when it starts.
  std::vector<std::filesystem::path> files_;
  std::vector<Mix_Music*> music_;  // the streamed tunes, while the device is open
  std::vector<Mix_Chunk*> chunks_; // the tunes decoded whole, while the device is open
  Device device_ = Device::closed;

  // What the end hooks read to report which run of which tune has ended. A
  // tune decoded whole plays on the channel numbered like its tune.
  const MusicWorker::RunEnded run_ended_;
  std::atomic<int> tune_on_music_stream_{-1};
  // Counts the starts of each tune, so that news of a run that was stopped
  // or replaced since is recognised as old.
  std::vector<std::atomic<std::uint32_t>> runs_;
};

} // namespace platform::sdl
