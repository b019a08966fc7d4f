// SPDX-License-Identifier: MIT
// Reading and writing numbers with the C library's correctly rounded
// conversions only, and never through the locale's decimal point: some
// standard libraries offer no floating-point <charconv>.
#include "scene/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace scene {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Reads "<digits>e<exponent>": strtod rounds it correctly, and the form has
// no decimal point for a locale to spell differently.
double from_digits(const std::string& digits, int exponent) {
  const std::string text = digits + 'e' + std::to_string(exponent);
  return std::strtod(text.c_str(), nullptr);
}

// A finite, positive number as d.ddd × 10^exponent with as few digits as
// read back to the same number, the nearest such when several do.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

Decimal shortest_decimal(double value) {
  Decimal decimal;
  for (int precision = 1; precision <= 17; ++precision) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
    // "d.ddde±xx", whatever the locale writes for the point.
    decimal.digits.clear();
    const char* at = buffer;
    for (; *at != 'e'; ++at)
      if (is_digit(*at)) decimal.digits += *at;
    decimal.exponent = std::atoi(at + 1);
    if (from_digits(decimal.digits, decimal.exponent - precision + 1) == value) break;
  }
  return decimal;
}

std::string scientific(const Decimal& decimal) {
  std::string text(1, decimal.digits.front());
  if (decimal.digits.size() > 1) text += '.' + decimal.digits.substr(1);
  const int magnitude = std::abs(decimal.exponent);
  text += decimal.exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

// The same digits without an exponent. A whole number longer than its
// digits is written out exactly, as the nearest text of that length.
std::string fixed(const Decimal& decimal, double value) {
  const int count = static_cast<int>(decimal.digits.size());
  if (decimal.exponent >= count - 1) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
  }
  if (decimal.exponent >= 0)
    return decimal.digits.substr(0, static_cast<std::size_t>(decimal.exponent) + 1) + '.' +
           decimal.digits.substr(static_cast<std::size_t>(decimal.exponent) + 1);
  return "0." + std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') + decimal.digits;
}

} // namespace

double TextValue(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && is_blank(text[at]))
    ++at;

  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::string digits;
  int exponent = 0;
  while (at < text.size() && is_digit(text[at]))
    digits += text[at++];
  if (at < text.size() && text[at] == '.') {
    ++at;
    for (; at < text.size() && is_digit(text[at]); ++at, --exponent)
      digits += text[at];
  }
  if (digits.empty()) return 0.0;
  double value = from_digits(digits, exponent);
  // A number beyond the range of a double reads as none at all.
  if (!std::isfinite(value)) value = 0.0;
  return negative ? -value : value;
}

// The shortest text that reads back as the same number, in plain or in
// scientific notation, whichever is shorter, plain when they tie: "59",
// "0.5", "1e+06", "1.5e-07".
std::string NumberText(double value) {
  if (value == 0.0) return "0"; // never "-0"
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  const Decimal decimal = shortest_decimal(std::fabs(value));
  std::string plain = fixed(decimal, std::fabs(value));
  std::string exponential = scientific(decimal);
  std::string& shorter = exponential.size() < plain.size() ? exponential : plain;
  return value < 0 ? '-' + shorter : shorter;
}

} // namespace scene
