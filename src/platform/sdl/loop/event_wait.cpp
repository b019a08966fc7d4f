// SPDX-License-Identifier: MIT
#include "platform/sdl/loop/event_wait.h"

#include "platform/sdl/window/x11_window.h"

#include <X11/Xlib.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace platform::sdl {

namespace {

constexpr std::int64_t ns_per_s = 1'000'000'000;
constexpr std::int64_t ns_per_ms = 1'000'000;

// The steady clock that the timers' milliseconds come from, to the
// nanosecond; on Linux it is CLOCK_MONOTONIC.
std::int64_t steady_now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

timespec timespec_of(std::int64_t ns) {
  return {.tv_sec = static_cast<time_t>(ns / ns_per_s), .tv_nsec = static_cast<long>(ns % ns_per_s)};
}

void sleep_until_ns(std::int64_t deadline_ns) {
  const timespec deadline = timespec_of(deadline_ns);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

} // namespace

EventWait::EventWait(SDL_Window* window) {
  Display* display = x11_of(window).display;
  if (!display) return;
  wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake_fd_ >= 0) display_ = display;
  deadline_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
}

EventWait::~EventWait() {
  if (wake_fd_ >= 0) close(wake_fd_);
  if (deadline_fd_ >= 0) close(deadline_fd_);
}

bool EventWait::wait(std::optional<std::int64_t> deadline_ns, SDL_Event& event) {
  return display_ ? wait_on_display(deadline_ns, event) : wait_in_sdl(deadline_ns, event);
}

void EventWait::wake() {
  if (!display_) return;
  const std::uint64_t one = 1;
  // A full counter already means "wake"; nothing is lost when this fails.
  [[maybe_unused]] const auto written = write(wake_fd_, &one, sizeof one);
}

// SDL waits in whole milliseconds and wakes up to a millisecond or so after
// its timeout. So it waits only until a little before the deadline and a
// precise sleep, without spinning, does the rest. An event pushed from
// another thread ends SDL's wait.
bool EventWait::wait_in_sdl(std::optional<std::int64_t> deadline_ns, SDL_Event& event) {
  if (!deadline_ns) {
    about_to_sleep();
    return SDL_WaitEvent(&event) != 0;
  }
  constexpr std::int64_t precise_ns = 2 * ns_per_ms;
  for (;;) {
    const std::int64_t left_ns = *deadline_ns - steady_now_ns();
    if (left_ns <= 0) return SDL_PollEvent(&event) != 0;
    if (left_ns < precise_ns + ns_per_ms) {
      sleep_until_ns(*deadline_ns);
      return SDL_PollEvent(&event) != 0;
    }
    const auto wait_ms =
        static_cast<int>(std::min<std::int64_t>((left_ns - precise_ns) / ns_per_ms, INT_MAX));
    about_to_sleep();
    if (SDL_WaitEventTimeout(&event, wait_ms)) return true;
  }
}

bool EventWait::wait_on_display(std::optional<std::int64_t> deadline_ns, SDL_Event& event) {
  // Armed once for this wait, or disarmed when there is no deadline; arming
  // also forgets an expiry that an earlier wait left unread. A zero time
  // would disarm it: a deadline that has passed has already returned below.
  itimerspec armed{};
  if (deadline_ns) armed.it_value = timespec_of(std::max<std::int64_t>(*deadline_ns, 1));
  const bool on_timer_fd =
      deadline_fd_ >= 0 && timerfd_settime(deadline_fd_, TFD_TIMER_ABSTIME, &armed, nullptr) == 0;
  for (;;) {
    // Reads what the display has sent, and takes what SDL already holds.
    if (SDL_PollEvent(&event)) return true;
    // Requests still buffered must reach the server before the sleep, or
    // its answer never comes; and a reply read since may have brought
    // events that Xlib now holds and the connection no longer shows.
    XFlush(display_);
    if (XEventsQueued(display_, QueuedAlready) > 0) continue;
    timespec timeout;
    if (deadline_ns) {
      const std::int64_t left_ns = *deadline_ns - steady_now_ns();
      if (left_ns <= 0) return false;
      timeout = timespec_of(left_ns);
    }
    pollfd watched[3] = {{.fd = ConnectionNumber(display_), .events = POLLIN, .revents = 0},
                         {.fd = wake_fd_, .events = POLLIN, .revents = 0},
                         {.fd = deadline_fd_, .events = POLLIN, .revents = 0}};
    const bool timed_by_poll = deadline_ns && !on_timer_fd;
    about_to_sleep();
    const int ready = ppoll(watched, on_timer_fd ? 3 : 2, timed_by_poll ? &timeout : nullptr, nullptr);
    if (ready == 0) return false;
    std::uint64_t count;
    if (ready > 0 && (watched[1].revents & POLLIN)) {
      [[maybe_unused]] const auto read_back = read(wake_fd_, &count, sizeof count);
    }
    if (ready > 0 && (watched[2].revents & POLLIN)) {
      [[maybe_unused]] const auto read_back = read(deadline_fd_, &count, sizeof count);
      return false;
    }
  }
}

} // namespace platform::sdl
