// Many games in a row, each ended by a loss or a win and followed by play
// again inside the click handler. Under LeakSanitizer this shows that a
// window and everything it owns goes away with its unload.
#include "game/game_test.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

int cycles() {
  const char* configured = std::getenv("PYONK_SOAK_CYCLES");
  return configured ? std::atoi(configured) : 20;
}

long resident_kilobytes() {
  std::ifstream status("/proc/self/statm");
  long pages = 0, resident = 0;
  status >> pages >> resident;
  return resident * 4;
}

TEST(Soak, PlayAgainAfterEveryKindOfGameBuildsTheDesignedWindowAnew) {
  test::Game game;
  long resident_at_cycle_10 = 0;
  for (int cycle = 1; cycle <= cycles(); ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    game.start();
    game.fire();
    if (cycle % 2 == 0) {
      game.count_as_hit(8);         // won inside the score's Change
      game.world.advance_ms(6'000); // the ending and some marquee
    } else {
      game.world.advance_ms(61'000); // lost on time, the missile reloaded unseen
    }
    ASSERT_TRUE(game.w().re.visible());
    game.world.click(game.w().re);
    ASSERT_TRUE(game.world.loaded());
    test::expect_designed_state(game.w(), game::designed_state, {"mes"});
    if (cycle == 10) resident_at_cycle_10 = resident_kilobytes();
  }
  if (resident_at_cycle_10 > 0)
    std::printf("resident memory: %ld kB at cycle 10, %ld kB at cycle %d\n", resident_at_cycle_10,
                resident_kilobytes(), cycles());
}

} // namespace
