// SPDX-License-Identifier: MIT
#include "platform/web/web_music.h"

#include "platform/web/page_calls.h"

#include <string>

namespace platform::web {

WebMusic::WebMusic() {
  for (const TuneFile& file : tune_files)
    pyonk_audio_know(std::string(file.name).c_str());
}

void WebMusic::reached_end(std::size_t tune) {
  if (tune < tune_count) states_.reached_end(static_cast<Tune>(tune));
}

bool WebMusic::start(Tune tune) {
  const std::string file(tune_files[index_of(tune)].name);
  return pyonk_audio_start(static_cast<int>(index_of(tune)), file.c_str()) != 0;
}

void WebMusic::stop(Tune tune) {
  pyonk_audio_stop(static_cast<int>(index_of(tune)));
}

void WebMusic::fall_silent() {
  pyonk_audio_silent();
}

} // namespace platform::web
