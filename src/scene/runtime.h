// SPDX-License-Identifier: MIT
// Runs the window's life for the host: loads and shows it, delivers input and
// timer ticks to it one event at a time, and builds a fresh window when an
// unloaded one is shown again. A window unloaded inside an event is freed only
// after that event has returned, since its handlers are still on the stack.
#pragma once

#include "scene/form.h"
#include "scene/ports.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace scene {

// Hears every timer tick, just before and just after its handler runs: for a
// harness that measures the timers and for tests that watch them, without
// touching the window's own handlers.
class TickObserver {
public:
  virtual ~TickObserver() = default;
  virtual void before_tick(const Timer&) {}
  virtual void after_tick(const Timer&) {}
};

class Runtime {
public:
  using WindowFactory = std::function<std::unique_ptr<Form>(Runtime&)>;

  Runtime(Ports ports, WindowFactory make_window);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Ports& ports() { return ports_; }

  // Loads the window in its designed state, raises its Load and shows it.
  void start();
  bool loaded() const { return current_ != nullptr; }
  // The loaded window, or nullptr once the last one was unloaded.
  Form* window() const { return current_.get(); }
  // Counts the windows shown so far: the host centres the window anew when
  // this changes.
  std::uint64_t shows() const { return shows_; }

  // Events from the host, each delivered whole before the next. Positions
  // are twips of the client area, which the host converts from the display's
  // coordinates whatever scale it draws at.
  void pointer_moved_to(Twips x, Twips y, int buttons, int shift);
  void pointer_pressed_at(Twips x, Twips y);
  void pointer_released_at(Twips x, Twips y);
  void key_pressed(Key key, bool shift);
  void key_released(Key key);
  void close_requested();
  // Delivers every tick that is due now, earliest deadline first, each timer
  // at most once.
  void deliver_due_timers();

  // One observer at most, for every window from now on; null for none.
  void observe_ticks(TickObserver* observer) { tick_observer_ = observer; }

  // When the host should wake for the next tick; nothing when no timer runs.
  std::optional<std::int64_t> next_timer_deadline_ms() const;
  // Whether something visible changed since the last call.
  bool take_redraw_request();

private:
  friend class Form;
  class EventScope;
  void show_fresh_window();
  void retire(Form& window);
  template <class Event> void deliver(Event&& event);

  Ports ports_;
  WindowFactory make_window_;
  std::unique_ptr<Form> current_;
  std::vector<std::unique_ptr<Form>> retired_;
  std::vector<Timer*> due_;
  TickObserver* tick_observer_ = nullptr;
  int event_depth_ = 0;
  std::uint64_t shows_ = 0;
};

} // namespace scene
