// SPDX-License-Identifier: MIT
#include "platform/web/browser_ports.h"

#include "platform/files/document_address.h"
#include "platform/web/page_calls.h"

#include <cmath>
#include <emscripten.h>
#include <string>
#include <unistd.h>

namespace platform::web {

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
  // A file of the game's data is a page of the site, opened relative to it.
  if (kind_of_document(file) != DocumentKind::unopenable) pyonk_page_open(std::string(file).c_str());
}

} // namespace platform::web
