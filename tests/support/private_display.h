// SPDX-License-Identifier: MIT
// An Xvfb of the test's own, for tests that need a real X server. The
// server picks a free display number and says which on a pipe; it goes with
// the test process, even when a fault ends that process early.
#pragma once

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

class PrivateDisplay {
public:
  // Starts the server with one screen of the given width × height × depth
  // and points DISPLAY at it.
  explicit PrivateDisplay(const char* screen = "1024x768x24") {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("no pipe for Xvfb");
    const std::string fd = std::to_string(ends[1]);
    // -noreset: without it the server starts over whenever its last client
    // leaves, as when SDL's probe of the display closes its connection, and
    // a client that connects meanwhile is dropped.
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen",  "0",
                          screen, "-nolisten",  "tcp",      "-noreset", nullptr};
    server_ = fork();
    if (server_ == 0) {
      // Only async-signal-safe calls between fork and exec.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      close(ends[0]);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO); // the test's output pipe is not held open by the server
      dup2(null, STDERR_FILENO);
      execvp("Xvfb", const_cast<char**>(argv));
      _exit(127);
    }
    close(ends[1]);
    std::string number;
    char c;
    while (server_ > 0 && read(ends[0], &c, 1) == 1 && c != '\n')
      number += c;
    close(ends[0]);
    if (number.empty()) throw std::runtime_error("cannot start Xvfb");
    setenv("DISPLAY", (":" + number).c_str(), 1);
  }

  ~PrivateDisplay() {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }

  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

private:
  pid_t server_ = 0;
};

} // namespace test
