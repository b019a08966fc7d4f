// SPDX-License-Identifier: MIT
// The title screen left alone for half an hour of virtual time. The drift's
// pushes keep every pollutant within reach of the Earth, and a tick
// allocates nothing: this executable counts every allocation.
#include "game/game_test.h"

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
long allocations = 0;

} // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
// Replaced too, or an allocation through it (GoogleTest makes some) would
// come from the library's own and be freed by the replacement below.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) ++allocations;
  return std::malloc(size ? size : 1);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace {

TEST(LongIdle, HalfAnHourOnTheTitleScreenKeepsThePollutantsNearTheEarthAndAllocatesNothing) {
  test::Game game;
  game::Pyonk& w = game.w();
  const scene::Image& earth = w.Erath[0];
  // A jump carries a label at most 699 twips past an edge before it is pushed back.
  constexpr float reach = 700;
  bool all_near = true;

  counting = true;
  for (int tick = 0; tick < 30 * 60 * 1000 / 300; ++tick) {
    game.world.clock.now = *game.world.runtime.next_timer_deadline_ms();
    game.world.runtime.deliver_due_timers();
    for (const scene::Label* pollutant : w.pollutants) {
      all_near = all_near && pollutant->left() >= earth.left() - reach &&
                 pollutant->left() + pollutant->width() <= earth.left() + earth.width() + reach &&
                 pollutant->top() >= earth.top() - reach &&
                 pollutant->top() + pollutant->height() <= earth.top() + earth.height() + reach;
    }
  }
  counting = false;

  EXPECT_TRUE(all_near);
  EXPECT_EQ(allocations, 0);
}

} // namespace
