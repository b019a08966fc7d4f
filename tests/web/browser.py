# SPDX-License-Identifier: MIT
"""The browser tests' world: the built site served on 127.0.0.1 by Python's
own server, one headless Chromium driven through chromium-driver for all the
cases of a test file, and helpers that read the canvas's pixels, press keys,
move the mouse and touch the screen as a player does, and wait for what the
page shows rather than for a time."""

import base64
import functools
import http.server
import json
import math
import os
import shutil
import socketserver
import tempfile
import threading
import time
import unittest
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.keys import Keys

SITE = os.environ.get("PYONK_SITE", "")
TEST_SITE = os.environ.get("PYONK_TEST_SITE", "")
SOURCE_DIR = os.environ.get("PYONK_SOURCE_DIR", "")
SCREENSHOT_DIR = os.environ.get("PYONK_SCREENSHOT_DIR", tempfile.gettempdir())

DESIGNED = (714, 694)
BLUE = (0, 0, 255)
# Chromium's flags for a headless run on a machine without a network, a GPU
# or a session of its own.
CHROMIUM_FLAGS = ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-background-networking",
                  "--disable-component-update", "--disable-sync", "--no-first-run",
                  "--disable-default-apps", "--mute-audio", "--autoplay-policy=user-gesture-required"]


def wait_until(condition, timeout=10, what="the condition"):
    """Polls until the condition holds; fails the test when it never does."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.02)


# The canvas's pixels, read from a copy made for reading, so that the page's
# own canvas is never read back (the browser would warn of it).
SHOWN = """
function shown(x, y, width, height) {
  var game = document.getElementById('game');
  var copy = document.createElement('canvas');
  copy.width = game.width;
  copy.height = game.height;
  var context = copy.getContext('2d', {willReadFrequently: true});
  context.drawImage(game, 0, 0);
  return context.getImageData(x || 0, y || 0, width || game.width, height || game.height);
}
"""

# Reads a golden frame, given as base64 PNG bytes, into pixels in the page, so
# that whole frames are compared there rather than pixel by pixel over the wire.
GOLDEN_PIXELS = """
var done = arguments[arguments.length - 1];
var bytes = Uint8Array.from(atob(arguments[0]), function(c) { return c.charCodeAt(0); });
createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                  {colorSpaceConversion: 'none', premultiplyAlpha: 'none'}).then(function(bitmap) {
  var c = document.createElement('canvas');
  c.width = bitmap.width;
  c.height = bitmap.height;
  var g = c.getContext('2d', {willReadFrequently: true});
  g.drawImage(bitmap, 0, 0);
  done(measure(g.getImageData(0, 0, c.width, c.height), shown(), arguments_));
});
"""

# Every pixel of the golden frame that lies inside a flat area (its eight
# neighbours share its colour), outside the masked boxes, must show that
# colour on the canvas within the tolerance: a changed colour shows in its
# fills, while anti-aliasing and a picture's smoothing, which have no flat
# areas, are left alone. The probes, pixels on both sides of elements'
# corners, must show the golden frame's colours too: a moved element shows
# there.
COMPARE = """
function measure(golden, shown, args) {
  var masks = args[0], tolerance = args[1], probes = args[2];
  if (golden.width !== shown.width || golden.height !== shown.height)
    return {size: [shown.width, shown.height]};
  var w = golden.width, h = golden.height, g = golden.data, s = shown.data;
  var moved = [];
  probes.forEach(function(p) {
    var i = (p[1] * w + p[0]) * 4;
    if (Math.abs(s[i] - g[i]) > tolerance || Math.abs(s[i + 1] - g[i + 1]) > tolerance ||
        Math.abs(s[i + 2] - g[i + 2]) > tolerance)
      moved.push([p[0], p[1], [g[i], g[i + 1], g[i + 2]], [s[i], s[i + 1], s[i + 2]]]);
  });
  var flat = 0, differing = 0, examples = [];
  for (var y = 1; y < h - 1; ++y) {
    for (var x = 1; x < w - 1; ++x) {
      var masked = false;
      for (var m = 0; m < masks.length && !masked; ++m)
        masked = x >= masks[m][0] && y >= masks[m][1] && x < masks[m][0] + masks[m][2] && y < masks[m][1] + masks[m][3];
      if (masked) continue;
      var i = (y * w + x) * 4, same = true;
      for (var dy = -1; dy <= 1 && same; ++dy)
        for (var dx = -1; dx <= 1 && same; ++dx) {
          var j = i + (dy * w + dx) * 4;
          same = g[j] === g[i] && g[j + 1] === g[i + 1] && g[j + 2] === g[i + 2];
        }
      if (!same) continue;
      ++flat;
      if (Math.abs(s[i] - g[i]) > tolerance || Math.abs(s[i + 1] - g[i + 1]) > tolerance ||
          Math.abs(s[i + 2] - g[i + 2]) > tolerance) {
        ++differing;
        if (examples.length < 5) examples.push([x, y, [g[i], g[i + 1], g[i + 2]], [s[i], s[i + 1], s[i + 2]]]);
      }
    }
  }
  return {flat: flat, differing: differing, examples: examples, moved: moved};
}
"""

# The text lines in a box: in the golden frame, the runs of rows that hold
# anything but the box's background, each as its top, its bottom and the
# columns where its ink starts and ends; on the canvas, the ink's first and
# last column within each of those runs (a row more above and below, for a
# stroke that the browser's rasteriser puts a pixel lower), and how many rows
# hold ink outside them. Masked boxes count as background.
LINES = """
function ink(image, y, box, masks, background) {
  var w = image.width, d = image.data, left = -1, right = -1;
  for (var x = box[0]; x < box[0] + box[2]; ++x) {
    var masked = false;
    for (var m = 0; m < masks.length && !masked; ++m)
      masked = x >= masks[m][0] && y >= masks[m][1] && x < masks[m][0] + masks[m][2] && y < masks[m][1] + masks[m][3];
    var i = (y * w + x) * 4;
    if (masked || (Math.abs(d[i] - background[0]) < 48 && Math.abs(d[i + 1] - background[1]) < 48 &&
                   Math.abs(d[i + 2] - background[2]) < 48)) continue;
    if (left < 0) left = x;
    right = x;
  }
  return [left, right];
}
function measure(golden, shown, args) {
  var box = args[0], masks = args[1], background = args[2], ratio = args[3], runs = [], run = null;
  for (var y = box[1]; y <= box[1] + box[3]; ++y) {
    var row = y < box[1] + box[3] ? ink(golden, y, box, masks, background) : [-1, -1];
    if (row[0] >= 0) {
      if (!run) run = [y, y, row[0], row[1]];
      run[1] = y;
      run[2] = Math.min(run[2], row[0]);
      run[3] = Math.max(run[3], row[1]);
    } else if (run) {
      runs.push(run);
      run = null;
    }
  }
  var at = function(v) { return Math.round(v * ratio); };
  var shownBox = box.map(at), shownMasks = masks.map(function(m) { return m.map(at); });
  var bands = runs.map(function(run) { return [at(run[0]) - 1, at(run[1] + 1)]; });
  var lines = [], stray = 0;
  for (var y = shownBox[1]; y < shownBox[1] + shownBox[3]; ++y) {
    var row = ink(shown, y, shownBox, shownMasks, background), inside = false;
    for (var b = 0; b < bands.length && !inside; ++b) inside = y >= bands[b][0] && y <= bands[b][1];
    if (!inside && row[0] >= 0) ++stray;
  }
  bands.forEach(function(band) {
    var left = -1, right = -1;
    for (var y = band[0]; y <= band[1]; ++y) {
      var row = ink(shown, y, shownBox, shownMasks, background);
      if (row[0] < 0) continue;
      left = left < 0 ? row[0] : Math.min(left, row[0]);
      right = Math.max(right, row[1]);
    }
    lines.push([left, right]);
  });
  return {golden: runs.map(function(run) { return [at(run[2]), at(run[3] + 1) - 1]; }), shown: lines, stray: stray};
}
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".woff2": "font/woff2", ".mp3": "audio/mpeg"}

    def log_message(self, *args):
        pass


class Server:
    """One folder served on a free port of 127.0.0.1 until closed."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """Headless Chromium, its console and every request it makes recorded."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="pyonk-chromium-")
        options = webdriver.ChromeOptions()
        for flag in CHROMIUM_FLAGS + ["--user-data-dir=" + self.profile, "--window-size=900,900"]:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_script_timeout(60)
        self.driver.execute_cdp_cmd("Network.enable", {})

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def emulate(self, width, height, scale):
        """A viewport of CSS pixels at a devicePixelRatio; touch where it is a phone's."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})

    def open(self, url):
        self.driver.get(url)
        wait_until(self.painted, timeout=20, what="the first frame")

    def painted(self):
        """Whether the canvas shows the window's blue below the Earth."""
        try:
            width, _ = self.canvas_size()
            return self.pixel(20, 600, width / DESIGNED[0]) == BLUE
        except Exception:  # the page is still loading
            return False

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def canvas_size(self):
        return tuple(self.run("var c = document.getElementById('game'); return [c.width, c.height]"))

    def css_box(self):
        return self.run("var b = document.getElementById('game').getBoundingClientRect();"
                        "return [b.left, b.top, b.width, b.height]")

    def pixels(self):
        """The canvas's backing store: (width, height, RGBA bytes)."""
        data = self.run(SHOWN + "var c = document.getElementById('game'); var d = shown().data;"
                        "var s = ''; for (var i = 0; i < d.length; i += 32768)"
                        "  s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));"
                        "return [c.width, c.height, btoa(s)]")
        return data[0], data[1], base64.b64decode(data[2])

    def pixel(self, x, y, scale=1):
        """The colour at a designed pixel (its top-left device pixel at a scale)."""
        rgba = self.run(SHOWN + "return Array.from(shown(arguments[0], arguments[1], 1, 1).data)",
                        int(x * scale), int(y * scale))
        return tuple(rgba[:3])

    def against_golden(self, name, measure, *args):
        with open(os.path.join(SOURCE_DIR, "tests", "golden", name), "rb") as file:
            data = base64.b64encode(file.read()).decode()
        script = SHOWN + measure + "var arguments_ = Array.prototype.slice.call(arguments, 1, -1);" + GOLDEN_PIXELS
        return self.driver.execute_async_script(script, data, *args)

    def differences(self, golden, masks=(), tolerance=2, edges=(), scale=1):
        """How the canvas differs from a golden frame in its flat areas, and
        at the corners of the elements given by their designed rectangles in
        twips, which snap to device pixels as the game snaps them."""
        def snap(twips):
            return math.floor(twips * scale / 15 + 0.5)
        probes = []
        for x, y, width, height in edges:
            left, top = snap(x), snap(y)
            right, bottom = snap(x + width) - 1, snap(y + height) - 1
            probes += [[left, top], [left - 1, top], [left, top - 1],
                       [right, bottom], [right + 1, bottom], [right, bottom + 1]]
        return self.against_golden(golden, COMPARE, [list(m) for m in masks], tolerance, probes)

    def text_lines(self, golden, box, background, masks=(), ratio=1):
        """The text lines in a box of a golden frame and of the canvas, which
        may be drawn at `ratio` times the golden frame's scale."""
        return self.against_golden(golden, LINES, list(box), [list(m) for m in masks], list(background), ratio)

    def save_canvas(self, name):
        url = self.run("return document.getElementById('game').toDataURL('image/png')")
        path = os.path.join(SCREENSHOT_DIR, name)
        with open(path, "wb") as file:
            file.write(base64.b64decode(url.split(",", 1)[1]))
        return path

    def save_screenshot(self, name):
        path = os.path.join(SCREENSHOT_DIR, name)
        self.driver.save_screenshot(path)
        return path

    # Input, as a player gives it: the pointer at a designed pixel of the canvas.
    def _at(self, x, y):
        left, top, width, height = self.css_box()
        return left + x * width / DESIGNED[0], top + y * height / DESIGNED[1]

    def _pointer(self, kind, steps):
        builder = ActionBuilder(self.driver, mouse=PointerInput(kind, kind))
        for step in steps:
            step(builder.pointer_action)
        builder.perform()

    def move(self, x, y):
        at = self._at(x, y)
        self._pointer(interaction.POINTER_MOUSE, [lambda p: p.move_to_location(*at)])

    def click(self, x, y):
        at = self._at(x, y)
        self._pointer(interaction.POINTER_MOUSE,
                      [lambda p: p.move_to_location(*at), lambda p: p.pointer_down(), lambda p: p.pointer_up()])

    def touch_move(self, x_from, x_to, y):
        start, end = self._at(x_from, y), self._at(x_to, y)
        self._pointer(interaction.POINTER_TOUCH,
                      [lambda p: p.move_to_location(*start), lambda p: p.pointer_down(),
                       lambda p: p.move_to_location(*end), lambda p: p.pointer_up()])

    def tap(self, x, y):
        at = self._at(x, y)
        self._pointer(interaction.POINTER_TOUCH,
                      [lambda p: p.move_to_location(*at), lambda p: p.pointer_down(), lambda p: p.pointer_up()])

    def key(self, key, shift=False):
        chain = ActionChains(self.driver)
        if shift:
            chain.key_down(Keys.SHIFT)
        chain.send_keys(key)
        if shift:
            chain.key_up(Keys.SHIFT)
        chain.perform()

    def advance(self, ms):
        """Lets test time pass in the test build, timer deadline by deadline."""
        self.run("window.pyonkTest.advance(arguments[0])", ms)

    # What the page said and asked for.
    def console(self):
        return [entry for entry in self.driver.get_log("browser")]

    def requests(self):
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls


class BrowserCase(unittest.TestCase):
    """Cases that share one server and one browser, opened once per test class."""

    site = TEST_SITE

    @classmethod
    def setUpClass(cls):
        cls.server = Server(cls.site)
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.close()

    def open(self, width=900, height=900, scale=1):
        self.browser.emulate(width, height, scale)
        self.browser.open(self.server.url)

    def tearDown(self):
        # Whatever a case did, the page said nothing amiss and asked nothing
        # of any other host.
        complaints = [entry for entry in self.browser.console() if entry["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(complaints, [])
        for url in self.browser.requests():
            if not url.startswith(("data:", "blob:", "chrome:", "about:")):
                self.assertTrue(url.startswith(self.server.url), url)

    def assertLikeGolden(self, golden, masks=(), edges=(), scale=1):
        """The canvas shows the golden frame: the same colours in its flat
        areas, but for a few pixels of a glyph that the browser's rasteriser
        puts a pixel off, and the same elements at their corners."""
        result = self.browser.differences(golden, masks, edges=edges, scale=scale)
        self.assertNotIn("size", result)
        self.assertLess(result["differing"], result["flat"] // 10000 + 5, result["examples"])
        self.assertEqual(result["moved"], [])


def count_colour(pixels, box, colour, tolerance=0):
    """How many pixels of a box of the canvas have a colour."""
    width, _, data = pixels
    x0, y0, x1, y1 = box
    found = 0
    for y in range(y0, y1):
        row = y * width * 4
        for x in range(x0, x1):
            i = row + x * 4
            if all(abs(data[i + k] - colour[k]) <= tolerance for k in range(3)):
                found += 1
    return found


def ink_rows(pixels, box, background, tolerance=40):
    """The rows of a box that hold anything but its background, as runs: the
    text lines drawn in it, top and bottom of each."""
    width, _, data = pixels
    x0, y0, x1, y1 = box
    rows = []
    for y in range(y0, y1):
        row = y * width * 4
        inked = any(any(abs(data[row + x * 4 + k] - background[k]) > tolerance for k in range(3))
                    for x in range(x0, x1))
        rows.append(inked)
    runs, start = [], None
    for i, inked in enumerate(rows + [False]):
        if inked and start is None:
            start = i
        elif not inked and start is not None:
            runs.append((y0 + start, y0 + i))
            start = None
    return runs


def read_png(path):
    """A PNG of 8-bit RGB or RGBA, as (width, height, RGBA bytes): the golden
    frames, which the desktop's tests write."""
    with open(path, "rb") as file:
        data = file.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    at, chunks, header = 8, [], None
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour_type, interlace = header[8], header[9], header[12]
    assert depth == 8 and colour_type in (2, 6) and interlace == 0, path
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    out = bytearray(width * height * 4)
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        for x in range(width):
            out[(y * width + x) * 4:(y * width + x) * 4 + channels] = line[x * channels:(x + 1) * channels]
            if channels == 3:
                out[(y * width + x) * 4 + 3] = 255
        previous = line
    return width, height, bytes(out)
