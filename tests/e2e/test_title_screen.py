# SPDX-License-Identifier: MIT
"""The real game on a private X server: its window, the title screen as a
player sees it, the keyboard focus, and the close box."""

import os
import sys
import tempfile
import unittest

from x11_session import Session, wait_until

GAME = os.environ["PYONK_BINARY"]

BLUE = (0, 0, 255)
LIGHT_CYAN = (128, 255, 255)
GREEN = (0, 255, 0)
ORANGE = (255, 128, 0)
BLACK = (0, 0, 0)

# Client-area pixels, from the designed twips (15 to a pixel).
BELOW_THE_EARTH = (20, 600)
INSIDE_TAI_CLEAR_OF_TEXT = (615, 292)
START_FOCUS_DOT = (254, 233)  # st: 251, 230, 85 x 43; its focus rectangle is 3 pixels in
QUIT_FOCUS_DOT = (382, 233)   # ed: 379, 230
START_FACE = (251 + 78, 230 + 8)
QUIT_FACE = (379 + 78, 230 + 8)


def icon_sizes(values):
    sizes, at = [], 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        sizes.append((width, height))
        at += 2 + width * height
    return sizes


class TitleScreen(unittest.TestCase):
    def test_window_title_screen_focus_and_close(self):
        with Session(GAME) as session, tempfile.TemporaryDirectory() as elsewhere:
            session.start_game(cwd=elsewhere)
            window = session.find_window()

            # The frame: title, fixed size, centred, close box only, icon sizes.
            self.assertEqual(session.property(window, "_NET_WM_NAME"), b"pyonk")
            self.assertEqual(window.get_wm_class(), ("pyonk", "pyonk"))
            geometry = window.get_geometry()
            self.assertEqual((geometry.width, geometry.height), (714, 694))
            origin = window.translate_coords(session.display.screen().root, 0, 0)
            self.assertEqual((-origin.x, -origin.y), ((1024 - 714) // 2, (768 - 694) // 2))
            hints = window.get_wm_normal_hints()
            self.assertEqual((hints.min_width, hints.min_height), (714, 694))
            self.assertEqual((hints.max_width, hints.max_height), (714, 694))
            # Functions move | close; decorations border | title | menu.
            self.assertEqual(list(session.property(window, "_MOTIF_WM_HINTS"))[:3], [3, 4 | 32, 2 | 8 | 16])
            sizes = icon_sizes(list(session.property(window, "_NET_WM_ICON")))
            for size in (16, 32, 48):
                self.assertIn((size, size), sizes)

            # The title screen.
            wait_until(lambda: session.pixel(window, *BELOW_THE_EARTH) == BLUE, what="the blue field")
            self.assertEqual(session.pixel(window, *INSIDE_TAI_CLEAR_OF_TEXT), LIGHT_CYAN)
            self.assertEqual(session.pixel(window, *START_FACE), GREEN)
            self.assertEqual(session.pixel(window, *QUIT_FACE), ORANGE)
            self.assertEqual(session.pixel(window, *START_FOCUS_DOT), BLACK)
            self.assertEqual(session.pixel(window, *QUIT_FOCUS_DOT), ORANGE)

            # Tab moves the focus from start to quit.
            session.xdotool("key", "--window", str(window.id), "Tab")
            wait_until(lambda: session.pixel(window, *QUIT_FOCUS_DOT) == BLACK, what="the focus on quit")
            self.assertEqual(session.pixel(window, *START_FOCUS_DOT), GREEN)

            # The close box ends the program cleanly.
            session.ask_to_close(window)
            code, stderr = session.wait_for_exit()
            self.assertEqual(code, 0, stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
