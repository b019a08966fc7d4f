# SPDX-License-Identifier: MIT
"""A won game in Chromium, played as a player plays it: space starts it and
the countdown shows; the launcher follows the mouse and a finger; a click, a
tap and the space key each fire; each volley changes the score, and the
third wins. The test build holds the pollutants still (every draw 0) and lets
the tests move its clock forward, so a missile's flight takes no waiting. The
ending's finished frame is then the desktop's, but for the sparkles and the
marquee, which the desktop's frame draws at other moments, and the missiles
left."""

import unittest

from browser import BLUE, BrowserCase, count_colour, wait_until

FACE = (212, 208, 200)  # a standard button's face: the launcher
BLACK = (0, 0, 0)  # an enabled button's caption and focus dots, which a disabled one has not
COUNTDOWN = (255, 128, 128)
LAUNCHER_ROW = 624  # the middle of the launcher's row
COUNTDOWN_BOX = (328, 386, 387, 421)
SCORE_BOX = (309, 4, 352, 33)
FLIGHT_MS = 3500  # up and out of the window, and reloaded
# Where a missile meets three, three and two of the pollutants standing at
# their designed places.
VOLLEYS = (235, 387, 500)
# H P and もう一回, in designed twips.
BUTTONS_AFTER_A_GAME = [(9570, 120, 1005, 375), (9570, 600, 1005, 375)]


class Play(BrowserCase):
    def launcher_at(self, x):
        return self.browser.pixel(x - 20, 612) == FACE and self.browser.pixel(x + 20, 612) == FACE

    def greyed(self, x):
        """The launcher stands at x, its caption greyed: it fired."""
        return self.launcher_at(x) and count_colour(self.browser.pixels(), (x - 24, 612, x + 24, 637), BLACK) == 0

    def score(self):
        """The score's ink, which changes with the score."""
        width, _, data = self.browser.pixels()
        x0, y0, x1, y1 = SCORE_BOX
        return b"".join(data[(y * width + x0) * 4:(y * width + x1) * 4] for y in range(y0, y1))

    def test_a_won_game(self):
        self.open()
        # The page's first key reaches the game: the start button has the focus.
        self.browser.key(" ")
        wait_until(lambda: self.launcher_at(357), what="the launcher")
        pixels = self.browser.pixels()
        self.assertGreater(count_colour(pixels, COUNTDOWN_BOX, COUNTDOWN, 40), 20)
        sixty = count_colour(pixels, COUNTDOWN_BOX, COUNTDOWN, 40)
        self.browser.advance(1000)
        wait_until(lambda: count_colour(self.browser.pixels(), COUNTDOWN_BOX, COUNTDOWN, 40) != sixty,
                   what="the countdown to count")

        self.browser.move(100, 600)
        wait_until(lambda: self.launcher_at(100), what="the launcher to follow the mouse")
        self.assertEqual(self.browser.pixel(357, 612), BLUE)
        self.browser.touch_move(100, 600, 600)
        wait_until(lambda: self.launcher_at(600), what="the launcher to follow a finger")

        nothing = self.score()
        self.browser.click(VOLLEYS[0], LAUNCHER_ROW)
        wait_until(lambda: self.greyed(VOLLEYS[0]), what="a click to fire")
        self.browser.advance(FLIGHT_MS)
        wait_until(lambda: not self.greyed(VOLLEYS[0]), what="the reload")
        three = self.score()
        self.assertNotEqual(three, nothing)

        self.browser.tap(VOLLEYS[1], LAUNCHER_ROW)
        wait_until(lambda: self.greyed(VOLLEYS[1]), what="a tap to fire")
        self.browser.advance(FLIGHT_MS)
        wait_until(lambda: not self.greyed(VOLLEYS[1]), what="the reload")
        six = self.score()
        self.assertNotEqual(six, three)

        self.browser.move(VOLLEYS[2], 600)
        wait_until(lambda: self.launcher_at(VOLLEYS[2]), what="the launcher")
        self.browser.key(" ")
        wait_until(lambda: self.greyed(VOLLEYS[2]), what="space to fire")
        # The third volley wins: the launcher goes, and the Earth shines and
        # narrows to the middle of the window.
        self.browser.advance(FLIGHT_MS)
        self.browser.advance(10000)
        wait_until(lambda: self.browser.pixel(357, 612) == BLUE, what="the ending")
        self.browser.save_canvas("ending@1x.png")
        # The desktop's frame was won without a shot: its missiles left differ.
        missiles_left = (435, 4, 43, 29)
        sparkles, marquee = (180, 140, 380, 410), (0, 70, 714, 50)
        self.assertLikeGolden("ending.png", masks=[missiles_left, sparkles, marquee], edges=BUTTONS_AFTER_A_GAME)


if __name__ == "__main__":
    unittest.main(verbosity=2)
