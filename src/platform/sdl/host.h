// SPDX-License-Identifier: MIT
// The SDL host: brings up the display, the fonts, the window and the music,
// offers the scene its ports, and runs the event loop. The loop sleeps until
// the next input event, the earliest timer deadline or a quit signal, and
// draws only where something visible changed. The music is made on a worker
// thread of its own, so that no turn of the loop waits for the sound device
// or for decoding a tune. The members go in the reverse of their order:
// what the renderer made before the window, the window before SDL, and each
// thread is joined by its owner before SDL goes.
#pragma once

#include "platform/music_worker.h"
#include "platform/quit_signals.h"
#include "platform/sdl/event_wait.h"
#include "platform/sdl/font_measurer.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/frame_presenter.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/pictures.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/system_clock.h"
#include "platform/web_opener.h"
#include "scene/runtime.h"

#include <cstddef>
#include <filesystem>
#include <memory>

namespace platform {

// What a benchmark or a test may watch of the event loop, on the loop's own
// thread.
class LoopObserver {
public:
  virtual ~LoopObserver() = default;
  // The time between a wake and the next wait is time in which the window
  // answers nothing. The first wake is the first frame's.
  virtual void woke() {}
  virtual void about_to_wait() {}
  // After the loop's last look at its queue, right before its thread sleeps.
  virtual void about_to_sleep() {}
  // The loop heard that a tune played to its end. Only a watched loop hears
  // of it: nothing else in the loop needs the news.
  virtual void tune_ended(std::size_t) {}
};

class SdlHost {
public:
  // Null after one line on stderr that says what is missing: a display, a
  // Japanese font, the window itself.
  // The window takes its caption and client size from the design's window
  // row, and every picture of the design is loaded before it shows; the
  // music plays the design's tunes. The design must outlive the host. The
  // music worker is joined when the host goes, or, where the caller asks for
  // it and the worker is still busy then, the process ends there.
  static std::unique_ptr<SdlHost>
  open(const std::filesystem::path& data_directory, const scene::WindowDesign& design,
       MusicWorker::WhenBusyAtTheEnd when_music_busy_at_the_end = MusicWorker::WhenBusyAtTheEnd::wait);
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  scene::Ports ports();

  // Runs until no window is loaded; returns the exit code.
  int run(scene::Runtime& runtime);
  // Before run.
  void observe_loop(LoopObserver& observer);
  // Window coordinates (as SDL's pointer events give them) per designed
  // pixel: the scale over the device pixels that one coordinate holds.
  double coordinates_per_pixel() const { return window_->scale() / window_->pixels_per_coordinate(); }

private:
  // The start, in the order its stages come: the first frame goes on the
  // screen, then the music worker loads the tunes, then the picture store
  // decodes the pictures that the first frame did not draw.
  enum class StartUpStage { first_frame, tunes, other_pictures };

  SdlHost(const std::filesystem::path& data_directory, const scene::WindowDesign& design,
          MusicWorker::WhenBusyAtTheEnd when_music_busy_at_the_end, SdlLibraries sdl,
          std::unique_ptr<EventWait> event_wait, std::unique_ptr<QuitSignals> quit_signals,
          std::unique_ptr<FontLibrary> fonts, std::unique_ptr<GameWindow> window);
  void advance_start_up();
  // Sleeps until the next event or deadline, then hands the scene every
  // event that waits.
  void take_events(scene::Runtime& runtime);
  void dispatch(const SDL_Event& event, scene::Runtime& runtime);
  // From any thread: hands the loop an event and wakes it.
  void post(SDL_Event event);

  SdlLibraries sdl_;
  // Outlives every thread that posts to the loop.
  std::unique_ptr<EventWait> event_wait_;
  const Uint32 tune_ended_event_;
  std::unique_ptr<QuitSignals> quit_signals_;
  // Joined last, after everything the loop drew with has gone, so that the
  // device's closing or the tune in hand keeps nothing else waiting; or the
  // process ends there (open).
  MusicWorker music_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<GameWindow> window_;
  PictureStore pictures_;
  SceneRenderer renderer_;
  FramePresenter frames_;
  FontMeasurer measurer_;
  SteadyClock clock_;
  SteadySeeds seeds_;
  WebOpener opener_;
  StartUpStage start_up_ = StartUpStage::first_frame;
  LoopObserver* observer_ = nullptr;
};

} // namespace platform
