// SPDX-License-Identifier: MIT
// The Xft.dpi reader against resource texts as xrdb leaves them, and against
// lines that only look like the resource.
#include "platform/desktop/xft_dpi.h"

#include <gtest/gtest.h>

namespace {

// The expected value is nullopt wherever no well-formed, positive, plain decimal Xft.dpi remains.
// A later definition replaces an earlier one even when its value is junk, so "Xft.dpi: 192"
// followed by "Xft.dpi: large" yields nothing rather than 192.
TEST(XftDpi, ReadsTheLastDefinitionAndNothingElse) {
  using namespace std::string_literals;
  // String literals are in scope for the NUL case. There the "s" suffix keeps the bytes after the
  // NUL, so the text is "19", a NUL, "2" and a newline, where a plain char pointer would end the
  // value at "19".
  const struct {
    const char* what;
    // The field is a std::string so it can hold the embedded NUL and the 400-digit number built by
    // concatenation.
    std::string resources;
    // An empty optional stands for no usable value, and EXPECT_EQ compares it with the reader's
    // result directly.
    std::optional<double> dpi;
  } cases[] = {
      {"as xrdb writes it", "Xft.dpi:\t192\n", 192},
      {"among other resources", "Xft.antialias:\t1\nXft.dpi:\t144.5\nXft.hinting:\t1\n", 144.5},
      {"on the last line without its end", "Xcursor.size:\t48\nXft.dpi:\t96", 96},
      {"blanks around the name and the value", "  Xft.dpi \t:   120 \t\n", 120},
      {"lines ended by CR LF", "Xft.hinting:\t1\r\nXft.dpi:\t192\r\n", 192},
      {"a point without decimals", "Xft.dpi:\t192.\n", 192},
      {"the later of two", "Xft.dpi:\t96\nXft.antialias:\t1\nXft.dpi:\t192\n", 192},
      {"a junk later one overriding a good one", "Xft.dpi:\t192\nXft.dpi:\tlarge\n", std::nullopt},
      {"empty text", "", std::nullopt},
      {"no such resource", "Xft.antialias:\t1\nXcursor.size:\t48\n", std::nullopt},
      {"an empty value", "Xft.dpi:\n", std::nullopt},
      {"a word", "Xft.dpi:\tlarge\n", std::nullopt},
      {"a sign", "Xft.dpi:\t-96\n", std::nullopt},
      {"zero", "Xft.dpi:\t0\n", std::nullopt},
      {"zero with decimals", "Xft.dpi:\t0.000\n", std::nullopt},
      {"an exponent", "Xft.dpi:\t1e2\n", std::nullopt},
      {"infinity", "Xft.dpi:\tinf\n", std::nullopt},
      {"not a number", "Xft.dpi:\tnan\n", std::nullopt},
      {"a unit after the number", "Xft.dpi:\t96dpi\n", std::nullopt},
      {"a blank inside the number", "Xft.dpi:\t9 6\n", std::nullopt},
      {"two points", "Xft.dpi:\t1.2.3\n", std::nullopt},
      {"a point alone", "Xft.dpi:\t.\n", std::nullopt},
      {"a number beyond a double", "Xft.dpi:\t1" + std::string(400, '0') + "\n", std::nullopt},
      {"a NUL byte in the value",
       "Xft.dpi:\t19\0"
       "2\n"s,
       std::nullopt},
      {"no colon", "Xft.dpi\t192\n", std::nullopt},
      {"a comment", "!Xft.dpi:\t192\n", std::nullopt},
      {"a longer name", "Xft.dpix:\t192\n", std::nullopt},
      {"another case", "xft.dpi:\t192\n", std::nullopt},
      {"a loose binding", "Xft*dpi:\t192\n", std::nullopt},
      {"any program's dpi", "*dpi:\t192\n", std::nullopt},
  };
  // Every case shares this one check, so c.what is what names the failing case in the message.
  for (const auto& c : cases)
    EXPECT_EQ(platform::xft_dpi(c.resources), c.dpi) << c.what;
}

} // namespace
