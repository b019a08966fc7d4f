// SPDX-License-Identifier: MIT
#include "platform/sdl/loop/input.h"

namespace platform::sdl {

namespace {

// Turns SDL's mask of held buttons into the scene's flags, keeping only left, right and middle.
// For example, left and middle held gives left|middle.
int mouse_buttons(Uint32 state) {
  int buttons = 0;
  if (state & SDL_BUTTON_LMASK) buttons |= scene::mouse_button::left;
  if (state & SDL_BUTTON_RMASK) buttons |= scene::mouse_button::right;
  if (state & SDL_BUTTON_MMASK) buttons |= scene::mouse_button::middle;
  return buttons;
}

// Reads the modifiers as SDL knows them when this runs, not as they were when the event was
// queued. Either side's Shift, Ctrl or Alt sets the flag.
int shift_keys() {
  const SDL_Keymod mod = SDL_GetModState();
  int shift = 0;
  if (mod & KMOD_SHIFT) shift |= scene::shift_key::shift;
  if (mod & KMOD_CTRL) shift |= scene::shift_key::ctrl;
  if (mod & KMOD_ALT) shift |= scene::shift_key::alt;
  return shift;
}

} // namespace

// Only motion carries held buttons and modifiers. Presses and releases pass on the left button
// alone, and the only keys passed on are Tab and space.
void deliver_input(const SDL_Event& event, scene::Runtime& runtime, const PointerScale& pointer) {
  switch (event.type) {
  case SDL_MOUSEMOTION:
    // With pixels_per_coordinate 2 and scale 2, x 100 gives 100 * 2 * twips_per_pixel / 2 twips,
    // the same as x 100 at 1 and 1.
    runtime.pointer_moved_to(pointer.to_twips(event.motion.x), pointer.to_twips(event.motion.y),
                             mouse_buttons(event.motion.state), shift_keys());
    break;
  case SDL_MOUSEBUTTONDOWN:
    if (event.button.button == SDL_BUTTON_LEFT)
      runtime.pointer_pressed_at(pointer.to_twips(event.button.x), pointer.to_twips(event.button.y));
    break;
  case SDL_MOUSEBUTTONUP:
    if (event.button.button == SDL_BUTTON_LEFT)
      runtime.pointer_released_at(pointer.to_twips(event.button.x), pointer.to_twips(event.button.y));
    break;
  case SDL_KEYDOWN:
    if (event.key.keysym.sym == SDLK_TAB)
      runtime.key_pressed(scene::Key::tab, (event.key.keysym.mod & KMOD_SHIFT) != 0);
    break;
  case SDL_KEYUP:
    // A button clicks when the space key is released, and the key going
    // down does nothing that shows, so only the release is passed on.
    if (event.key.keysym.sym == SDLK_SPACE) runtime.key_released(scene::Key::space);
    break;
  case SDL_WINDOWEVENT:
    // Closing only asks the scene; the host's loop keeps running until the runtime has no window
    // loaded.
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) runtime.close_requested();
    break;
  case SDL_QUIT: // also SIGINT and SIGTERM
    runtime.close_requested();
    break;
  default:
    break;
  }
}

} // namespace platform::sdl
