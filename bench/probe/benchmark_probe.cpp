// SPDX-License-Identifier: MIT
#include "probe/benchmark_probe.h"

namespace bench {

// The hook captures this and turns each loop moment into the matching virtual call. Every case
// returns, so one moment never reaches two calls.
void BenchmarkProbe::attach(platform::sdl::SdlHost& host) {
  host.set_loop_hook([this](platform::sdl::LoopMoment moment) {
    switch (moment) {
    case platform::sdl::LoopMoment::woke:
      woke();
      return;
    case platform::sdl::LoopMoment::about_to_wait:
      about_to_wait();
      return;
    case platform::sdl::LoopMoment::about_to_sleep:
      about_to_sleep();
      return;
    case platform::sdl::LoopMoment::tune_ended:
      tune_ended();
      return;
    }
  });
}

} // namespace bench
