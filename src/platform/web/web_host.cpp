// SPDX-License-Identifier: MIT
#include "platform/web/web_host.h"

#include "platform/desktop/picture_set.h"
#include "platform/web/page_calls.h"

#include <algorithm>
#include <string>
#include <utility>

namespace platform::web {

namespace {

// DOM bits are 1 for primary, 2 for secondary and 4 for auxiliary; any other bit is dropped.
int mouse_buttons(int dom_buttons) {
  int buttons = 0;
  if (dom_buttons & 1) buttons |= scene::mouse_button::left;
  if (dom_buttons & 2) buttons |= scene::mouse_button::right;
  if (dom_buttons & 4) buttons |= scene::mouse_button::middle;
  return buttons;
}

int shift_keys(bool shift, bool ctrl, bool alt) {
  return (shift ? scene::shift_key::shift : 0) | (ctrl ? scene::shift_key::ctrl : 0) |
         (alt ? scene::shift_key::alt : 0);
}

} // namespace

WebHost::WebHost(scene::Clock& clock, scene::SeedSource& seeds, const scene::WindowDesign& design)
    : clock_(clock), seeds_(seeds), design_(design), music_(design.tunes) {}

scene::Ports WebHost::ports() {
  return {.clock = clock_,
          .seeds = seeds_,
          .text = measurer_,
          .music = music_,
          .shell = opener_,
          .window_handle = 0};
}

// The scale and pictures are set before the runtime starts, so the first frame draws at the
// canvas's scale; settle then asks for paints and timers.
void WebHost::start(scene::Runtime& runtime, double scale) {
  runtime_ = &runtime;
  renderer_.set_scale(scale);
  want_pictures(scale);
  runtime.start();
  settle();
}

// The files lie at the site's top, as in the desktop's data directory.
void WebHost::want_pictures(double scale) {
  for (const scene::Picture picture : design_.pictures)
    pyonk_page_want_picture(std::string(picture).c_str(), picture_file_at(picture, scale).c_str());
}

// The page gives a fraction of the canvas: 0.5 of a window 9000 twips wide is 4500; with no
// window, the result is 0.
scene::Twips WebHost::twips_x(double fraction) const {
  const scene::Form* window = runtime_->window();
  return window ? static_cast<scene::Twips>(fraction * window->scale_width()) : 0;
}

scene::Twips WebHost::twips_y(double fraction) const {
  const scene::Form* window = runtime_->window();
  return window ? static_cast<scene::Twips>(fraction * window->scale_height()) : 0;
}

void WebHost::pointer_moved(double x_fraction, double y_fraction, int dom_buttons, bool shift, bool ctrl,
                            bool alt) {
  // Like each event handler, this hands the event on and then settles, so redraws and the next
  // timer follow from what changed.
  runtime_->pointer_moved_to(twips_x(x_fraction), twips_y(y_fraction), mouse_buttons(dom_buttons),
                             shift_keys(shift, ctrl, alt));
  settle();
}

void WebHost::pointer_pressed(double x_fraction, double y_fraction) {
  runtime_->pointer_pressed_at(twips_x(x_fraction), twips_y(y_fraction));
  settle();
}

void WebHost::pointer_released(double x_fraction, double y_fraction) {
  runtime_->pointer_released_at(twips_x(x_fraction), twips_y(y_fraction));
  settle();
}

void WebHost::key_pressed(scene::Key key, bool shift) {
  runtime_->key_pressed(key, shift);
  settle();
}

void WebHost::key_released(scene::Key key) {
  runtime_->key_released(key);
  settle();
}

void WebHost::timers_due() {
  runtime_->deliver_due_timers();
  settle();
}

void WebHost::tune_ended(int tune) {
  // A negative tune number is ignored, and no settle follows.
  if (tune >= 0) music_.reached_end(static_cast<std::size_t>(tune));
}

void WebHost::rescale(double scale) {
  want_pictures(scale);
  renderer_.set_scale(scale);
  // Captions and damage tracking are stale at a new scale, so the next frame is painted whole; a
  // paint is asked for only while loaded.
  paint_whole_ = true;
  if (runtime_->loaded()) pyonk_page_paint_soon();
}

void WebHost::paint() {
  // The flag is cleared only when a window is painted; with no window it stays set.
  if (const scene::Form* window = runtime_->window())
    renderer_.paint(*window, std::exchange(paint_whole_, false));
}

void WebHost::settle() {
  // Once unloaded, a negative delay cancels the timer, and ended_ makes sure the end is reported
  // once.
  if (!runtime_->loaded()) {
    pyonk_page_schedule(-1);
    if (!std::exchange(ended_, true)) pyonk_page_ended();
    return;
  }
  // A fresh window is painted whole in the next frame; a change that shows,
  // where it changed.
  if (std::exchange(shown_, runtime_->shows()) != runtime_->shows()) paint_whole_ = true;
  if (runtime_->take_redraw_request() || paint_whole_) pyonk_page_paint_soon();
  const auto deadline = runtime_->next_timer_deadline_ms();
  // A deadline already past is clamped to 0, so it fires at once: a deadline of 1500 at 1520 gives
  // 0; with no timer, -1 schedules nothing.
  pyonk_page_schedule(deadline ? static_cast<double>(std::max<std::int64_t>(0, *deadline - clock_.now_ms()))
                               : -1.0);
}

} // namespace platform::web
