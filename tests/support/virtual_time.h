// SPDX-License-Identifier: MIT
// Time that passes only when a test or a benchmark lets it, woken at every
// timer deadline on the way, as the host loop wakes. Header-only, without
// GoogleTest, so that the benchmarks share it.
#pragma once

#include "scene/ports.h"
#include "scene/runtime.h"

#include <algorithm>
#include <cstdint>

namespace test {

class VirtualClock final : public scene::Clock {
public:
  std::int64_t now_ms() const override { return now; }
  std::int64_t now = 1'000;
};

// Lets ms pass, delivering the ticks due at each deadline on the way.
inline void advance_through_deadlines(scene::Runtime& runtime, VirtualClock& clock, std::int64_t ms) {
  const std::int64_t until = clock.now + ms;
  for (auto due = runtime.next_timer_deadline_ms(); due && *due <= until;
       due = runtime.next_timer_deadline_ms()) {
    clock.now = std::max(clock.now, *due);
    runtime.deliver_due_timers();
  }
  clock.now = until;
}

} // namespace test
