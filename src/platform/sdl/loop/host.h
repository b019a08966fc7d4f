// SPDX-License-Identifier: MIT
// The SDL host as whoever starts a game sees it: opened on a window's
// design, it offers the scene its ports and runs the event loop until no
// window is loaded. What it is made of lies behind it (host_loop.h), so that
// starting the game needs none of SDL's headers.
#pragma once

#include "scene/ports.h"
#include "scene/window_design.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace scene {
class Runtime;
}

namespace platform::sdl {

class HostLoop;

// A moment in the event loop's life, for a program that measures the loop
// from outside the game; the game hears none.
enum class LoopMoment : std::uint8_t {
  // The loop woke, or put its first frame up: until it next waits, the
  // window answers nothing.
  woke,
  about_to_wait,
  // After the loop's last look at its queue, right before its thread sleeps.
  about_to_sleep,
  // A tune played to its end: told on the music worker's thread.
  tune_ended,
};
using LoopHook = std::function<void(LoopMoment)>;

class SdlHost {
public:
  // Null after one line on stderr that says what is missing: a display, a
  // Japanese font, the window itself.
  // The window takes its caption and client size from the design's window
  // row, and every picture of the design is loaded before it shows; the
  // music plays the design's tunes. The design must outlive the host.
  static std::unique_ptr<SdlHost> open(const std::filesystem::path& data_directory,
                                       const scene::WindowDesign& design);
  // Joins the music worker, however long it takes: see music_busy_ending.
  ~SdlHost();
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  scene::Ports ports();

  // Runs until no window is loaded, then hides the window and asks the
  // music worker to end; returns the exit code.
  int run(scene::Runtime& runtime);
  // After run: whether the music worker is still ending something slow that
  // it had in hand: opening the player, starting a tune, or letting the
  // sound device play out its last tenth of a second. The host's going would
  // wait for it.
  bool music_busy_ending() const;

  // Before run: hears the loop's moments until the host goes.
  void set_loop_hook(LoopHook hook);
  // For a program that clicks through SDL's own queue: window coordinates
  // (as SDL's pointer events give them) per designed pixel.
  double coordinates_per_pixel() const;

private:
  explicit SdlHost(std::unique_ptr<HostLoop> loop);

  std::unique_ptr<HostLoop> loop_;
};

} // namespace platform::sdl
