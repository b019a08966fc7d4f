// SPDX-License-Identifier: MIT
#include "scene/runtime.h"

#include <algorithm>

namespace scene {

Runtime::Runtime(Ports ports, WindowFactory make_window)
    : ports_(ports), make_window_(std::move(make_window)) {}

Runtime::~Runtime() = default;

// Marks one event from the host. Windows unloaded during it are freed when
// the outermost event returns.
class Runtime::EventScope {
public:
  explicit EventScope(Runtime& runtime) : runtime_(runtime) { ++runtime_.event_depth_; }
  ~EventScope() {
    if (--runtime_.event_depth_ == 0) runtime_.retired_.clear();
  }
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;

private:
  Runtime& runtime_;
};

template <class Event> void Runtime::deliver(Event&& event) {
  if (!current_) return;
  EventScope scope(*this);
  event(*current_);
}

void Runtime::start() {
  EventScope scope(*this);
  show_fresh_window();
}

void Runtime::show_fresh_window() {
  if (current_) return;
  current_ = make_window_(*this);
  Form& window = *current_;
  // Reserved here so that a tick allocates nothing.
  due_.reserve(window.timers().size());
  window.load();
  if (current_.get() != &window) return; // unloaded by its own Load
  window.focus_first_button();
  ++shows_;
}

void Runtime::retire(Form& window) {
  if (current_.get() != &window) return;
  retired_.push_back(std::move(current_));
}

void Runtime::pointer_moved_to(Twips x, Twips y, int buttons, int shift) {
  deliver([&](Form& window) { window.pointer_moved({.button = buttons, .shift = shift, .x = x, .y = y}); });
}

void Runtime::pointer_pressed_at(Twips x, Twips y) {
  deliver([&](Form& window) { window.pointer_pressed(x, y); });
}

void Runtime::pointer_released_at(Twips x, Twips y) {
  deliver([&](Form& window) { window.pointer_released(x, y); });
}

void Runtime::key_pressed(Key key, bool shift) {
  deliver([&](Form& window) { window.key_pressed(key, shift); });
}

void Runtime::key_released(Key key) {
  deliver([&](Form& window) { window.key_released(key); });
}

void Runtime::close_requested() {
  deliver([](Form& window) { window.Unload(); });
}

void Runtime::deliver_due_timers() {
  deliver([this](Form& window) {
    const std::int64_t now = ports_.clock.now_ms();
    // Reused from call to call: a tick allocates nothing.
    due_.clear();
    for (const auto& timer : window.timers())
      if (timer->due(now)) due_.push_back(timer.get());
    // Earliest deadline first; ticks due together keep the designed order.
    // An insertion sort, since std::stable_sort would allocate on every call.
    for (std::size_t i = 1; i < due_.size(); ++i)
      for (std::size_t j = i; j > 0 && due_[j]->next_due_ms() < due_[j - 1]->next_due_ms(); --j)
        std::swap(due_[j], due_[j - 1]);
    for (Timer* timer : due_) {
      // Ticks still waiting for a window that was unloaded are dropped.
      if (current_.get() != &window) return;
      // An earlier tick may have stopped this timer or started it afresh.
      if (!timer->due(now)) continue;
      if (tick_observer_) tick_observer_->before_tick(*timer);
      timer->tick(now);
      // The timer outlives its tick even when the window was unloaded in it.
      if (tick_observer_) tick_observer_->after_tick(*timer);
    }
  });
}

std::optional<std::int64_t> Runtime::next_timer_deadline_ms() const {
  if (!current_) return std::nullopt;
  std::optional<std::int64_t> earliest;
  for (const auto& timer : current_->timers())
    if (timer->enabled() && (!earliest || timer->next_due_ms() < *earliest)) earliest = timer->next_due_ms();
  return earliest;
}

bool Runtime::take_redraw_request() {
  return current_ && current_->take_redraw_request();
}

} // namespace scene
