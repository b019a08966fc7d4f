// SPDX-License-Identifier: MIT
#include "scene/timer.h"

#include "scene/ports.h"
#include "scene/raise.h"

#include <stdexcept>
#include <string>

namespace scene {

Timer::Timer(const Clock& clock, const TimerRow& row)
    : clock_(clock), name_(row.name), interval_ms_(row.interval_ms) {
  // Every deadline is a whole number of intervals on: without a positive
  // interval the timer would tick in a busy loop or divide by zero.
  if (interval_ms_ <= 0) throw std::logic_error("the timer " + std::string(name_) + " has no interval");
  set_enabled(row.enabled);
}

void Timer::set_enabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) next_due_ms_ = clock_.now_ms() + interval_ms_;
}

void Timer::tick(std::int64_t now_ms) {
  next_due_ms_ += interval_ms_;
  if (next_due_ms_ <= now_ms) next_due_ms_ += ((now_ms - next_due_ms_) / interval_ms_ + 1) * interval_ms_;
  raise(tick_, ticking_);
}

} // namespace scene
