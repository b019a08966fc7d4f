// SPDX-License-Identifier: MIT
#include "platform/desktop/picture_set.h"

namespace platform {

std::string picture_set_at(double scale) {
  // The thresholds are strict: exactly 2 gets "@2x", and exactly 1 gets no suffix.
  return scale > 2 ? "@3x" : scale > 1 ? "@2x" : "";
}

std::string picture_file_at(scene::Picture picture, double scale) {
  const std::string set = picture_set_at(scale);
  if (set.empty()) return std::string(picture);
  // The last dot splits off the extension; with no dot, substr(0, npos) keeps the whole name, so
  // "earth" at 3 becomes "earth@3x".
  const std::size_t dot = picture.rfind('.');
  const std::string_view stem = picture.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? "" : picture.substr(dot);
  return std::string(stem) + set + std::string(extension);
}

} // namespace platform
