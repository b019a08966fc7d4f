// SPDX-License-Identifier: MIT
// The tune check against the game's own tunes and damaged copies of them.
#include "platform/read_file.h"
#include "platform/tune_file.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Read from the source tree's assets, not the data build directory. The optional is dereferenced
// unchecked, so a missing asset is not reported as a test failure.
Bytes asset(const char* name) {
  return *platform::read_file(std::string(PYONK_SOURCE_DIR "/assets/") + name);
}

// Takes the bytes by value, so the caller's copy stays whole.
Bytes cut(Bytes bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

TEST(TuneFile, WholeTunesPassAndDamagedOnesAreNamed) {
  const Bytes midi = asset("pyonkgame3.mid"), mp3 = asset("lose2.mp3");
  Bytes more_tracks = midi;
  // Byte 11 is the low byte of the header's track count; the header itself is 14 bytes, which is
  // why cutting at 14 leaves it alone.
  ++more_tracks[11]; // the header announces a track that is not there
  Bytes with_id3v1 = mp3;
  // A 128-byte block that starts with "TAG" is appended and padded with blanks.
  with_id3v1.insert(with_id3v1.end(), {'T', 'A', 'G'});
  with_id3v1.resize(mp3.size() + 128, ' ');
  // ID3v2 header: "ID3", version 3.0, no flags, and a synchsafe size 0,0,0,5, followed by the five
  // body bytes 1 to 5 and then the untouched MP3.
  Bytes with_id3v2{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5};
  with_id3v2.insert(with_id3v2.end(), mp3.begin(), mp3.end());
  // 4000 bytes of 0xA5 look like neither format.
  const Bytes garbage(4000, 0xA5);

  // A check returns an empty string for a whole file and the named problem otherwise.
  const struct {
    const char* what;
    std::function<std::string(std::span<const std::uint8_t>)> check;
    Bytes bytes;
    bool whole;
  } cases[] = {
      {"a whole MIDI file", platform::midi_problem, midi, true},
      {"the game music", platform::midi_problem, asset("pyonkgame2.mid"), true},
      {"an empty MIDI file", platform::midi_problem, {}, false},
      {"a MIDI header alone", platform::midi_problem, cut(midi, 14), false},
      {"a MIDI file cut in a track", platform::midi_problem, cut(midi, midi.size() / 3), false},
      {"a MIDI file short of its last byte", platform::midi_problem, cut(midi, midi.size() - 1), false},
      {"a MIDI file short of a track", platform::midi_problem, more_tracks, false},
      {"garbage as MIDI", platform::midi_problem, garbage, false},
      {"an MP3 recording as MIDI", platform::midi_problem, mp3, false},
      {"a whole MP3 file", platform::mp3_problem, mp3, true},
      {"an MP3 file with an ID3v1 tag", platform::mp3_problem, with_id3v1, true},
      {"an MP3 file with an ID3v2 tag", platform::mp3_problem, with_id3v2, true},
      {"an empty MP3 file", platform::mp3_problem, {}, false},
      {"an MP3 file cut in a frame", platform::mp3_problem, cut(mp3, mp3.size() / 3), false},
      {"an MP3 file short of its last byte", platform::mp3_problem, cut(mp3, mp3.size() - 1), false},
      {"garbage as MP3", platform::mp3_problem, garbage, false},
      {"a MIDI file as MP3", platform::mp3_problem, midi, false},
  };
  // The check runs a second time only to print its problem text on failure.
  for (const auto& c : cases)
    EXPECT_EQ(c.check(c.bytes).empty(), c.whole) << c.what << ": " << c.check(c.bytes);
}

// Only an exact last suffix counts: "lose2.mp3.mid" is MIDI, while a bare "mid", a trailing blank
// or an empty name give no format.
TEST(TuneFile, TheNameSaysTheFormat) {
  const struct {
    std::string_view file;
    std::optional<platform::TuneFormat> format;
  } cases[] = {
      {"pyonkgame2.mid", platform::TuneFormat::midi},
      {"lose2.mp3", platform::TuneFormat::mp3},
      {"lose2.mp3.mid", platform::TuneFormat::midi},
      {"lose2.wav", std::nullopt},
      {"mid", std::nullopt},
      {"tune.mid ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::tune_format(c.file), c.format) << c.file;
}

} // namespace
