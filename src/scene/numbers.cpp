// SPDX-License-Identifier: MIT
#include "scene/numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace scene {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

} // namespace

double TextValue(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && is_blank(text[at]))
    ++at;

  const std::size_t start = at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = 0;
  while (at < text.size() && is_digit(text[at]))
    ++at, ++digits;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && is_digit(text[at]))
      ++at, ++digits;
  }
  if (digits == 0) return 0.0;

  // from_chars takes no leading '+', so the sign is applied by hand.
  std::string_view number = text.substr(start, at - start);
  const bool negative = number.front() == '-';
  if (number.front() == '+' || number.front() == '-') number.remove_prefix(1);
  double value = 0.0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return negative ? -value : value;
}

std::string NumberText(double value) {
  if (value == 0.0) return "0"; // never "-0"
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc{}) return "0";
  return std::string(buffer, end);
}

} // namespace scene
