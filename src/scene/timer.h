// SPDX-License-Identifier: MIT
// A periodic timer. Its deadlines lie on its own grid (next += interval), so
// it never drifts and timers enabled together stay in phase. A timer that
// falls behind ticks once and skips to the next grid point in the future:
// missed periods are lost, never replayed in a burst.
#pragma once

#include "scene/window_design.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace scene {

class Clock;

class Timer {
public:
  // Throws when the row gives no positive interval: the window that holds
  // the timer is then never built.
  Timer(const Clock& clock, const TimerRow& row);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  std::string_view name() const { return name_; }
  int interval_ms() const { return interval_ms_; }
  bool enabled() const { return enabled_; }

  // Enabling a stopped timer starts a fresh period; enabling a running one
  // changes nothing. Disabling stops it at once, also inside its own tick.
  void set_enabled(bool enabled);

  void on_timer(std::function<void()> handler) { tick_ = std::move(handler); }

  // For the host loop.
  std::int64_t next_due_ms() const { return next_due_ms_; }
  bool due(std::int64_t now_ms) const { return enabled_ && next_due_ms_ <= now_ms; }
  // Moves to the next grid point after now, then raises Timer.
  void tick(std::int64_t now_ms);

private:
  const Clock& clock_;
  std::string_view name_;
  int interval_ms_;
  bool enabled_ = false;
  std::int64_t next_due_ms_ = 0;
  std::function<void()> tick_;
  bool ticking_ = false;
};

} // namespace scene
