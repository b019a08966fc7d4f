// SPDX-License-Identifier: MIT
// SIGINT and SIGTERM taken as requests to quit: before anyone listens they
// end the process at once with status 0; after that each is heard on the
// listener's own thread, also when it lands on another thread; and the
// earlier handling comes back when the catcher goes.
#include "platform/posix/quit_signals.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace {

// Only a fault makes a wait last this long; the test then fails instead of hanging.
constexpr std::chrono::seconds patience{20};

class Heard {
public:
  void once() {
    {
      const std::lock_guard lock(mutex_);
      ++times_;
    }
    changed_.notify_all();
  }
  bool wait_for(int times) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, patience, [&] { return times_ >= times; });
  }

private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int times_ = 0;
};

TEST(QuitSignalsDeathTest, BeforeAnyoneListensASignalEndsTheProcessWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    EXPECT_EXIT(
        {
          const platform::QuitSignals signals;
          std::raise(signal);
          std::_Exit(3); // the signal did not end the process
        },
        testing::ExitedWithCode(0), "");
  }
}

TEST(QuitSignals, OnceListenedForEachSignalIsHeardWhereverItLands) {
  Heard heard;
  platform::QuitSignals signals;
  signals.listen([&] { heard.once(); });
  std::raise(SIGTERM);
  ASSERT_TRUE(heard.wait_for(1)) << "SIGTERM was not heard";
  std::raise(SIGINT);
  ASSERT_TRUE(heard.wait_for(2)) << "SIGINT was not heard";
  std::thread([] { std::raise(SIGTERM); }).join();
  EXPECT_TRUE(heard.wait_for(3)) << "a signal landing on another thread was not heard";
}

TEST(QuitSignals, TheEarlierHandlingComesBackWhenTheCatcherGoes) {
  const auto handler_of = [](int signal) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
  };
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    std::signal(signal, SIG_IGN);
    {
      const platform::QuitSignals signals;
      EXPECT_NE(handler_of(signal), SIG_IGN) << "the signal is not caught";
    }
    EXPECT_EQ(handler_of(signal), SIG_IGN);
    std::signal(signal, SIG_DFL);
  }
}

} // namespace
