// SPDX-License-Identifier: MIT
// The game's module as the browser tests build it: the same host and game,
// but a clock that a test can move forward, deadline by deadline as time
// passes, and seeds that make every draw of the random generator 0, so that
// the pollutants hold still and the words after a loss are always the first.
// The tests reach it as window.pyonkTest; the shipped module has neither.
#include "game/designed_state.h"
#include "game/pyonk.h"
#include "platform/web/browser_ports.h"
#include "platform/web/page_entry.h"
#include "platform/web/web_host.h"
#include "scene/runtime.h"

#include <algorithm>
#include <emscripten.h>

namespace {

class TestClock final : public scene::Clock {
public:
  std::int64_t now_ms() const override { return real_.now_ms() + skipped_ms_; }
  void skip_to(std::int64_t ms) { skipped_ms_ += std::max<std::int64_t>(0, ms - now_ms()); }

private:
  platform::web::BrowserClock real_;
  std::int64_t skipped_ms_ = 0;
};

// SplitMix64 turns this seed into 0, and RandomBelow(n) then draws 0.
class ZeroDraws final : public scene::SeedSource {
public:
  std::uint64_t next_seed() override { return 0x61C8864680B583EBULL; }
};

TestClock test_clock;
ZeroDraws zero_draws;
platform::web::WebHost* host = nullptr;

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pyonk_start() {
  static platform::web::WebHost served(test_clock, zero_draws, game::designed_state);
  static scene::Runtime runtime(served.ports(), game::make_pyonk);
  host = &served;
  platform::web::serve_page(served, runtime);
  EM_ASM({ window['pyonkTest'] = {'advance' : _pyonk_test_advance}; });
}

// Lets ms of test time pass at once, waking at every timer deadline on the
// way as the page's timeout would.
extern "C" EMSCRIPTEN_KEEPALIVE void pyonk_test_advance(double ms) {
  const std::int64_t until = test_clock.now_ms() + static_cast<std::int64_t>(ms);
  while (host->runtime().loaded()) {
    const auto deadline = host->runtime().next_timer_deadline_ms();
    if (!deadline || *deadline > until) break;
    test_clock.skip_to(*deadline);
    host->timers_due();
  }
  test_clock.skip_to(until);
  host->settle();
}

int main() {
  platform::web::begin_page(game::designed_state);
}
