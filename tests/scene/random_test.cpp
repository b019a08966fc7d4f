// SPDX-License-Identifier: MIT
#include "scene/random.h"
#include "support/world.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// For each n, it draws 200 times as many values as there are, and every value below n must appear
// at least once.
TEST(RandomBelow, YieldsEveryValueBelowNAndNoOther) {
  for (const int n : {4, 5, 13, 700}) {
    test::ScriptedSeeds seeds;
    std::vector<int> hits(static_cast<std::size_t>(n), 0);
    for (int draw = 0; draw < n * 200; ++draw) {
      const int value = scene::RandomBelow(seeds, n);
      ASSERT_GE(value, 0);
      ASSERT_LT(value, n);
      ++hits[static_cast<std::size_t>(value)];
    }
    for (int value = 0; value < n; ++value)
      EXPECT_GT(hits[static_cast<std::size_t>(value)], 0) << n << ": " << value;
  }
}

TEST(RandomBelow, ReseedsBeforeEveryDraw) {
  test::ScriptedSeeds seeds;
  // One seed is used per draw; the two equal seeds make the first two draws equal, and 43 is never
  // reached.
  seeds.script = {42, 42, 43};
  const int first = scene::RandomBelow(seeds, 700);
  EXPECT_EQ(scene::RandomBelow(seeds, 700), first) << "the same seed draws the same value";
  // Neighbouring seeds, as nanosecond readings are, still draw unrelated values.
  int differing = 0;
  for (std::uint64_t seed = 1000; seed < 1100; ++seed) {
    seeds.script = {seed, seed + 1};
    // Each pair of adjacent seeds feeds two draws, and more than 95 of the 100 pairs must give
    // different values.
    differing += scene::RandomBelow(seeds, 700) != scene::RandomBelow(seeds, 700);
  }
  EXPECT_GT(differing, 95);
}

TEST(RandomBelow, CanBeScriptedForATest) {
  test::ScriptedSeeds seeds;
  // script_draw(n, v) arranges that the next draw below n yields v, in the order the calls are
  // queued.
  seeds.script_draw(4, 3);
  seeds.script_draw(700, 699);
  seeds.script_draw(13, 0);
  EXPECT_EQ(scene::RandomBelow(seeds, 4), 3);
  EXPECT_EQ(scene::RandomBelow(seeds, 700), 699);
  EXPECT_EQ(scene::RandomBelow(seeds, 13), 0);
}

} // namespace
