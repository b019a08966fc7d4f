// SPDX-License-Identifier: MIT
#include "platform/decoded_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {

std::size_t audible_length(std::span<const std::int16_t> samples, int channels, std::int16_t threshold) {
  const auto loud = [threshold](std::int16_t sample) { return std::abs(sample) > threshold; };
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
  // Counting from the end, rend minus the last loud sample's reverse position is that sample's
  // index plus one; with no loud sample the length is 0.
  const auto length = static_cast<std::size_t>(samples.rend() - last);
  const auto frame = static_cast<std::size_t>(channels);
  // With 2 channels and a length of 5, (5 + 1) / 2 * 2 gives 6, so the last frame stays whole.
  return (length + frame - 1) / frame * frame;
}

void scale_to_peak(std::span<std::int16_t> samples, double peak) {
  int loudest = 0;
  for (const std::int16_t sample : samples)
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  if (loudest == 0) return;
  // The factor maps the loudest sample onto peak of full scale; rounding, then clamping, keeps
  // every result inside the 16-bit range.
  const double factor = peak * 32767.0 / loudest;
  for (std::int16_t& sample : samples)
    sample = static_cast<std::int16_t>(std::clamp(std::lround(sample * factor), -32768L, 32767L));
}

} // namespace platform
