# SPDX-License-Identifier: MIT
"""The game on X11 desktops of different densities and sizes: the scale it
takes from the desktop's own settings, lowered until the window fits the
screen; the title screen drawn at that scale, its text rasterised for it; and
a launcher that follows the pointer to the same place in the design and fires
on a click.

There is no window manager, so the game assumes a frame of 40 pixels at the
scale on each axis when it fits the window to the screen.
"""

import os
import re
import unittest

import test_title_screen as designed
from glyph_edges import assert_rasterised_at_size, ink_bounds
from x11_session import Pixels, Session, wait_for_span, wait_until

GAME = os.environ["PYONK_BINARY"]
SCREENSHOTS = os.environ.get("PYONK_SCREENSHOT_DIR")

BLUE = (0, 0, 255)
FACE = (212, 208, 200)    # a standard button's face
GREYED = (128, 128, 128)  # a disabled button's caption
INSTRUCTIONS_INK = (0, 128, 0)

# Title-screen pixels at the designed size, clear of every edge and caption,
# so that at a scale s each is found at s times its coordinates.
TITLE = [
    (designed.BELOW_THE_EARTH, designed.BLUE),
    (designed.INSIDE_TAI_CLEAR_OF_TEXT, designed.LIGHT_CYAN),
    (designed.START_FACE, designed.GREEN),
    (designed.QUIT_FACE, designed.ORANGE),
]
# The dots of the start button's focus rectangle are s pixels square at a
# whole s, and s times as far in: there the designed corner dot falls inside
# the drawn one.
FOCUS_DOTS = [(designed.START_FOCUS_DOT, designed.BLACK), (designed.QUIT_FOCUS_DOT, designed.ORANGE)]

# The instruction box `tai` down to the buttons that lie over it, in twips,
# 15 to a designed pixel: left, top, right, bottom. Only its own text shows
# its green there: on the start button's green face, the black caption's
# edges blend to the same green.
TAI = (1320, 1230, 9360, 3450)

# At the designed size, with the pointer at x = 100 below the Earth, the
# launcher spans x = 72 to 129 and y = 608 to 641.
POINTER_X, BELOW_THE_EARTH_Y = 100, 600
LAUNCHER = (72, 608, 129, 641)

NO_SOUND = re.compile(r"^pyonk: no sound \(.*\); the game runs silently$")

FOUR_K, LAPTOP, SMALL, WIDE = "3840x2160x24", "1280x800x24", "800x600x24", "2560x1600x24"

# What sets the scale on each desktop, and what the game should make of it.
CASES = [
    # name, screen, X resources, XSETTINGS, environment, expected scale, played
    ("4K at 200 %", FOUR_K, "Xft.dpi: 192", None, {}, 2, True),
    ("4K at 150 %", FOUR_K, "Xft.dpi: 144", None, {}, 1.5, False),
    # 1.25 would make a window 868 high, more than the screen.
    ("1280 x 800 at 200 %", LAPTOP, "Xft.dpi: 192", None, {}, 1, False),
    # Even 1 does not fit: 694 and its frame are more than 600.
    ("800 x 600 at 96 dpi", SMALL, "Xft.dpi: 96", None, {}, 0.75, True),
    # 694 fits in 720, but not with a frame of 40 around it.
    ("1024 x 720 at 96 dpi", "1024x720x24", "Xft.dpi: 96", None, {}, 0.75, False),
    ("GDK_SCALE=2 at 96 dpi", WIDE, "Xft.dpi: 96", None, {"GDK_SCALE": "2"}, 2, False),
    ("XSETTINGS 2 at 96 dpi", WIDE, "Xft.dpi: 96", {"Gdk/WindowScalingFactor": 2}, {}, 2, False),
    ("GDK_SCALE=1 over XSETTINGS 2 and 192 dpi", WIDE, "Xft.dpi: 192", {"Gdk/WindowScalingFactor": 2},
     {"GDK_SCALE": "1"}, 1, False),
]


def at(point, scale):
    """A designed pixel's place at a scale: the pixel that holds s times its
    coordinates."""
    return (int(point[0] * scale), int(point[1] * scale))


def scaled(value, scale):
    return int(value * scale + 0.5)


class DisplayScale(unittest.TestCase):
    def test_the_window_takes_the_desktops_scale_and_fits_the_screen(self):
        # Where the instructions' ink lies in their box, divided by the scale.
        inked = {}
        for name, screen, resources, xsettings, env, scale, played in CASES:
            with self.subTest(name), Session(GAME, env, screen=screen) as session:
                session.set_resources(resources)
                if xsettings:
                    session.start_xsettings_manager(xsettings)
                session.start_game()
                window = session.find_window()

                # round(714 s) x round(694 s), centred on the screen.
                screen_w, screen_h = map(int, screen.split("x")[:2])
                width, height = scaled(714, scale), scaled(694, scale)
                geometry = window.get_geometry()
                self.assertEqual((geometry.width, geometry.height), (width, height))
                origin = window.translate_coords(session.display.screen().root, 0, 0)
                self.assertEqual((-origin.x, -origin.y), ((screen_w - width) // 2, (screen_h - height) // 2))

                # The title screen, drawn at the scale.
                wait_until(lambda: session.pixel(window, *at(designed.BELOW_THE_EARTH, scale)) == BLUE,
                           what="the blue field")
                for point, colour in TITLE + (FOCUS_DOTS if scale == int(scale) else []):
                    self.assertEqual(session.pixel(window, *at(point, scale)), colour, point)
                inked[name] = self.assert_text_rasterised_at_the_scale(session, window, scale)
                if SCREENSHOTS:
                    stem = re.sub(r"[^0-9A-Za-z]+", "-", name).strip("-")
                    session.save_screenshot(window, os.path.join(SCREENSHOTS, f"scale-{stem}.png"))

                if played:
                    self.play_the_launcher(session, window, scale)

                session.ask_to_close(window)
                code, stderr = session.wait_for_exit()
                self.assertEqual(code, 0, stderr)
                # No picture set missing, nothing else amiss.
                self.assertEqual([line for line in stderr.splitlines() if not NO_SOUND.match(line)], [])

        # The text is as large as the box at every scale: its ink fills the
        # same part of it as at the designed size, give or take what hinting
        # at another size moves (a few designed pixels at 0.75); text of the
        # wrong size misses by a hundred.
        designed_size = [inked[case[0]] for case in CASES if case[5] == 1 and inked.get(case[0])]
        for name, bounds in inked.items():
            if designed_size and bounds:
                with self.subTest(name, text="as large as the box"):
                    for edge, got, want in zip(("left", "top", "right", "bottom"), bounds, designed_size[0]):
                        self.assertLessEqual(abs(got - want), 8,
                                             f"the text's {edge} edge: {bounds} against {designed_size[0]}")

    def assert_text_rasterised_at_the_scale(self, session, window, scale):
        """The instructions' glyphs meet their paper in edges of a pixel or
        two, as at the designed size, and are not a bitmap blown up."""
        left, top, right, bottom = (scaled(edge / 15, scale) for edge in TAI)
        box = (left, top, right - left, bottom - top)
        pixels = Pixels(window, *box)
        assert_rasterised_at_size(pixels, *box, designed.LIGHT_CYAN, INSTRUCTIONS_INK)
        bounds = ink_bounds(pixels, *box, INSTRUCTIONS_INK)
        return bounds and tuple(edge / scale for edge in bounds)

    def play_the_launcher(self, session, window, scale):
        """The launcher appears whole, follows the pointer to the same place in
        the design as at the designed size, and fires on a click."""
        wid = str(window.id)
        session.xdotool("key", "--window", wid, "space")  # the start button holds the focus
        geometry = window.get_geometry()
        row = scaled(624, scale)  # through the launcher's middle
        session.xdotool("mousemove", "--window", wid, str(scaled(POINTER_X, scale)),
                        str(scaled(BELOW_THE_EARTH_Y, scale)))

        def launcher_span():
            """Where the row leaves the blue field and comes back to it, in the
            left half of the window, where the launcher now is."""
            pixels = Pixels(window, 0, row, geometry.width // 2, 1)
            drawn = [x for x in range(geometry.width // 2) if pixels(x, row) != BLUE]
            return (drawn[0], drawn[-1] + 1) if drawn else None

        left, right = wait_for_span(launcher_span, (LAUNCHER[0] * scale, LAUNCHER[2] * scale))

        # Whole: a column through its face, below the Earth, leaves the blue
        # field at its top edge and comes back at its bottom edge, inside the
        # window.
        column_x, below_the_earth = left + scaled(5, scale), scaled(400, scale)
        column = Pixels(window, column_x, below_the_earth, 1, geometry.height - below_the_earth)
        drawn = [y for y in range(below_the_earth, geometry.height) if column(column_x, y) != BLUE]
        top, bottom = drawn[0], drawn[-1] + 1
        self.assertLessEqual(abs(top - LAUNCHER[1] * scale), 1, drawn)
        self.assertLessEqual(abs(bottom - LAUNCHER[3] * scale), 1, drawn)
        self.assertLess(bottom, geometry.height)

        # A click on it fires: the launcher greys until the missile reloads.
        launcher = (left, top, right - left, bottom - top)
        session.xdotool("mousemove", "--window", wid, str(scaled(POINTER_X, scale)), str(row), "click", "1")
        wait_until(lambda: Pixels(window, *launcher).count(GREYED) > 20, what="the launcher to grey")


if __name__ == "__main__":
    unittest.main(verbosity=2)
