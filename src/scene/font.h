// SPDX-License-Identifier: MIT
// A font as a window's design names it: a family, a size in quarter points,
// and the bold and italic flags. The host resolves it to a real face.
#pragma once

#include <string_view>

namespace scene {

struct FontSpec {
  std::string_view family = {};
  int quarter_points = 36; // 9 pt
  bool bold = false;
  bool italic = false;

  friend constexpr bool operator==(const FontSpec&, const FontSpec&) = default;
};

} // namespace scene
