// SPDX-License-Identifier: MIT
// Wires the SDL host to the game's window and runs it until the window is
// unloaded. The game itself takes no command line; --version and --help are
// there for packagers and for players at a terminal, and are answered before
// SDL starts, so that they need no display.
#include "game/designed_state.h"
#include "game/pyonk.h"
#include "platform/posix/data_dir.h"
#include "platform/posix/session_bus.h"
#include "platform/sdl/loop/host.h"
#include "scene/runtime.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifndef PYONK_VERSION
#error "the build defines PYONK_VERSION"
#endif

namespace {

constexpr const char* usage = "Usage: pyonk [--help | --version]\n"
                              "\n"
                              "A small arcade game. Eight pollutant names drift over a polluted Earth:\n"
                              "move the launcher with the mouse and fire with a click or the space key.\n"
                              "Three missiles and sixty seconds; clear all eight and the Earth shines.\n"
                              "\n"
                              "  --help     show this help and exit\n"
                              "  --version  show the version and exit\n";

// Writes an answer to standard output; a full disk or a closed pipe is an
// error, not a silent success.
int answer(const char* text) {
  std::fputs(text, stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("pyonk: cannot write to standard output\n", stderr);
    return 1;
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  const bool version = argc > 1 && std::strcmp(argv[1], "--version") == 0;
  const bool help = argc > 1 && std::strcmp(argv[1], "--help") == 0;
  if (argc == 2 && version) return answer("pyonk " PYONK_VERSION "\n");
  if (argc == 2 && help) return answer(usage);
  if (argc > 1) {
    std::fprintf(stderr, "pyonk: unexpected argument '%s'\n\n", argv[version || help ? 2 : 1]);
    std::fputs(usage, stderr);
    return 2;
  }

  const auto data_directory = platform::data_directory();
  if (!data_directory) {
    std::fputs("pyonk: cannot tell where the game's own files lie (/proc/self/exe is unreadable)\n", stderr);
    return 1;
  }
  platform::keep_the_session_bus_from_autolaunching();
  auto host = platform::sdl::SdlHost::open(*data_directory, game::designed_state);
  if (!host) return 1;

  scene::Runtime runtime(host->ports(), game::make_pyonk);
  runtime.start();
  const int status = host->run(runtime);
  // Once the game is over, the music worker may be inside a tune's decoding,
  // which cannot be cut short, or letting the sound device play out its last
  // tenth of a second. By then the window is hidden and the game writes
  // nothing, so nothing is left to do or to lose: the process ends here
  // rather than wait for the worker, which the host's going would join.
  if (host->music_busy_ending()) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  return status;
}
