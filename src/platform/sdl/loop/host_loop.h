// SPDX-License-Identifier: MIT
// What the SDL host is made of, and its event loop: it brings up the
// display, the fonts, the window and the music, offers the scene its ports,
// and runs the loop. The loop sleeps until the next input event, the
// earliest timer deadline or a quit signal, and draws only where something
// visible changed. The music is made on a worker thread of its own, so that
// no turn of the loop waits for the sound device or for decoding a tune. The
// members go in the reverse of their order: what the renderer made before
// the window, the window before SDL, and each thread is joined by its owner
// before SDL goes.
#pragma once

#include "platform/posix/document_opener.h"
#include "platform/posix/music_worker.h"
#include "platform/posix/quit_signals.h"
#include "platform/sdl/drawing/font_measurer.h"
#include "platform/sdl/drawing/fonts.h"
#include "platform/sdl/drawing/pictures.h"
#include "platform/sdl/drawing/scene_renderer.h"
#include "platform/sdl/loop/event_wait.h"
#include "platform/sdl/loop/frame_presenter.h"
#include "platform/sdl/loop/host.h"
#include "platform/sdl/loop/sdl_libraries.h"
#include "platform/sdl/loop/system_clock.h"
#include "platform/sdl/window/game_window.h"
#include "scene/runtime.h"

#include <cstddef>
#include <filesystem>
#include <memory>

namespace platform::sdl {

class HostLoop {
public:
  // As SdlHost::open.
  static std::unique_ptr<HostLoop> open(const std::filesystem::path& data_directory,
                                        const scene::WindowDesign& design);
  HostLoop(const HostLoop&) = delete;
  HostLoop& operator=(const HostLoop&) = delete;

  scene::Ports ports();
  int run(scene::Runtime& runtime);
  bool music_busy_ending() const { return music_.busy_ending(); }
  void set_hook(LoopHook hook);
  double coordinates_per_pixel() const { return window_->scale() / window_->pixels_per_coordinate(); }

private:
  // The start, in the order its stages come: the first frame goes on the
  // screen; then the music worker opens the player, and the picture store
  // decodes the pictures that the first frame did not draw.
  enum class StartUpStage { first_frame, started };

  HostLoop(const std::filesystem::path& data_directory, const scene::WindowDesign& design, SdlLibraries sdl,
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
  std::unique_ptr<QuitSignals> quit_signals_;
  // Joined last, after everything the loop drew with has gone, so that the
  // device's closing or the tune in hand keeps nothing else waiting. Whoever
  // cannot wait for it lets it go with the process before the host goes
  // (music_busy_ending).
  MusicWorker music_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<GameWindow> window_;
  PictureStore pictures_;
  SceneRenderer renderer_;
  FramePresenter frames_;
  FontMeasurer measurer_;
  SteadyClock clock_;
  SteadySeeds seeds_;
  DocumentOpener opener_;
  StartUpStage start_up_ = StartUpStage::first_frame;
  // Set before run, and so before the music worker starts, which calls it
  // too.
  LoopHook hook_;
};

} // namespace platform::sdl
