// SPDX-License-Identifier: MIT
// Translates SDL's input events into the scene's: pointer motion and the left
// button, Tab and Shift+Tab, the release of the space key, and the close
// request. Every other event does nothing.
#pragma once

#include "scene/runtime.h"

#include <SDL.h>

namespace platform::sdl {

// How the pointer's coordinates become twips. SDL gives them in the
// window's coordinates: device pixels on X11, points on a Wayland output
// with a scale of its own. Through the device pixels per coordinate and the
// scale the window is drawn at, a place on the picture is the same number of
// twips at every scale.
struct PointerScale {
  double pixels_per_coordinate = 1.0;
  double scale = 1.0;
  scene::Twips to_twips(int coordinate) const {
    return static_cast<scene::Twips>(coordinate * pixels_per_coordinate * scene::twips_per_pixel / scale);
  }
};

void deliver_input(const SDL_Event& event, scene::Runtime& runtime, const PointerScale& pointer);

} // namespace platform::sdl
