// SPDX-License-Identifier: MIT
// The tunes of a window's design and what each of them is doing. The game
// speaks to its music in command texts (`play "pyonkgame2.mid"`,
// `close "lose2.mp3"`); this file reads them and keeps, for each tune on its
// own, whether it is not open, playing, or open at its end. Whatever makes
// the sound sits behind TuneOutput, so these rules know no sound library.
// A tune is known by its place in the design's table of tunes.
#pragma once

#include "scene/window_design.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

enum class MusicVerb : std::uint8_t { play, close };

struct MusicCommand {
  MusicVerb verb;
  std::size_t tune;
  friend bool operator==(const MusicCommand&, const MusicCommand&) = default;
};

// Reads `play "<file>"` or `close "<file>"` for one of the tunes: the verb,
// one blank and the tune's file in double quotes, and nothing more. Any
// other text, and any other name, is no command at all.
std::optional<MusicCommand> parse_music_command(std::string_view text, std::span<const scene::TuneRow> tunes);

enum class TuneState : std::uint8_t { not_open, playing, at_end };

// What makes the sound.
class TuneOutput {
public:
  virtual ~TuneOutput() = default;
  // Starts the tune from its beginning. False when it cannot sound: no sound
  // device, or a file that could not be loaded.
  virtual bool start(std::size_t tune) = 0;
  // Silences a playing tune at once.
  virtual void stop(std::size_t tune) = 0;
  // Nothing sounds now: the output may let go of the sound device, which
  // would otherwise keep waking the process to play silence.
  virtual void fall_silent() = 0;
};

class TuneStates {
public:
  // The table must outlive this object.
  TuneStates(std::span<const scene::TuneRow> tunes, TuneOutput& output)
      : tunes_(tunes), output_(output), states_(tunes.size(), TuneState::not_open) {}

  // Carries out one command text. It returns at once, and a command that
  // cannot be carried out changes nothing that the game could notice.
  void send(std::string_view command);
  // The output's news that a tune has played to its end.
  void reached_end(std::size_t tune);
  // The sound device is gone: whatever was playing has fallen silent for
  // good, and so counts as having reached its end.
  void cut_off();

  TuneState state(std::size_t tune) const { return states_.at(tune); }
  bool sounding() const;

private:
  void play(std::size_t tune);
  void close(std::size_t tune);
  void let_go_when_silent();

  std::span<const scene::TuneRow> tunes_;
  TuneOutput& output_;
  std::vector<TuneState> states_;
};

} // namespace platform
