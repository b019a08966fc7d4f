# SPDX-License-Identifier: MIT
"""A game played on a private X server with real input: the launcher follows
the pointer below the Earth, a click fires, and after the reload the space
key fires the next missile."""

import os
import unittest

from x11_session import Session, wait_until

GAME = os.environ["PYONK_BINARY"]

FACE = (212, 208, 200)        # a standard button's face
GREYED = (128, 128, 128)      # a disabled button's caption
BLACK = (0, 0, 0)


def count(session, window, colour, left, top, width, height):
    image = window.get_image(left, top, width, height, 2, 0xFFFFFFFF)  # ZPixmap
    data = image.data
    return sum(1 for i in range(0, len(data), 4) if (data[i + 2], data[i + 1], data[i]) == colour)


class Play(unittest.TestCase):
    def test_launcher_follows_fires_by_click_and_by_space(self):
        with Session(GAME) as session:
            session.start_game()
            window = session.find_window()
            wid = str(window.id)
            wait_until(lambda: session.pixel(window, 20, 600) == (0, 0, 255), what="the title screen")

            session.xdotool("key", "--window", wid, "space")  # the start button holds the focus
            # The launcher appears at its designed place: 4928 twips, 57 x 33 pixels at (329, 608).
            wait_until(lambda: session.pixel(window, 340, 612) == FACE, what="the launcher")

            # Below the Earth it follows the pointer: centred at x = 100.
            session.xdotool("mousemove", "--window", wid, "100", "600")
            wait_until(lambda: session.pixel(window, 80, 612) == FACE, what="the launcher to follow")
            self.assertEqual(session.pixel(window, 340, 612), (0, 0, 255))

            # A click on it fires: the launcher greys until the missile reloads.
            launcher = (72, 608, 57, 33)
            session.xdotool("mousemove", "--window", wid, "100", "624", "click", "1")
            wait_until(lambda: count(session, window, GREYED, *launcher) > 20, what="the launcher to grey")
            wait_until(lambda: count(session, window, BLACK, *launcher) > 20, timeout=6, what="the reload")

            # The space key fires the next one without another click.
            session.xdotool("key", "--window", wid, "space")
            wait_until(lambda: count(session, window, GREYED, *launcher) > 20, what="the second firing")

            session.ask_to_close(window)
            code, stderr = session.wait_for_exit()
            self.assertEqual(code, 0, stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
