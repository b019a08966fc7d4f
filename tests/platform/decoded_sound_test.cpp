// SPDX-License-Identifier: MIT
// A decoded tune ends where it last sounds, in whole frames, and is brought
// to the wanted peak without clipping or shifting silence.
#include "platform/decoded_sound.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::audible_length;
using platform::scale_to_peak;

TEST(DecodedSound, TheAudibleLengthEndsAtTheLastLoudSampleInWholeFrames) {
  struct Case {
    const char* what;
    std::vector<std::int16_t> samples;
    std::size_t length;
  };
  const std::vector<Case> cases{
      {"all silence", {0, 0, 3, -3, 0, 0}, 0},
      {"loud to the end", {0, 0, 100, -100}, 4},
      {"a tail under the threshold", {500, 500, -40, 40, 10, -10, 0, 0}, 4},
      {"a loud left sample keeps its right one", {9, 9, 200, 0, 0, 0}, 4},
      {"a loud right sample", {9, 9, 0, -200, 0, 0}, 4},
      {"exactly the threshold is silence", {200, 200, 32, -32}, 2},
      {"nothing at all", {}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(audible_length(c.samples, 2, 32), c.length) << c.what;
}

TEST(DecodedSound, ScalingBringsTheLoudestSampleToThePeak) {
  std::vector<std::int16_t> quiet{0, 1000, -3000, 1500};
  scale_to_peak(quiet, 0.9);
  EXPECT_EQ(quiet, (std::vector<std::int16_t>{0, 9830, -29490, 14745}));

  // The most negative sample counts as loudest and never wraps round;
  // louder than the peak comes down.
  std::vector<std::int16_t> loud{-32768, 32767, 16384};
  scale_to_peak(loud, 1.0);
  EXPECT_EQ(loud, (std::vector<std::int16_t>{-32767, 32766, 16384}));
  scale_to_peak(loud, 0.5);
  EXPECT_EQ(loud, (std::vector<std::int16_t>{-16384, 16383, 8192}));

  std::vector<std::int16_t> silent{0, 0, 0};
  scale_to_peak(silent, 0.9);
  EXPECT_EQ(silent, (std::vector<std::int16_t>{0, 0, 0}));
}

} // namespace
