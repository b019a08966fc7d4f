// SPDX-License-Identifier: MIT
// Checks that a tune file is whole before it reaches the decoders: FluidSynth
// takes a damaged MIDI file without a word until it is played, and mpg123
// plays a cut-off MP3 to where it stops. A damaged tune is refused instead.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

enum class TuneFormat : std::uint8_t { midi, mp3 };

// What a tune's file name says it holds: MIDI for a name ending in ".mid",
// MP3 for one ending in ".mp3"; nothing for any other name.
std::optional<TuneFormat> tune_format(std::string_view file);

// An empty text when the bytes are a whole MIDI file (format 0 or 1: the
// header and every track it announces, each ending with its end-of-track).
std::string midi_problem(std::span<const std::uint8_t> bytes);

// An empty text when the bytes are whole MPEG audio layer III frames from
// start to end, after an optional ID3v2 tag and before an optional ID3v1 tag.
std::string mp3_problem(std::span<const std::uint8_t> bytes);

} // namespace platform
