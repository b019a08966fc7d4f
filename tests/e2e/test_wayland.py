# SPDX-License-Identifier: MIT
"""The real game on a native Wayland desktop: Weston nested in a private Xvfb,
its output an ordinary X window. Weston's headless backend offers no seat,
without which SDL fails to start; the nested one has the X server's seat, so
xdotool's input to the Xvfb reaches the game through Weston. Weston has no
server-side decorations, so the frame and its close button are libdecor's.
With Weston's output at scale 2 the game draws at 2x, its pointer positions
in points and its picture in pixels.
"""

import os
import re
import shutil
import subprocess
import sysconfig
import tempfile
import unittest

from Xlib import X

from glyph_edges import assert_rasterised_at_size
from x11_session import Pixels, Session, wait_for_span, wait_until

GAME = os.environ["PYONK_BINARY"]

BLUE = (0, 0, 255)
LIGHT_CYAN = (128, 255, 255)
GREEN = (0, 255, 0)
FACE = (212, 208, 200)    # a standard button's face
GREYED = (128, 128, 128)  # a disabled button's caption
BLACK = (0, 0, 0)
INSTRUCTIONS_INK = (0, 128, 0)
WIDTH, HEIGHT = 714, 694
SCREENSHOTS = os.environ.get("PYONK_SCREENSHOT_DIR")

# Client-area pixels, from the designed twips (15 to a pixel).
BELOW_THE_EARTH = (20, 600)
INSIDE_TAI_CLEAR_OF_TEXT = (615, 292)
START_FACE = (251 + 78, 230 + 8)
# The instruction box `tai`: left, top, right, bottom.
TAI = (88, 82, 624, 299)
# With the pointer at x = 100 below the Earth, the launcher spans x = 72 to
# 129 through the row y = 624.
POINTER_X, BELOW_THE_EARTH_Y = 100, 600
LAUNCHER_ROW, LAUNCHER_SPAN = 624, (72, 129)
# libdecor's close button, centred this far left of the frame's right edge
# and above the client area's top.
CLOSE_BUTTON = (16, 12)

NO_SOUND = re.compile(r"^pyonk: no sound \(.*\); the game runs silently$")


class Weston:
    """Weston on the session's X server, with a private runtime directory.
    Its output is an X window of the size in points times the scale."""

    def __init__(self, session, scale=1, points=(2000, 1600)):
        self.session = session
        self.runtime = tempfile.TemporaryDirectory()
        os.chmod(self.runtime.name, 0o700)
        self.socket = "pyonk-test"
        env = dict(os.environ, DISPLAY=session.display_name, XDG_RUNTIME_DIR=self.runtime.name)
        env.pop("WAYLAND_DISPLAY", None)
        self.log = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--scale={scale}",
             f"--width={points[0]}", f"--height={points[1]}", "--socket=" + self.socket, "--idle-time=0"],
            env=env, stdout=self.log, stderr=subprocess.STDOUT)
        wait_until(lambda: os.path.exists(os.path.join(self.runtime.name, self.socket)) or
                   self.process.poll() is not None, timeout=20, what="Weston's socket")
        if self.process.poll() is not None:
            self.log.seek(0)
            raise AssertionError("Weston ended: " + self.log.read())

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()
        self.runtime.cleanup()

    def game_env(self, **more):
        """A Wayland-only desktop, DISPLAY unset, unless more says otherwise."""
        env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime.name, WAYLAND_DISPLAY=self.socket, **sanitizer_env())
        env.pop("DISPLAY", None)
        env.pop("SDL_VIDEODRIVER", None)
        env.update(more)
        return env


class Screen:
    """Pixels of the Xvfb's root window, where Weston's output shows."""

    def __init__(self, session, height=HEIGHT):
        self.session = session
        self.root = session.display.screen().root
        self.height = height

    def pixel(self, x, y):
        data = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF).data
        return (data[2], data[1], data[0])

    def row(self, y, left, width):
        data = self.root.get_image(left, y, width, 1, X.ZPixmap, 0xFFFFFFFF).data
        return [(data[i + 2], data[i + 1], data[i]) for i in range(0, len(data), 4)]

    def find_blue_field(self):
        """The game's client area, found by its blue field: the shell places
        the window where it likes. None while it is not drawn."""
        geometry = self.root.get_geometry()
        data = self.root.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF).data
        stride = geometry.width * 4
        # The lowest rows of the field are blue from edge to edge.
        for y in range(geometry.height - 1, -1, -8):
            for x in range(0, geometry.width, 8):
                at = y * stride + x * 4
                if (data[at + 2], data[at + 1], data[at]) == BLUE:
                    return self._bounds(x, y)
        return None

    def _bounds(self, x, y):
        while x > 0 and self.pixel(x - 1, y) == BLUE:
            x -= 1
        while self.pixel(x, y + 1) == BLUE:
            y += 1
        right = x
        while self.pixel(right + 1, y) == BLUE:
            right += 1
        return (x, y - self.height + 1, right - x + 1)

    def count(self, colour, left, top, width, height):
        data = self.root.get_image(left, top, width, height, X.ZPixmap, 0xFFFFFFFF).data
        return sum(1 for i in range(0, len(data), 4) if (data[i + 2], data[i + 1], data[i]) == colour)


def sanitizer_env():
    """For a sanitised build, what lets its leak check name the libraries that
    leak. Mesa and libdecor's plugin are loaded and unloaded at run time, and
    a leak inside a library that is gone has no name to suppress it by: they
    are loaded from the start and stay. Suppressing by library also needs whole
    stacks, and taking those deadlocks inside llvmpipe's compiler, so Mesa's
    other software rasteriser draws."""
    if "ASAN_OPTIONS" not in os.environ:
        return {}
    libraries = f"/usr/lib/{sysconfig.get_config_var('MULTIARCH')}"
    return {
        "ASAN_OPTIONS": os.environ["ASAN_OPTIONS"] + ":fast_unwind_on_malloc=0:verify_asan_link_order=0:print_suppressions=0",
        "GALLIUM_DRIVER": "softpipe",
        "LD_PRELOAD": ":".join([f"{libraries}/libEGL.so.1", f"{libraries}/libEGL_mesa.so.0",
                                f"{libraries}/dri/swrast_dri.so", f"{libraries}/libdecor/plugins-1/libdecor-cairo.so"]),
    }


def client_lines(stderr):
    """What the game asked of the compositor, from WAYLAND_DEBUG=client."""
    return [line for line in stderr.splitlines() if line.startswith("[")]


@unittest.skipUnless(shutil.which("weston"), "weston is not installed")
class NativeWayland(unittest.TestCase):
    def test_opens_plays_and_closes_on_weston(self):
        # At 2 the output is 2200 x 1800 pixels: at 2000 x 1600 the window
        # and its frame would be taller than the room below Weston's panel,
        # and the shell would put the title bar, close button and all,
        # under the panel.
        for scale, points in ((1, (2000, 1600)), (2, (1100, 900))):
            screen = f"{points[0] * scale + 200}x{points[1] * scale + 200}x24"
            with self.subTest(scale=scale), Session(GAME, screen=screen) as session:
                weston = Weston(session, scale, points)
                try:
                    self.play_on(session, weston, scale)
                finally:
                    weston.close()

    def test_with_both_desktops_x11_comes_first_unless_chosen(self):
        cases = [({}, "x11"), ({"SDL_VIDEODRIVER": "wayland"}, "wayland")]
        for extra, driver in cases:
            with self.subTest(driver=driver), Session(GAME, screen="2200x1800x24") as session:
                weston = Weston(session)
                try:
                    env = weston.game_env(DISPLAY=session.display_name, **extra)
                    session.game = subprocess.Popen([GAME], env=env, stdout=subprocess.DEVNULL,
                                                     stderr=subprocess.DEVNULL, start_new_session=True)
                    screen = Screen(session)
                    found = []
                    wait_until(lambda: found.append(screen.find_blue_field()) or found[-1], timeout=30,
                               what="the game's window")
                    # On X11 the game's own X window holds the field, centred
                    # on the screen; on Wayland it is inside Weston's output.
                    on_x11 = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^pyonk$"],
                                            env=session.tool_env(), capture_output=True, text=True).stdout.split()
                    if driver == "x11":
                        self.assertEqual(len(on_x11), 1)
                        self.assertEqual(found[-1], ((2200 - WIDTH) // 2, (1800 - HEIGHT) // 2, WIDTH))
                    else:
                        self.assertEqual(on_x11, [])
                finally:
                    weston.close()

    def play_on(self, session, weston, scale):
        # Weston takes the pointer's place from its entering the output: the
        # pointer waits on the part of the Xvfb that the output leaves bare.
        bare = session.display.screen()
        session.xdotool("mousemove", str(bare.width_in_pixels - 100), str(bare.height_in_pixels - 100))
        # The protocol log runs to megabytes: a pipe that nobody reads
        # until the end would fill and stop the game.
        log = tempfile.TemporaryFile(mode="w+")
        self.addCleanup(log.close)
        session.game = subprocess.Popen([GAME], env=weston.game_env(WAYLAND_DEBUG="client"),
                                         stdout=subprocess.DEVNULL, stderr=log, text=True,
                                         start_new_session=True)
        screen = Screen(session, HEIGHT * scale)

        # The window draws: the blue field, the designed size times the
        # output's scale, with the instruction box and the start button at
        # their places.
        # The shell zooms a window in as it maps it: the field grows to its
        # size.
        found = []
        try:
            wait_until(lambda: found.append(screen.find_blue_field()) or (found[-1] and found[-1][2] == WIDTH * scale)
                       or session.game.poll() is not None, timeout=30)
        except AssertionError:
            self.fail(f"no window {WIDTH * scale} wide: the field last seen at {found[-1]}")
        self.assertIsNone(session.game.poll(), "the game ended early")
        left, top, width = found[-1]
        self.assertNotEqual(screen.pixel(left, top - 1), BLUE)

        def at(x, y):
            return (left + x * scale, top + y * scale)

        wait_until(lambda: screen.pixel(*at(*INSIDE_TAI_CLEAR_OF_TEXT)) == LIGHT_CYAN, what="the instructions")
        self.assertEqual(screen.pixel(*at(*START_FACE)), GREEN)
        self.assertEqual(screen.pixel(*at(*BELOW_THE_EARTH)), BLUE)
        # Its text is rasterised at the output's scale, not blown up by the
        # compositor or by the game.
        tai_left, tai_top = at(*TAI[:2])
        tai_right, tai_bottom = at(*TAI[2:])
        box = (tai_left, tai_top, tai_right - tai_left, tai_bottom - tai_top)
        assert_rasterised_at_size(Pixels(screen.root, *box), *box, LIGHT_CYAN, INSTRUCTIONS_INK)
        if SCREENSHOTS:
            subprocess.run(["import", "-window", "root", os.path.join(SCREENSHOTS, f"weston-{scale}x.png")],
                           env=session.tool_env(), check=True, capture_output=True)

        # A click on 開始 starts a game; its launcher follows the pointer
        # below the Earth to the same place in the design at every scale.
        # (Where it first shows depends on whether Weston passed on the
        # pointer's first place before the click.)
        session.xdotool("mousemove", *map(str, at(*START_FACE)), "click", "1")
        session.xdotool("mousemove", *map(str, at(POINTER_X, BELOW_THE_EARTH_Y)))
        row_y = at(0, LAUNCHER_ROW)[1]

        def launcher_span():
            drawn = [x for x, colour in enumerate(screen.row(row_y, left, WIDTH * scale // 2)) if colour != BLUE]
            return (drawn[0], drawn[-1] + 1) if drawn else None

        span = wait_for_span(launcher_span, tuple(x * scale for x in LAUNCHER_SPAN))
        self.assertIn(FACE, screen.row(row_y, left + span[0], span[1] - span[0]))

        # A click on it fires: it greys until the missile reloads.
        launcher = (left + span[0], at(0, 608)[1], span[1] - span[0], 33 * scale)
        session.xdotool("mousemove", *map(str, at(POINTER_X, LAUNCHER_ROW)), "click", "1")
        wait_until(lambda: screen.count(GREYED, *launcher) > 20, what="the launcher to grey")
        wait_until(lambda: screen.count(BLACK, *launcher) > 20, timeout=15, what="the reload")

        # libdecor's close button ends the game cleanly.
        session.xdotool("mousemove", str(left + (WIDTH - CLOSE_BUTTON[0]) * scale),
                        str(top - CLOSE_BUTTON[1] * scale), "click", "1")
        session.wait_for_exit(timeout=15)
        code = session.game.returncode
        log.seek(0)
        stderr = log.read()
        self.assertEqual(code, 0, stderr[-3000:])
        others = [line for line in stderr.splitlines() if not line.startswith("[") and not NO_SOUND.match(line)]
        self.assertEqual(others, [])

        # The game ran on SDL's Wayland driver, with the desktop entry's
        # app_id and a fixed size, in points whatever the scale, and gave
        # the compositor buffers at the output's scale.
        lines = client_lines(stderr)
        self.assertTrue(any('xdg_toplevel' in line and '.set_app_id("pyonk")' in line for line in lines))
        minimum = [m.groups() for m in map(re.compile(r"\.set_min_size\((\d+), (\d+)\)").search, lines) if m]
        maximum = [m.groups() for m in map(re.compile(r"\.set_max_size\((\d+), (\d+)\)").search, lines) if m]
        self.assertTrue(minimum and maximum)
        # libdecor's frame counts its title bar into the toplevel's size.
        self.assertEqual(minimum[-1], maximum[-1])
        self.assertEqual(int(minimum[-1][0]), WIDTH)
        self.assertGreaterEqual(int(minimum[-1][1]), HEIGHT)
        if scale != 1:
            self.assertTrue(any(f".set_buffer_scale({scale})" in line for line in lines))


if __name__ == "__main__":
    unittest.main(verbosity=2)
