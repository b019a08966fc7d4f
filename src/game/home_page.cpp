// SPDX-License-Identifier: MIT
#include "game/home_page.h"

#ifndef PYONK_HOME_PAGE_URL
#error "the build defines PYONK_HOME_PAGE_URL: empty for the shipped page, else an https address"
#endif

namespace game {

// An empty macro selects the page shipped in the data directory; any other value is used exactly
// as the build writes it.
const std::string_view home_page =
    std::string_view(PYONK_HOME_PAGE_URL).empty() ? "homepage/index.html" : PYONK_HOME_PAGE_URL;

} // namespace game
