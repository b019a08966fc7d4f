// SPDX-License-Identifier: MIT
#include "platform/web/web_music.h"

#include "platform/files/tune_file.h"
#include "platform/web/page_calls.h"

#include <string>

namespace platform::web {

// Only tunes whose file has a rendering are named to the page; the others are never announced.
WebMusic::WebMusic(std::span<const scene::TuneRow> tunes) : tunes_(tunes), states_(tunes, *this) {
  for (const scene::TuneRow& tune : tunes_)
    if (const auto rendering = tune_rendering(tune.file)) pyonk_audio_know(rendering->c_str());
}

void WebMusic::reached_end(std::size_t tune) {
  states_.reached_end(tune);
}

// Fails when the tune's file has no rendering or the page's start call returns zero; the row index
// serves as the page's identifier for the tune.
bool WebMusic::start(std::size_t tune) {
  const auto rendering = tune_rendering(tunes_[tune].file);
  return rendering && pyonk_audio_start(static_cast<int>(tune), rendering->c_str()) != 0;
}

void WebMusic::stop(std::size_t tune) {
  pyonk_audio_stop(static_cast<int>(tune));
}

void WebMusic::fall_silent() {
  pyonk_audio_silent();
}

} // namespace platform::web
