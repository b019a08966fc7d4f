# SPDX-License-Identifier: MIT
"""The game's course in Chromium: the loss at sixty seconds of test time as
the desktop draws it; play again brings the title back; H P opens the
shipped home page in a tab of its own; Tab and Shift+Tab move the focus and
space clicks the focused button; 終了 ends the game, and the page says so and
offers to start again."""

import unittest

from selenium.webdriver.common.keys import Keys

from browser import BLUE, BrowserCase, count_colour, wait_until
from test_play import BUTTONS_AFTER_A_GAME
from test_title import TITLE_ELEMENTS

START = (293, 251)
END = (421, 251)
HOME_PAGE = (671, 20)
PLAY_AGAIN = (671, 52)
# The words after a loss: the test build always draws the first, the
# desktop's frame shows the last.
WORDS = (280, 440, 380, 50)
WORDS_COLOUR = (255, 255, 0)


class Course(BrowserCase):
    def lose(self):
        self.open()
        self.browser.click(*START)
        wait_until(lambda: self.browser.pixel(357, 612) != BLUE, what="the launcher")
        self.browser.advance(60000)
        wait_until(lambda: self.browser.pixel(*HOME_PAGE) == (255, 0, 255), what="the loss")

    def test_the_loss_at_sixty_seconds_and_play_again(self):
        self.lose()
        self.browser.save_canvas("lost@1x.png")
        self.assertLikeGolden("lost.png", masks=[WORDS], edges=BUTTONS_AFTER_A_GAME)
        self.assertGreater(self.browser.run(
            "var c = document.getElementById('game'), t = document.createElement('canvas');"
            "t.width = c.width; t.height = c.height;"
            "var g = t.getContext('2d', {willReadFrequently: true}); g.drawImage(c, 0, 0);"
            "var d = g.getImageData(280, 440, 380, 50).data, n = 0;"
            "for (var i = 0; i < d.length; i += 4) if (d[i] > 200 && d[i + 1] > 200 && d[i + 2] < 60) ++n;"
            "return n"), 100)

        self.browser.click(*PLAY_AGAIN)
        wait_until(lambda: self.browser.pixel(*HOME_PAGE) == BLUE, what="the title")
        self.assertLikeGolden("title.png", edges=TITLE_ELEMENTS)

    def test_home_page_opens_in_a_tab_of_its_own(self):
        self.lose()
        game = self.browser.driver.current_window_handle
        self.browser.click(*HOME_PAGE)
        wait_until(lambda: len(self.browser.driver.window_handles) == 2, what="a new tab")
        tab = next(handle for handle in self.browser.driver.window_handles if handle != game)
        self.browser.driver.switch_to.window(tab)
        try:
            wait_until(lambda: self.browser.driver.current_url.endswith("/homepage/index.html"),
                       what="the home page")
            self.assertTrue(self.browser.driver.current_url.startswith(self.server.url))
            # Opened without a way back to the game.
            self.assertIsNone(self.browser.run("return window.opener"))
        finally:
            self.browser.driver.close()
            self.browser.driver.switch_to.window(game)

    def focused(self, button):
        """Whether the button's dotted focus rectangle shows along its top."""
        x, y = button
        return count_colour(self.browser.pixels(), (x - 38, y - 18, x + 38, y - 17), (0, 0, 0)) > 10

    def test_tab_and_shift_tab_move_the_focus_and_space_clicks(self):
        self.open()
        self.assertTrue(self.focused(START))
        self.browser.key(Keys.TAB)
        wait_until(lambda: self.focused(END) and not self.focused(START), what="the focus on 終了")
        self.browser.key(Keys.TAB, shift=True)
        wait_until(lambda: self.focused(START) and not self.focused(END), what="the focus back on 開始")
        self.browser.key(Keys.TAB)
        wait_until(lambda: self.focused(END), what="the focus on 終了")
        self.browser.key(" ")
        wait_until(lambda: self.browser.run("return !document.getElementById('message').hidden"),
                   what="the end")

    def test_end_says_so_and_offers_to_start_again(self):
        self.open()
        self.browser.click(*END)
        wait_until(lambda: self.browser.run("return !document.getElementById('message').hidden"),
                   what="the end")
        self.assertTrue(self.browser.run("return document.getElementById('game').hidden"))
        self.assertIn("終了しました", self.browser.run("return document.getElementById('message').textContent"))
        self.browser.save_screenshot("ended.png")
        self.browser.run("document.querySelector('#message button').click()")
        wait_until(self.browser.painted, timeout=20, what="the title again")


if __name__ == "__main__":
    unittest.main(verbosity=2)
