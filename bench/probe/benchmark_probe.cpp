// SPDX-License-Identifier: MIT
#include "probe/benchmark_probe.h"

namespace bench {

void BenchmarkProbe::attach(platform::SdlHost& host) {
  host.set_loop_hook([this](platform::LoopMoment moment) {
    switch (moment) {
    case platform::LoopMoment::woke:
      woke();
      return;
    case platform::LoopMoment::about_to_wait:
      about_to_wait();
      return;
    case platform::LoopMoment::about_to_sleep:
      about_to_sleep();
      return;
    case platform::LoopMoment::tune_ended:
      tune_ended();
      return;
    }
  });
}

} // namespace bench
