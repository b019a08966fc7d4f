// SPDX-License-Identifier: MIT
// The game's music on SDL_mixer. Supports: the tunes of the window's design
// from the data directory, loaded one by one at start-up (MIDI through
// FluidSynth with a General MIDI soundfont, and MP3; streamed or decoded
// whole as the design says); each tune's state as TuneStates keeps it; tunes
// at once, a streamed tune on the music stream and the others each on a
// channel of its own; the sound device open only while a tune sounds; news of
// a tune's end handed from the audio thread to whoever drives the player.
// Every call but the news comes from one thread, the music worker's.
#pragma once

#include "platform/posix/music_worker.h"
#include "platform/tune_states.h"
#include "scene/window_design.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// Debian's small General MIDI soundfont, chosen over the full FluidR3 set
// because it loads far faster and takes far less memory for the same tunes.
inline constexpr const char* default_soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class MixerPlayer final : public MusicPlayer, private TuneOutput {
public:
  // Brings up audio, which must come after video, and opens the device for
  // the decoders; load_next then loads the tunes, a table that must outlive
  // the player. Null, after one line on
  // stderr, when the machine offers no sound device: the game then runs
  // silently. Without the soundfont only the MIDI tunes are silent. Only one
  // player may exist at a time, since the mixer is one. The end of each run
  // of a tune is reported on SDL's audio thread, or on the caller's when a
  // command cuts it short.
  static std::unique_ptr<MixerPlayer> open(const std::filesystem::path& data_directory,
                                           const std::filesystem::path& soundfont,
                                           std::span<const scene::TuneRow> tunes,
                                           MusicWorker::RunEnded run_ended);
  ~MixerPlayer() override;
  MixerPlayer(const MixerPlayer&) = delete;
  MixerPlayer& operator=(const MixerPlayer&) = delete;

  bool load_next() override;
  void send(std::string_view command) override { states_.send(command); }
  bool reached_end(std::size_t tune, std::uint32_t run) override;
  // Once nothing sounds, the device is let go. Not sooner: the game closes
  // one tune and plays the next within one handler, and the device should
  // stay open across that. Closing waits for the device to play out what it
  // holds.
  void settle() override;
  // SDL keeps one connection to the sound server for as long as its audio
  // is up (since SDL 2.28, and on SDL 3), and a server that died leaves it
  // dead: once the lost device is closed, SDL's audio goes down with it, and
  // the next tune brings it up again and so connects afresh.
  bool device_lost() override;
  bool device_open() const override { return device_open_; }

private:
  MixerPlayer(const std::filesystem::path& data_directory, std::span<const scene::TuneRow> tunes);
  // Finds the soundfont and decides which tunes load, in which order.
  void plan_loading(const std::filesystem::path& soundfont);
  // Reads a tune's file and checks it; false, after a line on stderr, when
  // it is missing or damaged.
  bool read_tune(std::size_t i);
  void load_tune(std::size_t i);
  bool open_device();
  bool start(std::size_t tune) override;
  void stop(std::size_t tune) override;
  void fall_silent() override;

  std::span<const scene::TuneRow> tunes_;
  TuneStates states_;
  std::filesystem::path data_directory_;
  // The tunes in the order they load, and how many have.
  std::vector<std::size_t> load_order_;
  std::size_t loaded_ = 0;
  // The files as read: a streamed tune plays from them, a tune decoded whole
  // lets them go once it is decoded.
  std::vector<std::vector<std::uint8_t>> bytes_;
  std::vector<Mix_Music*> music_;  // the streamed tunes
  std::vector<Mix_Chunk*> chunks_; // the tunes decoded whole
  bool device_open_ = false;
  // SDL's audio was taken down with a lost device.
  bool audio_down_ = false;
  bool release_wanted_ = false;
  // Once the device has been lost or has failed to open, tunes that find
  // no device stay silent without a word until one opens again.
  bool quiet_without_device_ = false;
};

} // namespace platform
