// SPDX-License-Identifier: MIT
// Breaking a caption into lines at a width, as a measure of the host's font
// says how wide a line is: Japanese between any two characters, Latin at
// spaces.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True for the characters of Japanese (and other East Asian) text, between
// which a line may break anywhere.
bool breaks_anywhere(char32_t c);

// Breaks a UTF-8 text into lines no wider than width_px, as measure_px
// measures a line. A line may break between any two characters where one of
// them is East Asian, and after a run of spaces (ordinary or ideographic); the
// spaces at a break are dropped, while spaces that open the text stay. A Latin word wider than the width
// breaks after its last character that fits, and every line takes at least one character, however narrow the
// width. A line feed always breaks. An empty text has no lines.
std::vector<std::string> wrap_lines(std::string_view text, int width_px,
                                    const std::function<int(std::string_view)>& measure_px);

} // namespace platform
