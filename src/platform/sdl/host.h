// SPDX-License-Identifier: MIT
// The SDL host as whoever starts a game sees it: opened on a window's
// design, it offers the scene its ports and runs the event loop until no
// window is loaded. What it is made of lies behind it (host_loop.h), so that
// starting the game needs none of SDL's headers.
#pragma once

#include "scene/ports.h"
#include "scene/window_design.h"

#include <cstddef>
#include <filesystem>
#include <memory>

namespace scene {
class Runtime;
}

namespace platform {

class HostLoop;

// What the benchmark harness watches of the event loop, on the loop's own
// thread; the game never attaches one.
class BenchmarkProbe {
public:
  virtual ~BenchmarkProbe() = default;
  // The time between a wake and the next wait is time in which the window
  // answers nothing. The first wake is the first frame's.
  virtual void woke() {}
  virtual void about_to_wait() {}
  // After the loop's last look at its queue, right before its thread
  // sleeps. The loop's own test lands a quit signal here.
  virtual void about_to_sleep() {}
  // The loop heard that a tune played to its end. Only a probed loop hears
  // of it: nothing else in the loop needs the news.
  virtual void tune_ended(std::size_t) {}
};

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

  // For the benchmark harness, before run.
  void attach_benchmark_probe(BenchmarkProbe& probe);
  // For the benchmark harness, which clicks through SDL's own queue: window
  // coordinates (as SDL's pointer events give them) per designed pixel.
  double coordinates_per_pixel_for_benchmark() const;

private:
  explicit SdlHost(std::unique_ptr<HostLoop> loop);

  std::unique_ptr<HostLoop> loop_;
};

} // namespace platform
