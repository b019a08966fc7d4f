// The game's music on SDL_mixer. Supports: the three tunes from the data
// directory, loaded once at start-up (MIDI through FluidSynth with a General
// MIDI soundfont; the game music streamed, the other two decoded whole);
// each tune's state as TuneStates keeps it; tunes at once, the game music on
// the music stream and the others each on a channel of its own; the sound device open only while a tune
// sounds; news of a tune's end handed from the audio thread to the event loop.
#pragma once

#include "platform/tune_states.h"
#include "scene/ports.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace platform {

// Debian's small General MIDI soundfont: it loads in a twentieth of the time
// and an eighth of the memory that the full FluidR3 set takes for the same
// tunes (bench/README.md has the figures).
inline constexpr const char* default_soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class MixerPlayer final : public scene::MusicPort, private TuneOutput {
public:
  // Brings up audio, which must come after video, and loads the tunes. Null,
  // after one line on stderr, when the machine offers no sound device: the
  // game then runs silently. Without the soundfont only the MIDI tunes are
  // silent. Only one player may exist at a time, since the mixer is one.
  static std::unique_ptr<MixerPlayer> open(const std::filesystem::path& data_directory,
                                           const std::filesystem::path& soundfont = default_soundfont);
  ~MixerPlayer() override;
  MixerPlayer(const MixerPlayer&) = delete;
  MixerPlayer& operator=(const MixerPlayer&) = delete;

  void send(std::string_view command) override { states_.send(command); }

  // The event loop hands every event here first: true when it was the
  // player's own news that a tune reached its end, which it has now taken in.
  bool handle(const SDL_Event& event);

  // The event loop calls this before it sleeps. Once nothing sounds, the
  // device is let go. Not sooner: the game closes one tune and plays the
  // next within one handler, and the device should stay open across that.
  // Closing waits for the device to play out what it holds, about a tenth
  // of a second, so it happens on a thread of its own, and the next start
  // waits for it only if it comes that soon.
  void settle();

  TuneState state(Tune tune) const { return states_.state(tune); }
  bool device_open() const { return device_open_; }

private:
  MixerPlayer() = default;
  void load(const std::filesystem::path& data_directory, const std::filesystem::path& soundfont);
  void load_tune(std::size_t i, const std::filesystem::path& path);
  bool open_device();
  void finish_closing();
  bool start(Tune tune) override;
  void stop(Tune tune) override;
  void fall_silent() override;

  TuneStates states_{*this};
  std::array<std::vector<std::uint8_t>, tune_count> streamed_bytes_; // what the streamed tunes play from
  std::array<Mix_Music*, tune_count> music_{};                       // the streamed tunes
  std::array<Mix_Chunk*, tune_count> chunks_{};                      // the tunes decoded whole
  bool device_open_ = false;
  bool release_wanted_ = false;
  // Touches the mixer only while the device is closed and nothing else
  // calls it: every call into the mixer is made after joining it.
  std::thread closer_;
};

} // namespace platform
