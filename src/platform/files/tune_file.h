// SPDX-License-Identifier: MIT
// Which file a tune plays from, and a check that the file is whole before
// it reaches the decoder: mpg123 plays a cut-off MP3 to where it stops, and
// a damaged tune is refused instead.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The file that the hosts play for a tune of the design, in the same
// folder: a MIDI tune ("pyonkgame2.mid") as the MP3 file that the build
// rendered from it ("pyonkgame2.mp3"), an MP3 tune as it is. Nothing for any
// other name.
std::optional<std::string> tune_rendering(std::string_view designed_file);

// An empty text when the bytes are whole MPEG audio layer III frames from
// start to end, after an optional ID3v2 tag and before an optional ID3v1 tag.
std::string mp3_problem(std::span<const std::uint8_t> bytes);

} // namespace platform
