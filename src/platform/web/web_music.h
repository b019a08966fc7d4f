// SPDX-License-Identifier: MIT
// The game's music in the browser: the game's command texts carried out by
// the same tune states as on the desktop, over Web Audio on the page. The
// page plays the files that the desktop plays, as this host names them to
// it, and tells of each tune's end, so that a tune that has played out stays
// silent until it is closed, as on the desktop.
#pragma once

#include "platform/music/tune_states.h"
#include "scene/ports.h"
#include "scene/window_design.h"

#include <cstddef>
#include <span>

namespace platform::web {

class WebMusic final : public scene::MusicPort, private TuneOutput {
public:
  // Names the files of the design's tunes to the page, which prepares them
  // once it may sound. The table must outlive the music.
  explicit WebMusic(std::span<const scene::TuneRow> tunes);
  void send(std::string_view command) override { states_.send(command); }
  // The page's news that a tune played to its end.
  void reached_end(std::size_t tune);

private:
  bool start(std::size_t tune) override;
  void stop(std::size_t tune) override;
  void fall_silent() override;

  std::span<const scene::TuneRow> tunes_;
  TuneStates states_;
};

} // namespace platform::web
