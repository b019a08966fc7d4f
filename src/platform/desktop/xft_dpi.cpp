// SPDX-License-Identifier: MIT
#include "platform/desktop/xft_dpi.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && (is_blank(text.back()) || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Digits with at most one decimal point among them; no sign, exponent or
// name such as "inf", which a bare number parser would take.
std::optional<double> positive_decimal(std::string_view text) {
  int digits = 0, points = 0;
  for (const char c : text) {
    if (is_digit(c))
      ++digits;
    else if (c == '.')
      ++points;
    else
      return std::nullopt;
  }
  if (digits == 0 || points > 1) return std::nullopt;
  // strtod reads "<digits>e-<places>" correctly rounded, with no decimal
  // point for the locale to spell differently; not every standard library
  // has a floating-point from_chars.
  std::string scientific;
  const std::size_t point = text.find('.');
  for (const char c : text)
    if (c != '.') scientific += c;
  if (point != std::string_view::npos) scientific += "e-" + std::to_string(text.size() - point - 1);
  const double value = std::strtod(scientific.c_str(), nullptr);
  if (!std::isfinite(value) || value <= 0) return std::nullopt;
  return value;
}

} // namespace

std::optional<double> xft_dpi(std::string_view resources) {
  std::optional<std::string_view> last;
  while (!resources.empty()) {
    const std::size_t end = resources.find('\n');
    std::string_view line = resources.substr(0, end);
    resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
    // A line names a resource, then a colon and its value; blanks may stand
    // around both. Comments begin with "!" and so never match the name.
    line = trim(line);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || trim(line.substr(0, colon)) != "Xft.dpi") continue;
    last = trim(line.substr(colon + 1));
  }
  if (!last) return std::nullopt;
  return positive_decimal(*last);
}

} // namespace platform
