// SPDX-License-Identifier: MIT
// How the event loop sleeps: until input comes, the next timer deadline
// passes or another thread has news for it. On X11 it is one ppoll on the
// display connection, an eventfd and a timerfd armed at the deadline: one
// wake per deadline, to the deadline itself. A timer fd rather than the
// poll's own timeout, since the kernel lets a poll's timeout run late in
// proportion to its length, while a timer fd is late only by the thread's
// timer slack. Elsewhere SDL waits, in whole milliseconds, until a little
// before the deadline, and a precise sleep does the rest; an event pushed
// from another thread wakes SDL's wait by itself.
#pragma once

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <optional>

struct _XDisplay;

namespace platform::sdl {

class EventWait {
public:
  explicit EventWait(SDL_Window* window);
  ~EventWait();
  EventWait(const EventWait&) = delete;
  EventWait& operator=(const EventWait&) = delete;

  // Sleeps until an event is in SDL's queue, and takes it (true), or until
  // the deadline on the steady clock passes (false). Without a deadline it
  // waits for an event.
  bool wait(std::optional<std::int64_t> deadline_ns, SDL_Event& event);

  // From any thread, after pushing an SDL event: wakes the loop to take it.
  void wake();

  // Runs on the waiting thread after the last look at the queue, right
  // before the thread sleeps: what lands there must still end the sleep.
  void before_sleep(std::function<void()> seam) { before_sleep_ = std::move(seam); }

private:
  bool wait_on_display(std::optional<std::int64_t> deadline_ns, SDL_Event& event);
  bool wait_in_sdl(std::optional<std::int64_t> deadline_ns, SDL_Event& event);
  void about_to_sleep() const {
    if (before_sleep_) before_sleep_();
  }

  std::function<void()> before_sleep_;
  _XDisplay* display_ = nullptr; // null when SDL waits
  int wake_fd_ = -1;
  int deadline_fd_ = -1; // a timerfd; -1 where none could be made, and ppoll's timeout serves
};

} // namespace platform::sdl
