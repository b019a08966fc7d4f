// SPDX-License-Identifier: MIT
// Raising an event: the handler runs inside the call, and never inside
// itself. No handler is written to be re-entered, and nothing in
// the event model should ever cause it, so a re-entry is a fault to catch in
// debug builds.
#pragma once

#include <cassert>
#include <utility>

namespace scene {

template <class Handler, class... Args> void raise(const Handler& handler, bool& running, Args&&... args) {
  if (!handler) return;
  assert(!running && "an event handler was re-entered");
  running = true;
  struct Finished {
    bool& running;
    ~Finished() { running = false; }
  } finished{running};
  handler(std::forward<Args>(args)...);
}

} // namespace scene
