// SPDX-License-Identifier: MIT
// The browser's clock, seeds and shell: performance.now() for the timers, the
// browser's cryptographic random source for the random generator's seeds
// (fresh for every draw, as steady-clock nanoseconds are on the desktop,
// which performance.now(), coarsened by browsers, could not promise), and a
// new tab for the home page.
#pragma once

#include "scene/ports.h"

namespace platform::web {

class BrowserClock final : public scene::Clock {
public:
  std::int64_t now_ms() const override;
};

class BrowserSeeds final : public scene::SeedSource {
public:
  std::uint64_t next_seed() override;
};

// Opens a page of the site in a new tab, which cannot reach back to the game.
// Only what kind_of_document accepts is opened: a file of the site or an
// https address.
class TabOpener final : public scene::ShellPort {
public:
  void open(scene::WindowHandle owner, std::string_view operation, std::string_view file,
            int show_command) override;
};

} // namespace platform::web
