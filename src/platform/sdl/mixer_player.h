// SPDX-License-Identifier: MIT
// The game's music on SDL_mixer. Supports: the three tunes from the data
// directory, loaded one by one at start-up (MIDI through FluidSynth with a
// General MIDI soundfont; the game music streamed, the other two decoded
// whole); each tune's state as TuneStates keeps it; tunes at once, the game
// music on the music stream and the others each on a channel of its own; the
// sound device open only while a tune sounds; news of a tune's end handed
// from the audio thread to whoever drives the player. Every call but the
// news comes from one thread, the music worker's.
#pragma once

#include "platform/music_worker.h"
#include "platform/tune_states.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace platform {

// Debian's small General MIDI soundfont: it loads in a twentieth of the time
// and an eighth of the memory that the full FluidR3 set takes for the same
// tunes (bench/README.md has the figures).
inline constexpr const char* default_soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class MixerPlayer final : public MusicPlayer, private TuneOutput {
public:
  // Brings up audio, which must come after video, and opens the device for
  // the decoders; load_next then loads the tunes. Null, after one line on
  // stderr, when the machine offers no sound device: the game then runs
  // silently. Without the soundfont only the MIDI tunes are silent. Only one
  // player may exist at a time, since the mixer is one. The end of each run
  // of a tune is reported on SDL's audio thread, or on the caller's when a
  // command cuts it short.
  static std::unique_ptr<MixerPlayer> open(const std::filesystem::path& data_directory,
                                           const std::filesystem::path& soundfont,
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
  // holds, about a tenth of a second.
  void settle() override;
  // SDL keeps one connection to the sound server for as long as its audio
  // is up (since SDL 2.28, and on SDL 3), and a server that died leaves it
  // dead: once the lost device is closed, SDL's audio goes down with it, and
  // the next tune brings it up again and so connects afresh.
  bool device_lost() override;
  bool device_open() const override { return device_open_; }

  TuneState state(Tune tune) const { return states_.state(tune); }

private:
  explicit MixerPlayer(const std::filesystem::path& data_directory) : data_directory_(data_directory) {}
  // Finds the soundfont and decides which tunes load, in which order.
  void plan_loading(const std::filesystem::path& soundfont);
  // Reads a tune's file and checks it; false, after a line on stderr, when
  // it is missing or damaged.
  bool read_tune(std::size_t i);
  void load_tune(std::size_t i);
  bool open_device();
  bool start(Tune tune) override;
  void stop(Tune tune) override;
  void fall_silent() override;

  TuneStates states_{*this};
  std::filesystem::path data_directory_;
  // The tunes in the order they load, and how many have.
  std::vector<std::size_t> load_order_;
  std::size_t loaded_ = 0;
  // The files as read: a streamed tune plays from them, a tune decoded whole
  // lets them go once it is decoded.
  std::array<std::vector<std::uint8_t>, tune_count> bytes_;
  std::array<Mix_Music*, tune_count> music_{};  // the streamed tunes
  std::array<Mix_Chunk*, tune_count> chunks_{}; // the tunes decoded whole
  bool device_open_ = false;
  // SDL's audio was taken down with a lost device.
  bool audio_down_ = false;
  bool release_wanted_ = false;
  // Once the device has been lost or has failed to open, tunes that find
  // no device stay silent without a word until one opens again.
  bool quiet_without_device_ = false;
};

} // namespace platform
