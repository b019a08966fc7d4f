// SPDX-License-Identifier: MIT
// The real clock and seed source: the steady clock, in milliseconds for the
// timers and in nanoseconds for the random generator's seeds.
#pragma once

#include "scene/ports.h"

namespace platform::sdl {

class SteadyClock final : public scene::Clock {
public:
  std::int64_t now_ms() const override;
};

class SteadySeeds final : public scene::SeedSource {
public:
  std::uint64_t next_seed() override;
};

} // namespace platform::sdl
