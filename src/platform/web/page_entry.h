// SPDX-License-Identifier: MIT
// The functions that the page's JavaScript calls, each handing one event to
// the host that serves the page.
#pragma once

#include "platform/web/web_host.h"

namespace platform::web {

// From now on the page's events go to this host.
void serve_page(WebHost& host);

} // namespace platform::web
