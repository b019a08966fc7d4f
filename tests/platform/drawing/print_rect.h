// SPDX-License-Identifier: MIT
// Rectangles as the messages of failed expectations show them.
#pragma once

#include "platform/drawing/rect.h"

#include <ostream>

namespace platform {

inline void PrintTo(const Rect& rect, std::ostream* out) {
  *out << "{" << rect.x << ", " << rect.y << ", " << rect.w << ", " << rect.h << "}";
}

} // namespace platform
