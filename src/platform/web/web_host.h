// SPDX-License-Identifier: MIT
// The browser host: offers the scene its ports and carries the page's events
// to the window one at a time, as the desktop's loop does. After each event
// it sets the page's one timeout to the earliest timer deadline and asks for
// a frame when something visible changed, which repaints only where it
// changed; between events the page runs nothing, so an idle game costs no
// time. Pointer positions come as fractions
// of the canvas, which the host turns into twips whatever the canvas's size.
#pragma once

#include "platform/web/browser_ports.h"
#include "platform/web/canvas_renderer.h"
#include "platform/web/web_fonts.h"
#include "platform/web/web_music.h"
#include "scene/runtime.h"

#include <cstdint>

namespace platform::web {

class WebHost {
public:
  // The design names the pictures and tunes that the page prepares; it must
  // outlive the host.
  WebHost(scene::Clock& clock, scene::SeedSource& seeds, const scene::WindowDesign& design);

  scene::Ports ports();

  // Asks the page for the design's pictures in the set for the scale, shows
  // the window and asks for its first frame.
  void start(scene::Runtime& runtime, double scale);

  // The buttons are the DOM's: primary 1, secondary 2, auxiliary 4.
  void pointer_moved(double x_fraction, double y_fraction, int dom_buttons, bool shift, bool ctrl, bool alt);
  void pointer_pressed(double x_fraction, double y_fraction);
  void pointer_released(double x_fraction, double y_fraction);
  void key_pressed(scene::Key key, bool shift);
  void key_released(scene::Key key);
  void timers_due();
  void tune_ended(int tune);
  // The canvas's pixels per designed pixel changed: the pictures come from
  // the set for it, and the next frame is rasterised afresh.
  void rescale(double scale);
  void paint();

  scene::Runtime& runtime() { return *runtime_; }
  // Carries out what follows every event: the end of the game, the next
  // timeout, the next frame.
  void settle();

private:
  void want_pictures(double scale);
  scene::Twips twips_x(double fraction) const;
  scene::Twips twips_y(double fraction) const;

  scene::Clock& clock_;
  scene::SeedSource& seeds_;
  const scene::WindowDesign& design_;
  FontLibrary fonts_;
  FontMeasurer measurer_{fonts_};
  WebMusic music_;
  TabOpener opener_;
  SceneRenderer renderer_{fonts_};
  scene::Runtime* runtime_ = nullptr;
  std::uint64_t shown_ = 0;
  bool paint_whole_ = true;
  bool ended_ = false;
};

} // namespace platform::web
