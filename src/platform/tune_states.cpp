// SPDX-License-Identifier: MIT
#include "platform/tune_states.h"

#include <algorithm>

namespace platform {

namespace {

std::optional<Tune> tune_named(std::string_view name) {
  for (std::size_t i = 0; i < tune_count; ++i)
    if (tune_files[i].name == name) return static_cast<Tune>(i);
  return std::nullopt;
}

} // namespace

std::optional<MusicCommand> parse_music_command(std::string_view text) {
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
  if (!text.ends_with('"')) return std::nullopt;
  text.remove_suffix(1);
  const auto tune = tune_named(text);
  if (!tune) return std::nullopt;
  return MusicCommand{verb, *tune};
}

void TuneStates::send(std::string_view command) {
  const auto parsed = parse_music_command(command);
  if (!parsed) return;
  if (parsed->verb == MusicVerb::play)
    play(parsed->tune);
  else
    close(parsed->tune);
}

void TuneStates::play(Tune tune) {
  // A tune that plays goes on where it is, and one at its end stays there:
  // only a tune that is not open starts, and from its beginning.
  auto& state = states_[index_of(tune)];
  if (state != TuneState::not_open) return;
  if (output_.start(tune)) state = TuneState::playing;
  let_go_when_silent(); // a start that failed may have opened the device
}

void TuneStates::close(Tune tune) {
  auto& state = states_[index_of(tune)];
  if (state == TuneState::playing) output_.stop(tune);
  state = TuneState::not_open;
  let_go_when_silent();
}

void TuneStates::reached_end(Tune tune) {
  auto& state = states_[index_of(tune)];
  if (state != TuneState::playing) return;
  state = TuneState::at_end;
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
  if (!sounding()) output_.fall_silent();
}

} // namespace platform
