// SPDX-License-Identifier: MIT
#include "platform/web/browser_ports.h"

#include "platform/web/page_calls.h"

#include <cmath>
#include <emscripten.h>
#include <string>
#include <unistd.h>

namespace platform::web {

namespace {

// A relative address within the site, or an https address, in plain URL
// characters: nothing that could read as script or another scheme.
bool openable(std::string_view address) {
  if (address.empty()) return false;
  for (const char c : address)
    if (c <= ' ' || c > '~' || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\') return false;
  if (address.starts_with("https://")) return true;
  return address.find(':') == std::string_view::npos && !address.starts_with("//");
}

} // namespace

std::int64_t BrowserClock::now_ms() const {
  return static_cast<std::int64_t>(std::floor(emscripten_get_now()));
}

std::uint64_t BrowserSeeds::next_seed() {
  std::uint64_t seed = 0;
  // getentropy reads crypto.getRandomValues, which every browser that runs
  // WebAssembly has.
  getentropy(&seed, sizeof seed);
  return seed;
}

void TabOpener::open(scene::WindowHandle, std::string_view, std::string_view file, int) {
  if (openable(file)) pyonk_page_open(std::string(file).c_str());
}

} // namespace platform::web
