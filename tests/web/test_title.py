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
        for scale, golden in ((1, "title.png"), (2, "title@2x.png")):
            self.open(scale=scale)
            for name, box, masks in (("instructions", INSTRUCTIONS, START_AND_END + [GLOSSARY]),
                                     ("glossary", GLOSSARY, [])):
                with self.subTest(scale=scale, label=name):
                    lines = self.browser.text_lines(golden, scaled(box, scale), INSTRUCTIONS_BACK,
                                                    [scaled(m, scale) for m in masks])
                    # Each of the desktop's lines starts and ends where it does
                    # there, and nothing is drawn between or below them.
                    self.assertGreater(len(lines["golden"]), 1)
                    self.assertEqual(lines["stray"], 0, lines)
                    for shown, desktop in zip(lines["shown"], lines["golden"]):
                        for got, wanted in zip(shown, desktop):
                            self.assertLessEqual(abs(got - wanted), scale, lines)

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
