// SPDX-License-Identifier: MIT
// Which set of the design's pictures serves a scale. Beside each designed
// picture lie the same drawn at twice and at three times its size, so that
// a denser screen gets pictures at least as large as they are drawn without
// loading more than it needs.
#pragma once

#include "scene/look.h"

#include <string>

namespace platform {

// The suffix of the set's files: none up to 1, "@2x" above 1 up to 2,
// "@3x" above 2.
std::string picture_set_at(double scale);

// The file that holds a picture at a scale: "earth.gif" at 2 is
// "earth@2x.gif"; at 1 and below, the picture's own file.
std::string picture_file_at(scene::Picture picture, double scale);

} // namespace platform
