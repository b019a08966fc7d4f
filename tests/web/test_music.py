# SPDX-License-Identifier: MIT
"""The music in Chromium, watched through Web Audio: the title is silent, the
game music starts on 開始, the losing tune follows a loss once the game music
has stopped, and when that tune has played to its end the page hears it and
lets its audio rest. A browser without Web Audio plays the game silently."""

import unittest

from browser import BLUE, BrowserCase, wait_until

START = (293, 251)
HOME_PAGE = (671, 20)

# Records every tune that starts or stops, by its length in seconds, and
# keeps the page's audio contexts.
WATCH_AUDIO = """
window.tunes = [];
window.audioContexts = [];
var Context = window.AudioContext;
window.AudioContext = function(options) {
  var context = new Context(options);
  window.audioContexts.push(context);
  return context;
};
var start = AudioBufferSourceNode.prototype.start, stop = AudioBufferSourceNode.prototype.stop;
AudioBufferSourceNode.prototype.start = function() {
  window.tunes.push(['start', this.buffer.duration]);
  return start.apply(this, arguments);
};
AudioBufferSourceNode.prototype.stop = function() {
  window.tunes.push(['stop', this.buffer.duration]);
  return stop.apply(this, arguments);
};
"""

NO_AUDIO = "delete window.AudioContext; delete window.webkitAudioContext;"


class Music(BrowserCase):
    def tearDown(self):
        super().tearDown()
        self.browser.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                            {"identifier": self.script})

    def prepare(self, script):
        self.script = self.browser.driver.execute_cdp_cmd(
            "Page.addScriptToEvaluateOnNewDocument", {"source": script})["identifier"]

    def tunes(self):
        return self.browser.run("return window.tunes")

    def context_state(self):
        return self.browser.run("var c = window.audioContexts; return c.length ? c[0].state : 'none'")

    def test_game_music_on_start_and_the_losing_tune_after_a_loss(self):
        self.prepare(WATCH_AUDIO)
        self.open()
        self.assertEqual(self.tunes(), [])
        self.browser.click(*START)
        wait_until(lambda: any(event == "start" and length > 30 for event, length in self.tunes()),
                   what="the game music")
        wait_until(lambda: self.context_state() == "running", what="the audio to run")

        self.browser.advance(60000)
        wait_until(lambda: len(self.tunes()) == 3, what="the losing tune")
        game_music = self.tunes()[0][1]
        (stop, stopped), (start, losing) = self.tunes()[1:]
        self.assertEqual((stop, stopped), ("stop", game_music))
        self.assertEqual(start, "start")
        self.assertLess(losing, 10)
        # It plays to its end, which the game's tune states hear: nothing
        # sounds any more, and the page lets its audio rest.
        wait_until(lambda: self.context_state() == "suspended", timeout=losing + 10,
                   what="the end of the losing tune")

    def test_without_web_audio_the_game_plays_silently(self):
        self.prepare(NO_AUDIO)
        self.open()
        self.browser.click(*START)
        wait_until(lambda: self.browser.pixel(357, 612) != BLUE, what="the game")
        self.browser.advance(60000)
        wait_until(lambda: self.browser.pixel(*HOME_PAGE) == (255, 0, 255), what="the loss")


if __name__ == "__main__":
    unittest.main(verbosity=2)
