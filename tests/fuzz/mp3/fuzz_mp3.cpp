// SPDX-License-Identifier: MIT
// Feeds any bytes to the check that an MP3 file is made of whole frames, as
// if they were a shipped tune: it must name a problem or pass them, never
// crash, loop for ever or read outside them.
#include "platform/files/tune_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::mp3_problem({data, size});
  return 0;
}
