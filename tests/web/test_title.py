# SPDX-License-Identifier: MIT
"""The title screen in Chromium against the desktop's golden frames: every
element at its designed place in its designed colours, at devicePixelRatio 1
and 2, with each wrapped label broken into the same lines as on the desktop;
and the canvas fits a phone's viewport whole."""

import unittest

from browser import BrowserCase

# The instructions' box, and what lies in it but is not their text: the two
# buttons and the glossary below the text (designed pixels).
INSTRUCTIONS = (88, 82, 536, 217)
START_AND_END = [(250, 230, 87, 44), (378, 230, 87, 44)]
GLOSSARY = (96, 218, 139, 66)
INSTRUCTIONS_BACK = (128, 255, 255)


# The opaque and button elements of the title, in designed twips.
TITLE_ELEMENTS = [(1320, 1230, 8040, 3255), (3758, 3450, 1275, 645), (5678, 3450, 1275, 645)]


def scaled(box, scale):
    return tuple(int(v * scale) for v in box)


class TitleScreen(BrowserCase):
    def test_matches_the_desktops_golden_frame_at_1x_and_2x(self):
        for scale, golden, size in ((1, "title.png", (714, 694)), (2, "title@2x.png", (1428, 1388))):
            with self.subTest(scale=scale):
                self.open(scale=scale)
                self.assertEqual(self.browser.canvas_size(), size)
                self.browser.save_canvas("title@%dx.png" % scale)
                self.assertLikeGolden(golden, edges=TITLE_ELEMENTS, scale=scale)

    def test_wrapped_labels_break_into_the_desktops_lines(self):
        # At 1x and 2x, as the desktop's golden frames show them; at three
        # quarters (a window too small for the whole size), in the lines of
        # the designed size, as the desktop keeps them at every scale.
        for viewport, scale, golden in (((900, 900), 1, "title.png"), ((900, 900), 2, "title@2x.png"),
                                        ((540, 900), 1, "title.png")):
            self.open(*viewport, scale=scale)
            ratio = self.browser.canvas_size()[0] / (714 * (2 if golden == "title@2x.png" else 1))
            for name, box, masks in (("instructions", INSTRUCTIONS, START_AND_END + [GLOSSARY]),
                                     ("glossary", GLOSSARY, [])):
                # Below the designed size the glossary's bold lines are wider
                # than its box and cut at its side, as on the desktop: where
                # they end tells nothing of where they broke.
                if name == "glossary" and viewport[0] < 714:
                    continue
                with self.subTest(viewport=viewport, scale=scale, label=name):
                    factor = 2 if golden == "title@2x.png" else 1
                    lines = self.browser.text_lines(golden, scaled(box, factor), INSTRUCTIONS_BACK,
                                                    [scaled(m, factor) for m in masks], ratio)
                    # Each of the desktop's lines starts and ends where it does
                    # there, and nothing is drawn between or below them. At
                    # three quarters each glyph rounds to its own width, and a
                    # bold's overstrike stays a pixel: a line may end a few
                    # pixels off, while a glyph that moved to another line
                    # takes a dozen or more.
                    same_scale = abs(ratio - 1) < 0.01
                    self.assertGreater(len(lines["golden"]), 1)
                    self.assertLessEqual(lines["stray"], 0 if same_scale else 3, lines)
                    for shown, desktop in zip(lines["shown"], lines["golden"]):
                        for got, wanted in zip(shown, desktop):
                            self.assertLessEqual(abs(got - wanted), scale if same_scale else 5, lines)

    def test_fits_a_phone_whole(self):
        for width, height in ((360, 640), (640, 360)):
            with self.subTest(viewport=(width, height)):
                self.open(width, height, 3)
                left, top, css_width, css_height = self.browser.css_box()
                self.assertGreaterEqual(left, 0)
                self.assertGreaterEqual(top, 0)
                self.assertLessEqual(left + css_width, width)
                self.assertLessEqual(top + css_height, height)
                self.assertAlmostEqual(css_width / css_height, 714 / 694, places=2)
                # Backed at the phone's density: three device pixels per CSS pixel.
                self.assertEqual(self.browser.canvas_size()[0], round(css_width * 3))
                self.assertFalse(self.browser.run("var e = document.scrollingElement;"
                                                  "return e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight"))
                self.browser.save_screenshot("phone-%dx%d.png" % (width, height))


if __name__ == "__main__":
    unittest.main(verbosity=2)
