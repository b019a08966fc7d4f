// SPDX-License-Identifier: MIT
// The functions that the page's JavaScript calls, each handing one event to
// the host that serves the page; and the canvas fitted to the page's
// viewport, from the page's start on, before the host is made.
#pragma once

#include "platform/web/web_host.h"
#include "scene/window_design.h"

namespace platform::web {

// Sets the page up for a window of the design: it sizes its canvas, now and
// whenever its viewport changes, and calls pyonk_start once its fonts are
// loaded.
void begin_page(const scene::WindowDesign& design);

// From now on the page's events go to this host, which is started here at
// the canvas's scale.
void serve_page(WebHost& host, scene::Runtime& runtime);

} // namespace platform::web
