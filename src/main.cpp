// Wires the SDL host to the game's window and runs it until the window is
// unloaded.
#include "game/pyonk.h"
#include "platform/data_dir.h"
#include "platform/sdl/host.h"

#include <cstdio>

int main() {
  const auto data_directory = platform::data_directory();
  if (!data_directory) {
    std::fputs("pyonk: cannot tell where the game's own files lie (/proc/self/exe is unreadable)\n", stderr);
    return 1;
  }
  auto host = platform::SdlHost::open(*data_directory);
  if (!host) return 1;

  scene::Runtime runtime(host->ports(), game::make_pyonk);
  runtime.start();
  return host->run(runtime);
}
