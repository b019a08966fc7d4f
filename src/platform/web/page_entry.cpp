// SPDX-License-Identifier: MIT
#include "platform/web/page_entry.h"

#include <emscripten.h>

namespace platform::web {

namespace {

WebHost* served = nullptr;

} // namespace

void serve_page(WebHost& host) {
  served = &host;
}

} // namespace platform::web

using platform::web::served;

extern "C" {

EMSCRIPTEN_KEEPALIVE void pyonk_pointer_moved(double x, double y, int buttons, int shift) {
  if (served) served->pointer_moved(x, y, buttons, shift);
}

EMSCRIPTEN_KEEPALIVE void pyonk_pointer_pressed(double x, double y) {
  if (served) served->pointer_pressed(x, y);
}

EMSCRIPTEN_KEEPALIVE void pyonk_pointer_released(double x, double y) {
  if (served) served->pointer_released(x, y);
}

EMSCRIPTEN_KEEPALIVE void pyonk_tab_pressed(int shift) {
  if (served) served->key_pressed(scene::Key::tab, shift != 0);
}

EMSCRIPTEN_KEEPALIVE void pyonk_space_released() {
  if (served) served->key_released(scene::Key::space);
}

EMSCRIPTEN_KEEPALIVE void pyonk_timers_due() {
  if (served) served->timers_due();
}

EMSCRIPTEN_KEEPALIVE void pyonk_tune_ended(int tune) {
  if (served) served->tune_ended(tune);
}

EMSCRIPTEN_KEEPALIVE void pyonk_rescale(double scale) {
  if (served) served->rescale(scale);
}

EMSCRIPTEN_KEEPALIVE void pyonk_paint() {
  if (served) served->paint();
}
}
