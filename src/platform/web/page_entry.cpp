// SPDX-License-Identifier: MIT
#include "platform/web/page_entry.h"

#include "platform/desktop/picture_set.h"
#include "platform/desktop/scale_choice.h"
#include "platform/web/page_calls.h"

#include <emscripten.h>
#include <utility>

namespace platform::web {

namespace {

scene::PixelSize designed;
double canvas_scale = 0; // none until the page first tells its viewport
WebHost* served = nullptr;

// The canvas is sized at once, and the host told only of a new scale: it
// loads other pictures and rasterises the captions afresh.
void viewport_changed(double viewport_width, double viewport_height, double device_pixel_ratio) {
  const CanvasFit fit = fit_canvas(designed, viewport_width, viewport_height, device_pixel_ratio);
  pyonk_page_size_canvas(fit.css_width, fit.css_height, fit.backing.width, fit.backing.height,
                         picture_set_at(fit.scale).c_str());
  if (std::exchange(canvas_scale, fit.scale) != fit.scale && served) served->rescale(fit.scale);
}

} // namespace

void begin_page(const scene::WindowDesign& design) {
  designed = {scene::twips_to_pixels(design.window.scale_width),
              scene::twips_to_pixels(design.window.scale_height)};
  pyonk_page_begin();
}

void serve_page(WebHost& host, scene::Runtime& runtime) {
  served = &host;
  host.start(runtime, canvas_scale);
}

} // namespace platform::web

using platform::web::served;

extern "C" {

// The viewport's size in CSS pixels.
EMSCRIPTEN_KEEPALIVE void pyonk_viewport_changed(double width, double height, double device_pixel_ratio) {
  platform::web::viewport_changed(width, height, device_pixel_ratio);
}

// The page hands on the DOM's buttons and modifier keys as it has them.
EMSCRIPTEN_KEEPALIVE void pyonk_pointer_moved(double x, double y, int buttons, int shift, int ctrl, int alt) {
  if (served) served->pointer_moved(x, y, buttons, shift != 0, ctrl != 0, alt != 0);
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

EMSCRIPTEN_KEEPALIVE void pyonk_paint() {
  if (served) served->paint();
}
}
