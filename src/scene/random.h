// SPDX-License-Identifier: MIT
// A window's one source of chance.
#pragma once

#include "scene/ports.h"

namespace scene {

// A whole number from 0 to n - 1. The generator is re-seeded from the seed
// source before every draw, so draws in quick succession still differ when the
// seeds do (the host seeds from steady-clock nanoseconds).
int RandomBelow(SeedSource& seeds, int n);

} // namespace scene
