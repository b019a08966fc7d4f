// SPDX-License-Identifier: MIT
// Puts the scene on the screen when something visible changed, and only
// then: a window shown afresh or uncovered is drawn whole, otherwise only
// where something changed. A fresh window is centred and shown first, and the
// input still waiting for the window before it is dropped. A frame that must
// first make a picture's texture, the dearest step of all, gets that step in
// a loop turn of its own and is drawn in the next, after the input that came
// meanwhile; it waits for at most one such turn.
#pragma once

#include "platform/sdl/drawing/scene_renderer.h"
#include "platform/sdl/window/game_window.h"
#include "scene/runtime.h"

#include <cstdint>

namespace platform::sdl {

class FramePresenter {
public:
  FramePresenter(GameWindow& window, SceneRenderer& renderer) : window_(window), renderer_(renderer) {}

  // The window was uncovered: the next frame is drawn whole.
  void window_exposed() { exposed_ = true; }

  // Shows a fresh window, and draws and presents what changed, or prepares
  // the frame that needs it.
  void present(scene::Runtime& runtime);

  // A prepared frame waits for the next turn: the loop takes its input
  // without sleeping.
  bool frame_waiting() const { return stage_ == FrameStage::prepared; }

private:
  // Where the next frame stands. A frame that needs the dearest step first
  // has it in one turn and is drawn, without that step, in the next.
  enum class FrameStage : std::uint8_t { to_prepare, prepared };

  void show_fresh_window();

  GameWindow& window_;
  SceneRenderer& renderer_;
  std::uint64_t shown_ = 0; // the runtime's count of windows shown, at the last frame
  bool exposed_ = false;
  bool changed_ = false;
  FrameStage stage_ = FrameStage::to_prepare;
};

} // namespace platform::sdl
