// SPDX-License-Identifier: MIT
#include "platform/sdl/loop/system_clock.h"

#include <chrono>

namespace platform::sdl {

// Milliseconds since the steady clock's epoch, truncated; only differences between readings mean
// anything.
std::int64_t SteadyClock::now_ms() const {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

// The raw tick count, unconverted, so seeds differ whenever the clock has ticked between them.
std::uint64_t SteadySeeds::next_seed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace platform::sdl
