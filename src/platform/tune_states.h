// SPDX-License-Identifier: MIT
// The game's three tunes and what each of them is doing. The game speaks to
// its music in command texts (`play "pyonkgame2.mid"`, `close "lose2.mp3"`);
// this file reads them and keeps, for each tune on its own, whether it is not
// open, playing, or open at its end. Whatever makes the sound sits behind
// TuneOutput, so these rules know no sound library.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

enum class Tune : std::uint8_t { game_music, winning_tune, losing_tune };
inline constexpr std::size_t tune_count = 3;

enum class TuneFormat : std::uint8_t { midi, mp3 };

// A streamed tune is decoded while it plays, on the mixer's single music
// stream; a tune decoded whole when it is loaded sounds on a channel of its
// own, beside the music stream. Only the minute-long game music is streamed:
// each MIDI tune that streams keeps a synthesiser with its own copy of the
// soundfont, which for the ten seconds of the winning tune costs several
// times what its decoded sound takes (bench/README.md has the figures).
enum class TunePlayback : std::uint8_t { streamed, decoded_whole };

struct TuneFile {
  std::string_view name; // in the data directory
  TuneFormat format;
  TunePlayback playback;
};

inline constexpr std::array<TuneFile, tune_count> tune_files{{
    {"pyonkgame2.mid", TuneFormat::midi, TunePlayback::streamed},
    {"pyonkgame3.mid", TuneFormat::midi, TunePlayback::decoded_whole},
    {"lose2.mp3", TuneFormat::mp3, TunePlayback::decoded_whole},
}};

constexpr std::size_t index_of(Tune tune) {
  return static_cast<std::size_t>(tune);
}
constexpr const TuneFile& file_of(Tune tune) {
  return tune_files[index_of(tune)];
}

enum class MusicVerb : std::uint8_t { play, close };

struct MusicCommand {
  MusicVerb verb;
  Tune tune;
  friend bool operator==(const MusicCommand&, const MusicCommand&) = default;
};

// Reads `play "<name>"` or `close "<name>"` for one of the three tunes: the
// verb, one blank and the name in double quotes, and nothing more. Any other
// text, and any other name, is no command at all.
std::optional<MusicCommand> parse_music_command(std::string_view text);

enum class TuneState : std::uint8_t { not_open, playing, at_end };

// What makes the sound.
class TuneOutput {
public:
  virtual ~TuneOutput() = default;
  // Starts the tune from its beginning. False when it cannot sound: no sound
  // device, or a file that could not be loaded.
  virtual bool start(Tune tune) = 0;
  // Silences a playing tune at once.
  virtual void stop(Tune tune) = 0;
  // Nothing sounds now: the output may let go of the sound device, which
  // would otherwise keep waking the process to play silence.
  virtual void fall_silent() = 0;
};

class TuneStates {
public:
  explicit TuneStates(TuneOutput& output) : output_(output) {}

  // Carries out one command text. It returns at once, and a command that
  // cannot be carried out changes nothing that the game could notice.
  void send(std::string_view command);
  // The output's news that a tune has played to its end.
  void reached_end(Tune tune);
  // The sound device is gone: whatever was playing has fallen silent for
  // good, and so counts as having reached its end.
  void cut_off();

  TuneState state(Tune tune) const { return states_[index_of(tune)]; }
  bool sounding() const;

private:
  void play(Tune tune);
  void close(Tune tune);
  void let_go_when_silent();

  TuneOutput& output_;
  std::array<TuneState, tune_count> states_{};
};

} // namespace platform
