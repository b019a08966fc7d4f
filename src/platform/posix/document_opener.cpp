// SPDX-License-Identifier: MIT
#include "platform/posix/document_opener.h"

#include "platform/files/document_address.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

DocumentOpener::DocumentOpener(std::filesystem::path data_directory, std::string opener)
    : data_directory_(std::move(data_directory)), opener_(std::move(opener)) {}

void DocumentOpener::open(scene::WindowHandle, std::string_view operation, std::string_view document, int) {
  if (operation != "open") {
    std::fprintf(stderr, "pyonk: the desktop is asked only to open documents, not to \"%.*s\" them\n",
                 static_cast<int>(operation.size()), operation.data());
    return;
  }
  const DocumentAddress page = document_address_of(document, data_directory_);
  if (page.address.empty()) {
    std::fprintf(stderr, "pyonk: cannot open the home page: %s\n", page.problem.c_str());
    return;
  }
  // Plain URL characters alone: the address reads as one argument and never
  // as an option.
  char* argv[] = {opener_.data(), const_cast<char*>(page.address.c_str()), nullptr};

  // The opener, and the browser it may become, read nothing from the game's
  // input, start with the signals as a fresh program has them, and live in a
  // session of their own, so that ending the game does not end the browser.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

  pid_t child = 0;
  const int error = posix_spawnp(&child, opener_.c_str(), &files, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (error == ENOENT)
    std::fprintf(stderr, "pyonk: cannot open the home page: %s is missing (it comes with xdg-utils)\n",
                 opener_.c_str());
  else if (error != 0)
    std::fprintf(stderr, "pyonk: cannot open the home page: %s: %s\n", opener_.c_str(), std::strerror(error));
  else
    running_.push_back(child);
}

void DocumentOpener::reap() {
  std::erase_if(running_, [this](pid_t child) {
    int status = 0;
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == 0) return false;
    if (ended < 0) return true; // not ours to wait for any more
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
      std::fprintf(stderr, "pyonk: %s could not open the home page (exit status %d)\n", opener_.c_str(),
                   WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
      std::fprintf(stderr, "pyonk: %s could not open the home page (ended by signal %d)\n", opener_.c_str(),
                   WTERMSIG(status));
    return true;
  });
}

} // namespace platform
