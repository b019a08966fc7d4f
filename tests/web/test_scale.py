# SPDX-License-Identifier: MIT
"""A game that goes on through a resize and a phone's rotation: the canvas
refits the viewport whole each time, at the new density, the launcher stays
where it stood in the window, and the pointer and the finger still steer and
fire."""

import unittest

from browser import BLUE, BrowserCase, count_colour, wait_until

FACE = (212, 208, 200)
BLACK = (0, 0, 0)


class Rescaling(BrowserCase):
    def fits(self, width, height):
        left, top, css_width, css_height = self.browser.css_box()
        return left >= 0 and top >= 0 and left + css_width <= width and top + css_height <= height

    def launcher_at(self, x, scale):
        return (self.browser.pixel(x - 20, 612, scale) == FACE and
                self.browser.pixel(x + 20, 612, scale) == FACE)

    def fired(self, x, scale):
        """The launcher stands at x, its caption greyed."""
        box = tuple(int(v * scale) for v in (x - 24, 612, x + 24, 637))
        return self.launcher_at(x, scale) and count_colour(self.browser.pixels(), box, BLACK) == 0

    def test_resize_and_rotation_mid_game(self):
        self.open(900, 900, 1)
        self.browser.key(" ")
        self.browser.move(150, 600)
        wait_until(lambda: self.launcher_at(150, 1), what="the launcher")

        # The window made small: the canvas shrinks to fit, and the game
        # draws at that scale.
        self.browser.emulate(640, 360, 1)
        wait_until(lambda: self.fits(640, 360), what="the canvas to fit")
        scale = self.browser.canvas_size()[0] / 714
        self.assertLess(scale, 1)
        wait_until(lambda: self.launcher_at(150, scale), what="the launcher at the new scale")
        self.browser.move(300, 600)
        wait_until(lambda: self.launcher_at(300, scale), what="the launcher to follow")

        # On a phone turned upright: backed at its density, three device
        # pixels to a CSS pixel, and a tap fires where it lands.
        self.browser.emulate(360, 640, 3)
        wait_until(lambda: self.fits(360, 640) and
                   self.browser.canvas_size()[0] == round(self.browser.css_box()[2] * 3), what="the canvas to fit")
        scale = self.browser.canvas_size()[0] / 714
        self.browser.tap(450, 624)
        wait_until(lambda: self.fired(450, scale), what="a tap to fire")
        self.assertEqual(self.browser.pixel(300, 612, scale), BLUE)
        self.browser.save_canvas("rotated.png")


if __name__ == "__main__":
    unittest.main(verbosity=2)
