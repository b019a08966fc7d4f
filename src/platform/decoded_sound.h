// SPDX-License-Identifier: MIT
// Finishing touches to a tune decoded whole into 16-bit samples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The number of samples up to and including the last one that is louder
// than the threshold, rounded up to whole frames of `channels` samples. A
// synthesiser goes on writing silence for seconds after a tune's last note
// has died away; the tune ends here instead.
std::size_t audible_length(std::span<const std::int16_t> samples, int channels, std::int16_t threshold);

// Scales the samples so that the loudest one reaches `peak` (a fraction of
// full scale). Silence stays silence.
void scale_to_peak(std::span<std::int16_t> samples, double peak);

} // namespace platform
