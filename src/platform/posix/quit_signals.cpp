// SPDX-License-Identifier: MIT
#include "platform/posix/quit_signals.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform {

namespace {

// What the handler reads: lock-free atomics, which a handler may touch.
std::atomic<int> signal_count_fd{-1};
std::atomic<bool> listening{false};

void count_one() {
  const std::uint64_t one = 1;
  // A full counter already says "signalled"; nothing is lost when this fails.
  [[maybe_unused]] const auto written = write(signal_count_fd.load(), &one, sizeof one);
}

extern "C" void on_quit_signal(int) {
  if (!listening.load()) _exit(EXIT_SUCCESS);
  const int saved_errno = errno;
  count_one();
  errno = saved_errno;
}

void catch_signal(int signal, struct sigaction& earlier) {
  struct sigaction action {};
  action.sa_handler = on_quit_signal;
  sigemptyset(&action.sa_mask);
  // Other threads' calls go on where they were; the loop's wait ends anyway
  // on the listener's wake.
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, &earlier);
}

} // namespace

QuitSignals::QuitSignals() : count_fd_(eventfd(0, EFD_CLOEXEC)) {
  // Without a counter the signals keep their own handling, which ends the
  // game all the same, only not cleanly.
  if (count_fd_ < 0) return;
  signal_count_fd = count_fd_;
  catch_signal(SIGINT, earlier_interrupt_);
  catch_signal(SIGTERM, earlier_terminate_);
}

QuitSignals::~QuitSignals() {
  if (count_fd_ < 0) return;
  if (listener_.joinable()) {
    listener_.request_stop();
    count_one(); // wakes the listener to see the request
    listener_.join();
  }
  sigaction(SIGINT, &earlier_interrupt_, nullptr);
  sigaction(SIGTERM, &earlier_terminate_, nullptr);
  listening = false;
  signal_count_fd = -1;
  close(count_fd_);
}

void QuitSignals::listen(std::function<void()> heard) {
  listening = true;
  listener_ = std::jthread([this, heard = std::move(heard)](std::stop_token stop) {
    for (;;) {
      std::uint64_t count = 0;
      const auto got = read(count_fd_, &count, sizeof count);
      if (stop.stop_requested()) return;
      if (got == sizeof count)
        heard();
      else if (errno != EINTR)
        return;
    }
  });
}

} // namespace platform
