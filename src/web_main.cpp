// SPDX-License-Identifier: MIT
// Wires the browser host to the game's window when the page has its fonts
// and canvas ready, and leaves the rest to the page's events.
#include "game/designed_state.h"
#include "game/pyonk.h"
#include "platform/web/browser_ports.h"
#include "platform/web/page_entry.h"
#include "platform/web/web_host.h"
#include "scene/runtime.h"

#include <emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void pyonk_start() {
  static platform::web::BrowserClock clock;
  static platform::web::BrowserSeeds seeds;
  static platform::web::WebHost host(clock, seeds, game::designed_state);
  static scene::Runtime runtime(host.ports(), game::make_pyonk);
  platform::web::serve_page(host, runtime);
}

int main() {
  platform::web::begin_page(game::designed_state);
}
