// SPDX-License-Identifier: MIT
#include "platform/web_opener.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>

// POSIX declares environ in no header, so it is declared here; the opener gets the game's whole
// environment through it.
extern char** environ;

namespace platform {

namespace {

// The ASCII ranges are compared directly, so the result does not depend on the locale as isalnum's
// would.
bool is_letter_or_digit(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Letters, digits and the characters that URLs use unencoded; no blank, no
// quote, no control character, nothing outside ASCII.
bool is_url_character(unsigned char c) {
  return is_letter_or_digit(c) || std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

bool is_plain_url(std::string_view address) {
  // A NUL byte must be refused here, because strchr counts the terminator as part of its set and
  // would accept it.
  if (!std::ranges::all_of(address, [](char c) { return c != '\0' && is_url_character(c); })) return false;
  // Every percent sign must begin a full escape of two hex digits: "%4" at the end or "%zz" is
  // refused, while "%41" passes.
  for (std::size_t at = address.find('%'); at != std::string_view::npos; at = address.find('%', at + 1))
    if (at + 2 >= address.size() || !is_hex_digit(address[at + 1]) || !is_hex_digit(address[at + 2]))
      return false;
  return true;
}

bool is_https_address(std::string_view address) {
  constexpr std::string_view scheme = "https://";
  return address.starts_with(scheme) && address.size() > scheme.size() && address[scheme.size()] != '/';
}

} // namespace

std::string file_url(const std::filesystem::path& absolute_path) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string url = "file://";
  // Lexical normalising drops "." and ".." segments without touching the file system; each other
  // byte is kept or encoded from its two nibbles, so a space, 0x20, becomes "%20".
  const auto path = absolute_path.lexically_normal();
  for (const unsigned char c : path.native()) {
    if (is_letter_or_digit(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 0xF];
    }
  }
  return url;
}

HomePage find_home_page(std::string_view configured_address, const std::filesystem::path& data_directory) {
  if (!configured_address.empty()) {
    // A configured address is also checked as the opener would take it, so an address accepted
    // here is never refused later by open.
    if (is_https_address(configured_address) && opener_arguments(configured_address))
      return {std::string(configured_address), {}};
    return {{},
            "the home page address set at build time is not a plain https address: " +
                std::string(configured_address)};
  }
  const auto page = data_directory / "homepage" / "index.html";
  std::error_code error;
  // The error code keeps is_regular_file from throwing; a relative data directory is refused the
  // same way as a missing page.
  if (!page.is_absolute() || !std::filesystem::is_regular_file(page, error))
    return {{}, "the home page is missing: " + page.string()};
  return {file_url(page), {}};
}

std::optional<std::vector<std::string>> opener_arguments(std::string_view address, std::string_view opener) {
  const bool file = address.starts_with("file:///");
  if (!(file || is_https_address(address)) || !is_plain_url(address)) return std::nullopt;
  return std::vector<std::string>{std::string(opener), std::string(address)};
}

WebOpener::WebOpener(HomePage home_page, std::string opener)
    : home_page_(std::move(home_page)), opener_(std::move(opener)) {}

void WebOpener::open(scene::WindowHandle, std::string_view operation, std::string_view file, int) {
  if (operation != "open") {
    std::fprintf(stderr, "pyonk: the desktop is asked only to open documents, not to \"%.*s\" them\n",
                 static_cast<int>(operation.size()), operation.data());
    return;
  }
  // An empty file is what the game passes when the home page has no address, so the stored problem
  // says why.
  if (file.empty()) {
    std::fprintf(stderr, "pyonk: cannot open the home page: %s\n",
                 home_page_.problem.empty() ? "it has no address" : home_page_.problem.c_str());
    return;
  }
  const auto arguments = opener_arguments(file, opener_);
  if (!arguments) {
    std::fprintf(stderr, "pyonk: cannot open the home page: not a plain file or https address: %.*s\n",
                 static_cast<int>(file.size()), file.data());
    return;
  }
  // The strings stay owned by arguments for the whole call; the casts only meet posix_spawn's
  // char* signature, and the vector ends in the null it requires.
  std::vector<char*> argv;
  for (const auto& argument : *arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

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
  // An empty mask unblocks every signal in the child, and the filled set given as the default set
  // resets every caught signal to its default action.
  posix_spawnattr_setsigmask(&attributes, &signals);
  sigfillset(&signals);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

  pid_t child = 0;
  // posix_spawnp searches PATH for the opener when its name has no slash, as the default name
  // does; ENOENT means it was not found.
  const int error = posix_spawnp(&child, opener_.c_str(), &files, &attributes, argv.data(), environ);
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

void WebOpener::reap() {
  std::erase_if(running_, [this](pid_t child) {
    int status = 0;
    // WNOHANG makes waitpid return zero for a child still running, which stays in the list for a
    // later call.
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == 0) return false;
    if (ended < 0) return true; // not ours to wait for any more
    // A zero exit is silent; only a failing exit status or a killing signal is reported, and
    // either way the child leaves the list.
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
