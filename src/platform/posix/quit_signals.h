// SPDX-License-Identifier: MIT
// SIGINT and SIGTERM, taken as a request to quit. Until someone listens the
// game has shown nothing and holds nothing worth an orderly end, and a
// signal ends the process at once with status 0. After that, whichever
// thread a signal lands on, its handler only counts it on an eventfd, and a
// thread of this object's own reads the count and tells the listener; so the
// news reaches the event loop the way the music worker's does, as an event
// and a wake, even when the signal lands between the loop's last look at its
// queue and its sleep.
#pragma once

#include <csignal>
#include <functional>
#include <thread>

namespace platform {

class QuitSignals {
public:
  // Catches the two signals from now on. One such object at a time.
  QuitSignals();
  // Stops listening, then gives the signals back the handling they had.
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // From now until this object goes, calls heard on this object's thread
  // whenever signals have come, once for those that came together. Once
  // only.
  void listen(std::function<void()> heard);

private:
  int count_fd_;
  struct sigaction earlier_interrupt_ {};
  struct sigaction earlier_terminate_ {};
  std::jthread listener_; // last: it stops before what it reads goes
};

} // namespace platform
