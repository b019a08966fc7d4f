# SPDX-License-Identifier: MIT
"""The shipped page in Chromium: a Japanese page named pyonk, its Content
Security Policy allowing the site alone, a line without script or without
WebAssembly instead of a blank page; a game played on it says nothing amiss
and asks nothing of any other host (every case checks that), and it offers
no test hooks. The test build shows that an idle page paints nothing and
keeps a single timeout."""

import unittest
import urllib.request

from browser import BLUE, SITE, TEST_SITE, BrowserCase, wait_until

START = (293, 251)

COUNT_PAINTING = """
window.frames_asked = 0;
window.paints = 0;
window.timeouts = new Set();
var ask = window.requestAnimationFrame;
window.requestAnimationFrame = function(callback) { ++window.frames_asked; return ask.call(window, callback); };
['fillRect', 'drawImage'].forEach(function(name) {
  var draw = CanvasRenderingContext2D.prototype[name];
  CanvasRenderingContext2D.prototype[name] = function() {
    if (this.canvas.id === 'game') ++window.paints;
    return draw.apply(this, arguments);
  };
});
var set = window.setTimeout, clear = window.clearTimeout;
window.setTimeout = function(callback, delay) {
  var id = set.call(window, function() { window.timeouts.delete(id); callback(); }, delay);
  window.timeouts.add(id);
  return id;
};
window.clearTimeout = function(id) { window.timeouts.delete(id); return clear.call(window, id); };
"""


class ShippedPage(BrowserCase):
    site = SITE

    def test_the_page_speaks_japanese_and_allows_only_the_site(self):
        with urllib.request.urlopen(self.server.url) as response:
            html = response.read().decode()
        self.assertIn('<html lang="ja">', html)
        self.assertIn("<title>pyonk</title>", html)
        self.assertRegex(html, r"<noscript><p[^>]*>[^<]+</p></noscript>")
        self.assertIn("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'", html)
        self.open()
        self.assertIsNone(self.browser.run("return window.pyonkTest"))

    def test_a_game_on_the_shipped_page(self):
        self.open()
        self.browser.click(*START)
        wait_until(lambda: self.browser.pixel(357, 612) != BLUE, what="the launcher")
        self.browser.move(200, 600)
        self.browser.click(200, 624)
        wait_until(lambda: self.browser.pixel(357, 612) == BLUE, what="the launcher to follow")

    def test_without_webassembly_one_line_says_why(self):
        script = self.browser.driver.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly;"})["identifier"]
        try:
            self.browser.driver.get(self.server.url)
            wait_until(lambda: self.browser.run("return !document.getElementById('message').hidden"),
                       what="the line")
            self.assertIn("WebAssembly", self.browser.run("return document.getElementById('message').textContent"))
            self.assertTrue(self.browser.run("return document.getElementById('game').hidden"))
        finally:
            self.browser.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                                {"identifier": script})


class IdlePage(BrowserCase):
    site = TEST_SITE

    def test_an_idle_page_paints_nothing_and_keeps_one_timeout(self):
        script = self.browser.driver.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_PAINTING})["identifier"]
        try:
            self.open()
            # Five seconds of the title: the pollutants' timers tick, and
            # nothing that shows changes, so nothing is painted, and no
            # animation frame runs, ever.
            self.browser.run("window.paints = 0")
            self.browser.advance(5000)
            self.assertEqual(self.browser.run("return window.paints"), 0)
            self.assertEqual(self.browser.run("return window.timeouts.size"), 1)
            # A change that shows is painted.
            self.browser.key(" ")
            wait_until(lambda: self.browser.run("return window.paints") >= 1, what="a frame")
            self.assertEqual(self.browser.run("return window.timeouts.size"), 1)
            self.assertEqual(self.browser.run("return window.frames_asked"), 0)
        finally:
            self.browser.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                                {"identifier": script})


if __name__ == "__main__":
    unittest.main(verbosity=2)
