// SPDX-License-Identifier: MIT
// Reading and writing the numbers that a window keeps in captions and texts.
#pragma once

#include <string>
#include <string_view>

namespace scene {

// The number at the start of a text: leading blanks skipped, an optional sign,
// decimal digits and an optional fraction; 0 when no digit is found.
double TextValue(std::string_view text);

// The shortest decimal text of a number: "59", "-3", "0.5".
std::string NumberText(double value);

} // namespace scene
