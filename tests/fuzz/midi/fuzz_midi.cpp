// SPDX-License-Identifier: MIT
// Feeds any bytes to the check that a MIDI file is whole, as if they were a
// shipped tune: it must name a problem or pass them, never crash or read
// outside them.
#include "platform/tune_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::midi_problem({data, size});
  return 0;
}
