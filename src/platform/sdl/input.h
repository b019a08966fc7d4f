// SPDX-License-Identifier: MIT
// Translates SDL's input events into the scene's: pointer motion and the left
// button, Tab and Shift+Tab, the release of the space key, and the close
// request. Every other event does nothing.
#pragma once

#include "scene/runtime.h"

#include <SDL.h>

namespace platform {

void deliver_input(const SDL_Event& event, scene::Runtime& runtime);

} // namespace platform
