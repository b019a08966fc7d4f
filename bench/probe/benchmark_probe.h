// SPDX-License-Identifier: MIT
// What a benchmark, or the loop's own test, watches of the SDL host's event
// loop: its wakes, waits and sleeps on the loop's thread, and the ends of
// tunes on the music worker's. The host offers one hook for these moments;
// a probe takes it and hears each as a call of its own, doing nothing by
// default.
#pragma once

#include "platform/sdl/loop/host.h"

namespace bench {

class BenchmarkProbe {
public:
  virtual ~BenchmarkProbe() = default;

  // Before the host runs; the probe hears the loop until the host goes, and
  // must outlive it.
  void attach(platform::sdl::SdlHost& host);

  // The time between a wake and the next wait is time in which the window
  // answers nothing. The first wake is the first frame's.
  virtual void woke() {}
  virtual void about_to_wait() {}
  // After the loop's last look at its queue, right before its thread
  // sleeps. The loop's own test lands a quit signal here.
  virtual void about_to_sleep() {}
  // A tune played to its end. On the music worker's thread, so a probe that
  // keeps count keeps it where the loop's thread can read it too.
  virtual void tune_ended() {}
};

} // namespace bench
