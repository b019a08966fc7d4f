// SPDX-License-Identifier: MIT
// Opens the game's home page in the desktop's web browser. Supports: a page
// of the data directory, opened as a file URL, or an https address; xdg-open
// started without a shell, the address as its one argument; openers reaped
// from the event loop without waiting; one line on stderr when the page
// cannot be opened.
#pragma once

#include "scene/ports.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

class DocumentOpener final : public scene::ShellPort {
public:
  // Documents are files of the data directory, unless they are https
  // addresses.
  explicit DocumentOpener(std::filesystem::path data_directory, std::string opener = "xdg-open");

  // Starts the opener on the document's address (see document_address_of). The
  // browser places its own window, so the owner and the show command have
  // nothing to steer.
  void open(scene::WindowHandle owner, std::string_view operation, std::string_view document,
            int show_command) override;

  // Collects the openers that have ended, without waiting for the others,
  // and says on stderr when one failed. The event loop calls it each time it
  // wakes.
  void reap();
  const std::vector<pid_t>& running() const { return running_; }

private:
  std::filesystem::path data_directory_;
  std::string opener_;
  std::vector<pid_t> running_;
};

} // namespace platform
