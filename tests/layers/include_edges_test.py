#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The layer check itself, on small source trees made for each case: every
forbidden edge is found, and the edges that the layers allow are not."""
import os
import tempfile
import unittest

from include_edges import violations

# A tree laid out as src/ is, each file including nothing yet.
FILES = ("main.cpp", "web_main.cpp", "scene/form.h", "game/pyonk.h", "play/drift.cpp", "platform/music/tune_states.h",
         "platform/drawing/rect.h", "platform/posix/music_worker.h", "platform/sdl/loop/host.h",
         "platform/web/web_host.h")


def tree_with(where, path, include):
    """The tree, with `include` as the one line of `path`."""
    src = os.path.join(where, "src")
    for name in FILES + ((path,) if path not in FILES else ()):
        os.makedirs(os.path.dirname(os.path.join(src, name)), exist_ok=True)
        with open(os.path.join(src, name), "w", encoding="utf-8") as file:
            file.write(include + "\n" if name == path else "#pragma once\n")
    return src


FORBIDDEN = [
    # The toolkit knows nothing else of the project.
    ("scene/form.h", '#include "game/pyonk.h"'),
    ("scene/form.h", '#include "platform/music/tune_states.h"'),
    ("scene/form.h", '#include "../game/pyonk.h"'),
    ("scene/form.h", "#include <thread>"),
    ("scene/form.h", "#include <SDL.h>"),
    # The game knows no host.
    ("play/drift.cpp", '#include "platform/sdl/loop/host.h"'),
    ("game/pyonk.h", "#include <SDL.h>"),
    # The standard-C++ host: no desktop library, no thread, no POSIX, and
    # nothing of the hosts that build on it.
    ("platform/music/tune_states.h", "#include <SDL.h>"),
    ("platform/music/tune_states.h", "#include <SDL_mixer.h>"),
    ("platform/music/tune_states.h", "#include <X11/Xlib.h>"),
    ("platform/music/tune_states.h", "#include <fontconfig/fontconfig.h>"),
    ("platform/music/tune_states.h", "#include <ft2build.h>"),
    ("platform/music/tune_states.h", "#include <thread>"),
    ("platform/drawing/rect.h", "#include <mutex>"),
    ("platform/music/tune_states.h", "#include <unistd.h>"),
    ("platform/music/tune_states.h", "#include <sys/eventfd.h>"),
    ("platform/drawing/rect.h", "#include <spawn.h>"),
    ("platform/music/tune_states.h", '#include "platform/posix/music_worker.h"'),
    ("platform/drawing/rect.h", '#include "platform/sdl/loop/host.h"'),
    ("platform/music/tune_states.h", '#include "game/pyonk.h"'),
    # The POSIX host: no desktop library, nothing of the SDL host's.
    ("platform/posix/music_worker.h", "#include <SDL.h>"),
    ("platform/posix/music_worker.h", "#include <X11/Xatom.h>"),
    ("platform/posix/music_worker.h", "#include <fontconfig/fontconfig.h>"),
    ("platform/posix/music_worker.h", "#include <freetype/freetype.h>"),
    ("platform/posix/music_worker.h", '#include "platform/sdl/loop/host.h"'),
    ("platform/posix/music_worker.h", "#include FT_FREETYPE_H"),
    # The SDL host knows nothing of the game.
    ("platform/sdl/loop/host.h", '#include "game/pyonk.h"'),
    ("platform/sdl/loop/host.h", '#include "../../../play/drift.cpp"'),
    # The browser host: neither desktop host, nor the game, nor threads
    # or POSIX beyond what emscripten offers.
    ("platform/web/web_host.h", '#include "platform/posix/music_worker.h"'),
    ("platform/web/web_host.h", '#include "platform/sdl/loop/host.h"'),
    ("platform/web/web_host.h", '#include "game/pyonk.h"'),
    ("platform/web/web_host.h", "#include <SDL.h>"),
    ("platform/web/web_host.h", "#include <thread>"),
    ("platform/web/web_host.h", "#include <spawn.h>"),
    # Each wiring knows only its own host.
    ("main.cpp", '#include "platform/web/web_host.h"'),
    ("web_main.cpp", '#include "platform/sdl/loop/host.h"'),
    ("web_main.cpp", '#include "platform/posix/music_worker.h"'),
    ("web_main.cpp", "#include <SDL.h>"),
    # A file loose at the platform's root belongs to no host.
    ("platform/loose.h", "#include <string>"),
    # What cannot be checked.
    ("scene/form.h", '#include "scene/missing.h"'),
    ("tools/helper.h", "#include <string>"),
]

ALLOWED = [
    ("scene/form.h", "#include <string_view>"),
    ("scene/form.h", '#include "scene/form.h"'),
    ("game/pyonk.h", '#include "scene/form.h"'),
    ("play/drift.cpp", '#include "game/pyonk.h"'),
    ("platform/music/tune_states.h", '#include "scene/form.h"'),
    ("platform/music/tune_states.h", '#include "platform/drawing/rect.h"'),
    ("platform/music/tune_states.h", "#include <atomic>"),
    ("platform/posix/music_worker.h", "#include <thread>"),
    ("platform/posix/music_worker.h", "#include <spawn.h>"),
    ("platform/posix/music_worker.h", '#include "platform/music/tune_states.h"'),
    ("platform/sdl/loop/host.h", "#include <SDL.h>"),
    ("platform/sdl/loop/host.h", "#include <X11/Xlib.h>"),
    ("platform/sdl/loop/host.h", "#include FT_FREETYPE_H"),
    ("platform/sdl/loop/host.h", '#include "platform/posix/music_worker.h"'),
    ("platform/web/web_host.h", '#include "scene/form.h"'),
    ("platform/web/web_host.h", '#include "platform/drawing/rect.h"'),
    ("platform/web/web_host.h", "#include <emscripten.h>"),
    ("platform/web/web_host.h", "#include <emscripten/html5.h>"),
    ("platform/web/web_host.h", "#include <unistd.h>"),
    ("main.cpp", '#include "game/pyonk.h"'),
    ("main.cpp", '#include "platform/sdl/loop/host.h"'),
    ("web_main.cpp", '#include "game/pyonk.h"'),
    ("web_main.cpp", '#include "platform/web/web_host.h"'),
    ("web_main.cpp", "#include <emscripten.h>"),
]


class IncludeEdges(unittest.TestCase):
    def check(self, path, include):
        with tempfile.TemporaryDirectory() as where:
            return violations(tree_with(where, path, include))

    def test_every_forbidden_edge_is_found(self):
        for path, include in FORBIDDEN:
            with self.subTest(file=path, include=include):
                found = self.check(path, include)
                self.assertEqual(len(found), 1, found)
                self.assertTrue(found[0].startswith(path + ":"), found)

    def test_the_edges_that_the_layers_allow_pass(self):
        for path, include in ALLOWED:
            with self.subTest(file=path, include=include):
                self.assertEqual(self.check(path, include), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
