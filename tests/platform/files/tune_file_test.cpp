// SPDX-License-Identifier: MIT
// The tune check against the game's own tunes, as the build rendered them,
// and damaged copies of them; and which file plays a tune of the design.
#include "platform/files/read_file.h"
#include "platform/files/tune_file.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes asset(const char* name) {
  return *platform::read_file(std::string(PYONK_SOURCE_DIR "/assets/") + name);
}

// value() throws when the build left no such file, which fails the test instead of checking an
// empty tune.
Bytes rendered(const char* name) {
  return platform::read_file(std::string(PYONK_DATA_BUILD_DIR "/") + name).value();
}

// Takes the bytes by value, so the caller's copy stays whole while this one is truncated to keep
// bytes.
Bytes cut(Bytes bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

TEST(TuneFile, WholeTunesPassAndDamagedOnesAreNamed) {
  const Bytes midi = asset("pyonkgame3.mid"), mp3 = asset("lose2.mp3");
  Bytes with_id3v1 = mp3;
  // An ID3v1 tag is the last 128 bytes, starting with "TAG"; the resize pads the rest with blanks.
  with_id3v1.insert(with_id3v1.end(), {'T', 'A', 'G'});
  with_id3v1.resize(mp3.size() + 128, ' ');
  // An ID3v2 header: "ID3", version 3.0, no flags and a size of 5, followed by five tag bytes and
  // then the whole MP3.
  Bytes with_id3v2{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5};
  with_id3v2.insert(with_id3v2.end(), mp3.begin(), mp3.end());
  const Bytes garbage(4000, 0xA5);

  const struct {
    const char* what;
    Bytes bytes;
    bool whole;
  } cases[] = {
      {"the game music as rendered", rendered("pyonkgame2.mp3"), true},
      {"the winning tune as rendered", rendered("pyonkgame3.mp3"), true},
      {"a whole MP3 file", mp3, true},
      {"an MP3 file with an ID3v1 tag", with_id3v1, true},
      {"an MP3 file with an ID3v2 tag", with_id3v2, true},
      {"an empty MP3 file", {}, false},
      {"an MP3 file cut in a frame", cut(mp3, mp3.size() / 3), false},
      {"an MP3 file short of its last byte", cut(mp3, mp3.size() - 1), false},
      {"garbage as MP3", garbage, false},
      {"a MIDI file as MP3", midi, false},
  };
  // An empty problem text means whole; it is computed again for the message so that a failure
  // prints its reason.
  for (const auto& c : cases)
    EXPECT_EQ(platform::mp3_problem(c.bytes).empty(), c.whole)
        << c.what << ": " << platform::mp3_problem(c.bytes);
}

// Only a name ending exactly in .mid is renamed to .mp3, and an .mp3 name is kept; anything else,
// including a trailing blank or a bare "mid", has no rendering.
TEST(TuneFile, AMidiTunePlaysFromItsRenderingAndAnMp3TuneAsItIs) {
  const struct {
    std::string_view file;
    std::optional<std::string> rendering;
  } cases[] = {
      {"pyonkgame2.mid", "pyonkgame2.mp3"},
      {"lose2.mp3", "lose2.mp3"},
      {"lose2.mp3.mid", "lose2.mp3.mp3"},
      {"lose2.wav", std::nullopt},
      {"mid", std::nullopt},
      {"tune.mid ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::tune_rendering(c.file), c.rendering) << c.file;
}

} // namespace
