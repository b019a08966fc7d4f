// SPDX-License-Identifier: MIT
// The maker's home page, which "H P" opens: the page shipped in the data
// directory, named by its path there, or an https address that the build
// names instead. The game only names it; the host finds it and opens it.
#pragma once

#include <string_view>

namespace game {

extern const std::string_view home_page;

} // namespace game
