// SPDX-License-Identifier: MIT
// Many games in a row, each ended by a loss or a win and followed by play
// again inside the click handler. Under LeakSanitizer this shows that a
// window and everything it owns goes away with its unload; what the cycles
// cost in resident memory is measured by the benchmarks.
#include "game/game_test.h"

#include <cstdlib>

namespace {

int cycles() {
  const char* configured = std::getenv("PYONK_SOAK_CYCLES");
  return configured ? std::atoi(configured) : 20;
}

TEST(Soak, PlayAgainAfterEveryKindOfGameBuildsTheDesignedWindowAnew) {
  test::Game game;
  for (int cycle = 1; cycle <= cycles(); ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    game.play_a_game_and_play_again(/*win=*/cycle % 2 == 0);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game.world.loaded());
    test::expect_designed_state(game.w(), game::designed_state, {"mes"});
  }
}

} // namespace
