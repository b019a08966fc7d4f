#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The layers that the build keeps, checked on every #include under src/.
Each file belongs to one layer by its folder, and a layer may include only
the project's headers of the layers below it and only the outside headers
it is allowed:

    scene/              the toolkit: itself and standard C++ without threads
    game/, play/,       the game: the toolkit and itself, standard C++
      ending/             without threads
    platform/drawing/,  the host in standard C++, which every host builds,
      desktop/, files/,   the browser's included: the toolkit and itself,
      music/              standard C++ without threads, no POSIX
    platform/posix/     the host's threads and POSIX: the layers above and
                          any system header but SDL, X11, fontconfig and
                          FreeType
    platform/sdl/       the SDL host, in folders by job: anything but the
                          game and the browser host
    platform/web/       the browser host: the toolkit, the host in standard
                          C++ and itself; standard C++ without threads and
                          emscripten's headers
    main.cpp            the desktop's wiring: anything but the browser host
    web_main.cpp        the browser's wiring: the game and the browser host,
                          with what the browser host may include

A quoted include is found as the compiler finds it: beside the including
file first, then under src/. One that names no file of the project, and an
include through a macro, are faults too, since neither can be checked.

    include_edges.py [SOURCE_ROOT]   lists every forbidden edge; exit 1 if any
"""
import os
import re
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# C++20's standard headers, and the C headers in their C++ form.
STANDARD = set("""
algorithm any array atomic bit bitset charconv chrono compare complex concepts coroutine deque exception
execution filesystem format forward_list fstream functional initializer_list iomanip ios iosfwd iostream
istream iterator limits list locale map memory memory_resource new numbers numeric optional ostream queue
random ranges ratio regex scoped_allocator set source_location span sstream stack stdexcept streambuf string
string_view syncstream system_error tuple type_traits typeindex typeinfo unordered_map unordered_set utility
valarray variant vector version
cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg cstddef cstdint
cstdio cstdlib cstring ctime cuchar cwchar cwctype
""".split())
# The standard's threads, which a host without them (the browser's) lacks.
THREADS = {"thread", "mutex", "shared_mutex", "condition_variable", "future", "stop_token", "semaphore",
           "latch", "barrier"}
STANDARD |= THREADS

# The desktop libraries that only the SDL host may name.
DESKTOP = ("SDL", "X11/", "fontconfig/", "ft2build.h", "freetype/", "GL/", "EGL/", "wayland-")

# What emscripten offers the browser host beside standard C++: its own
# headers, and unistd.h for getentropy, which it serves from the browser's
# cryptographic random source.
EMSCRIPTEN = ("emscripten.h", "emscripten/")
EMSCRIPTEN_LIBC = {"unistd.h"}

# Each layer: the layers whose headers it may include, and what it may
# include from outside the project.
LAYERS = {
    "scene": ({"scene"}, "standard C++ without threads"),
    "game": ({"scene", "game"}, "standard C++ without threads"),
    "host_std": ({"scene", "host_std"}, "standard C++ without threads"),
    "host_posix": ({"scene", "host_std", "host_posix"}, "no SDL, X11, fontconfig or FreeType"),
    "host_sdl": ({"scene", "host_std", "host_posix", "host_sdl"}, "anything"),
    "host_web": ({"scene", "host_std", "host_web"}, "standard C++ without threads, and emscripten"),
    "main": ({"scene", "game", "host_std", "host_posix", "host_sdl", "main"}, "anything"),
    "web_main": ({"scene", "game", "host_std", "host_web"}, "standard C++ without threads, and emscripten"),
}

# The platform's folders, each in one layer.
PLATFORM_LAYERS = {"drawing": "host_std", "desktop": "host_std", "files": "host_std", "music": "host_std",
                   "posix": "host_posix", "sdl": "host_sdl", "web": "host_web"}


def layer_of(path):
    """The layer of a file, by its path under src/; None for none."""
    parts = path.split("/")
    if parts == ["main.cpp"]:
        return "main"
    if parts == ["web_main.cpp"]:
        return "web_main"
    if parts[0] == "scene":
        return "scene"
    if parts[0] in ("game", "play", "ending"):
        return "game"
    if parts[0] == "platform":
        # A file loose at the platform's root belongs to no host.
        return PLATFORM_LAYERS.get(parts[1]) if len(parts) > 2 else None
    return None


def outside_allowed(rule, header):
    if rule == "anything":
        return True
    if rule == "no SDL, X11, fontconfig or FreeType":
        return not header.startswith(DESKTOP)
    if rule == "standard C++ without threads, and emscripten":
        if header.startswith(EMSCRIPTEN) or header in EMSCRIPTEN_LIBC:
            return True
    return header in STANDARD and header not in THREADS


INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>|(\S+))')


def sources(src):
    for top, _, names in os.walk(src):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(top, name), src)


def project_file(src, including, header):
    """The project file that a quoted include names, as the compiler finds it."""
    for base in (os.path.dirname(os.path.join(src, including)), src):
        candidate = os.path.normpath(os.path.join(base, header))
        if os.path.isfile(candidate) and candidate.startswith(src + os.sep):
            return os.path.relpath(candidate, src)
    return None


def violations(src):
    """Every forbidden edge under src, as 'file:line: why'."""
    src = os.path.abspath(src)
    found = []
    for path in sources(src):
        layer = layer_of(path)
        if layer is None:
            found.append(f"{path}: belongs to no layer")
            continue
        allowed_layers, outside_rule = LAYERS[layer]
        with open(os.path.join(src, path), encoding="utf-8") as file:
            for number, line in enumerate(file, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                quoted, angled, macro = match.groups()
                where = f"{path}:{number}"
                if macro:
                    if outside_rule != "anything":
                        found.append(f"{where}: an include through a macro ({macro}) cannot be checked")
                    continue
                header = quoted or angled
                target = project_file(src, path, header)
                if target is None and quoted:
                    found.append(f"{where}: \"{header}\" is no file of the project")
                elif target is not None:
                    if layer_of(target) not in allowed_layers:
                        found.append(f"{where}: {layer} includes {target}, of {layer_of(target)}")
                elif not outside_allowed(outside_rule, header):
                    found.append(f"{where}: {layer} includes <{header}>; it may include {outside_rule}")
    return found


def main():
    src = os.path.join(sys.argv[1] if len(sys.argv) > 1 else ROOT, "src")
    found = violations(src)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
