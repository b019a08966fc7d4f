// SPDX-License-Identifier: MIT
// Opens the game's home page in the desktop's web browser. Supports: the page
// shipped in the data directory as a file URL, or an https address chosen at
// build time; xdg-open started without a shell, the address as its one
// argument; openers reaped from the event loop without waiting; one line on
// stderr when the page cannot be opened.
#pragma once

#include "scene/ports.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

// "file://" and the absolute path, every byte but letters, digits, "-._~"
// and "/" percent-encoded.
std::string file_url(const std::filesystem::path& absolute_path);

// The address "H P" opens, or, when there is none, why not.
struct HomePage {
  std::string address;
  std::string problem;
};

// The configured address when one was given at build time (it must be an
// https address), else the page shipped in the data directory.
HomePage find_home_page(std::string_view configured_address, const std::filesystem::path& data_directory);

// The opener's argument vector, {opener, address}, for an absolute file URL
// or an https address written in plain URL characters; nothing for anything
// else, so that no address can read as an option or carry a blank or a
// control character.
std::optional<std::vector<std::string>> opener_arguments(std::string_view address,
                                                         std::string_view opener = "xdg-open");

class WebOpener final : public scene::ShellPort {
public:
  // The home page tells the opener why there is no address, should the game
  // ask to open an empty one.
  explicit WebOpener(HomePage home_page, std::string opener = "xdg-open");

  const HomePage& home_page() const { return home_page_; }

  // Starts the opener on the address, if it is a file or https address.
  // The browser places its own window, so the owner and the show command
  // have nothing to steer.
  void open(scene::WindowHandle owner, std::string_view operation, std::string_view file,
            int show_command) override;

  // Collects the openers that have ended, without waiting for the others,
  // and says on stderr when one failed. The event loop calls it each time it
  // wakes.
  void reap();
  const std::vector<pid_t>& running() const { return running_; }

private:
  HomePage home_page_;
  std::string opener_;
  std::vector<pid_t> running_;
};

} // namespace platform
