// SPDX-License-Identifier: MIT
#include "platform/music/tune_states.h"

#include <algorithm>

namespace platform {

namespace {

// Finds the first tune whose file matches exactly, so a repeated name always gives the earlier
// index.
std::optional<std::size_t> tune_named(std::string_view name, std::span<const scene::TuneRow> tunes) {
  const auto found = std::find_if(tunes.begin(), tunes.end(),
                                  [name](const scene::TuneRow& tune) { return tune.file == name; });
  if (found == tunes.end()) return std::nullopt;
  return static_cast<std::size_t>(found - tunes.begin());
}

} // namespace

std::optional<MusicCommand> parse_music_command(std::string_view text,
                                                std::span<const scene::TuneRow> tunes) {
  // 6 and 7 are the lengths of the prefixes `play "` and `close "`.
  MusicVerb verb;
  if (text.starts_with("play \"")) {
    verb = MusicVerb::play;
    text.remove_prefix(6);
  } else if (text.starts_with("close \"")) {
    verb = MusicVerb::close;
    text.remove_prefix(7);
  } else {
    return std::nullopt;
  }
  // The name is everything between the two quotes and is compared exactly. Extra blanks or a
  // different case find no tune.
  if (!text.ends_with('"')) return std::nullopt;
  text.remove_suffix(1);
  const auto tune = tune_named(text, tunes);
  if (!tune) return std::nullopt;
  return MusicCommand{verb, *tune};
}

void TuneStates::send(std::string_view command) {
  const auto parsed = parse_music_command(command, tunes_);
  // A command that does not parse is dropped with no effect.
  if (!parsed) return;
  if (parsed->verb == MusicVerb::play)
    play(parsed->tune);
  else
    close(parsed->tune);
}

void TuneStates::play(std::size_t tune) {
  // A tune that plays goes on where it is, and one at its end stays there:
  // only a tune that is not open starts, and from its beginning.
  auto& state = states_[tune];
  if (state != TuneState::not_open) return;
  // A failed start leaves the tune not_open, so a later play tries again.
  if (output_.start(tune)) state = TuneState::playing;
  let_go_when_silent(); // a start that failed may have opened the device
}

void TuneStates::close(std::size_t tune) {
  // The index comes from parse_music_command, so it is below the tune count, which is states_'s
  // size.
  auto& state = states_[tune];
  // Only a playing tune is stopped. A tune at its end is simply forgotten.
  if (state == TuneState::playing) output_.stop(tune);
  state = TuneState::not_open;
  let_go_when_silent();
}

void TuneStates::reached_end(std::size_t tune) {
  // This index comes from the output, so it is range-checked. A report for a tune that is not
  // playing, such as one already closed, is ignored.
  if (tune >= states_.size() || states_[tune] != TuneState::playing) return;
  states_[tune] = TuneState::at_end;
  let_go_when_silent();
}

void TuneStates::cut_off() {
  for (TuneState& state : states_)
    if (state == TuneState::playing) state = TuneState::at_end;
  let_go_when_silent();
}

bool TuneStates::sounding() const {
  return std::any_of(states_.begin(), states_.end(),
                     [](TuneState state) { return state == TuneState::playing; });
}

void TuneStates::let_go_when_silent() {
  // This runs after every change, so the output hears fall_silent again on each change made while
  // nothing plays.
  if (!sounding()) output_.fall_silent();
}

} // namespace platform
