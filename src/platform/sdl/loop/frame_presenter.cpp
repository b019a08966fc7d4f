// SPDX-License-Identifier: MIT
#include "platform/sdl/loop/frame_presenter.h"

namespace platform::sdl {

void FramePresenter::present(scene::Runtime& runtime) {
  if (runtime.shows() != shown_) {
    shown_ = runtime.shows();
    show_fresh_window();
  }
  changed_ = runtime.take_redraw_request() || changed_;
  if (!exposed_ && !changed_) return;
  // A prepared frame is drawn without asking for the step again.
  if (stage_ == FrameStage::to_prepare && renderer_.prepare(*runtime.window())) {
    stage_ = FrameStage::prepared;
    return;
  }
  if (exposed_) {
    renderer_.draw(*runtime.window());
    window_.present_whole();
  } else {
    window_.present(renderer_.draw_changes(*runtime.window()));
  }
  stage_ = FrameStage::to_prepare;
  exposed_ = changed_ = false;
}

void FramePresenter::show_fresh_window() {
  window_.show_centred();
  // Input that was waiting for the window that was unloaded is dropped,
  // also what the display had sent but SDL had not yet read.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  exposed_ = true;
}

} // namespace platform::sdl
