// SPDX-License-Identifier: MIT
// The browser tests' world, for Chromium and Firefox ESR alike: the built site
// served on 127.0.0.1, one headless browser per test file driven by
// puppeteer-core over WebDriver BiDi, with a fresh tab for each case, and
// helpers that read the canvas's pixels, compare it with the desktop's golden
// frames, press keys, move the mouse and touch the screen as a player does,
// and wait for what the page shows rather than for a time.
//
// A test file imports it and calls useBrowser() inside a describe():
//
//   import {describe, it} from 'node:test';
//   import {useBrowser, waitUntil} from './harness.mjs';
//   describe('the title', () => {
//     const world = useBrowser();
//     it('paints', async () => {
//       await world.open({scale: 2});
//       await world.browser.click(293, 251);  // designed pixels of the canvas
//       ...
//     });
//   });
//
// world.server serves the site (world.also any others), world.browser is
// the Browser below and world.page its puppeteer Page for the current case.
// Browser has the player's input (click, move, tap, touchMove, key), the
// canvas's pixels (pixel, pixels, canvasSize, cssBox), comparisons with the
// golden frames in tests/golden (differences, textLines; assertLikeGolden),
// scripts that run before the page's own (beforeEachDocument), the test
// build's clock (advance), a first visit (newTab({fresh: true})) and
// screenshots kept for a person to look at (saveCanvas, saveScreenshot).
// Name a new file test_<name>.mjs and add <name> to the list in
// tests/web/CMakeLists.txt: it runs in both engines.
//
// The engine is PYONK_BROWSER (chromium or firefox); the environment that
// tests/web/CMakeLists.txt gives each test names the site, the test site, the
// source tree, where screenshots go and where npm ci put puppeteer-core.

import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {after, afterEach, before, beforeEach} from 'node:test';
import {fileURLToPath, pathToFileURL} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

export const ENGINE = process.env.PYONK_BROWSER || 'chromium';
export const ENGINES = ['chromium', 'firefox'];
export const SITE = process.env.PYONK_SITE || '';
export const TEST_SITE = process.env.PYONK_TEST_SITE || '';
export const SOURCE_DIR = process.env.PYONK_SOURCE_DIR || path.resolve(here, '..', '..');
export const SCREENSHOT_DIR = path.join(process.env.PYONK_SCREENSHOT_DIR || os.tmpdir(), 'screenshots', ENGINE);

export const DESIGNED = [714, 694];
export const BLUE = [0, 0, 255];

// Chromium's flags for a headless run on a machine without a network, a GPU
// or a session of its own; its audio, like Firefox's, goes to the private
// sound server, which plays into nothing. puppeteer adds the headless mode
// and a profile of its own.
const CHROMIUM_FLAGS = ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
                        '--disable-component-update', '--disable-sync', '--no-first-run',
                        '--disable-default-apps', '--autoplay-policy=user-gesture-required'];

const EXECUTABLES = {chromium: '/usr/bin/chromium', firefox: '/usr/bin/firefox-esr'};

// puppeteer-core lies where npm ci put it, in the build tree, which ES
// modules cannot be told by NODE_PATH: it is resolved from there by name.
async function loadPuppeteer() {
  const modules = process.env.PYONK_NODE_MODULES;
  if (!modules || !fs.existsSync(path.join(modules, 'puppeteer-core'))) {
    throw new Error('puppeteer-core is not installed: set PYONK_NODE_MODULES to the node_modules that ' +
                    'npm ci made from tests/web/package-lock.json (ctest runs it as web_npm_ci)');
  }
  const require = createRequire(path.join(modules, 'resolve-from-here.js'));
  const module = await import(pathToFileURL(require.resolve('puppeteer-core')).href);
  return module.default;
}

export function sleep(ms) {
  return new Promise(resolve => setTimeout(resolve, ms));
}

// Polls until the condition, which may be async, gives something true, and
// returns it; fails with `what` when it never does.
export async function waitUntil(condition, {timeout = 10000, what = 'the condition'} = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    let value;
    try {
      value = await condition();
    } catch (error) {
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${error.message}`);
    }
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(20);
  }
}

export function sameColour(a, b, tolerance = 0) {
  return a.length >= 3 && [0, 1, 2].every(k => Math.abs(a[k] - b[k]) <= tolerance);
}

// --- The server --------------------------------------------------------------

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
  '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.mp3': 'audio/mpeg', '.gif': 'image/gif',
  '.png': 'image/png', '.ico': 'image/vnd.microsoft.icon', '.txt': 'text/plain; charset=utf-8',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
};

// One folder served on 127.0.0.1 until closed, as a plain static host serves
// it, on a free port or on the port given (to come back at the address of a
// server that was closed: the same origin); `asked` lists the paths asked for.
export class Server {
  static async start(folder, {port = 0} = {}) {
    const server = new Server(folder);
    await new Promise((resolve, reject) => {
      server.http.once('error', reject);
      server.http.listen(port, '127.0.0.1', resolve);
    });
    server.url = `http://127.0.0.1:${server.http.address().port}/`;
    return server;
  }

  constructor(folder) {
    this.folder = path.resolve(folder);
    this.asked = [];
    this.http = http.createServer((request, response) => this.answer(request, response));
  }

  answer(request, response) {
    const wanted = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    this.asked.push(wanted);
    let file = path.join(this.folder, path.normalize(wanted));
    if (file !== this.folder && !file.startsWith(this.folder + path.sep)) file = null;
    if (file && wanted.endsWith('/')) file = path.join(file, 'index.html');
    fs.stat(file || '', (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, {'Content-Type': 'text/plain'});
        response.end('not found\n');
        return;
      }
      // As a plain static host does: the file's time, so that a browser may
      // keep it and ask again whether it changed.
      const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
      const since = Date.parse(request.headers['if-modified-since'] || '');
      if (!Number.isNaN(since) && modified.getTime() <= since) {
        response.writeHead(304);
        response.end();
        return;
      }
      response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                               'Content-Length': stat.size, 'Last-Modified': modified.toUTCString()});
      if (request.method === 'HEAD') response.end();
      else fs.createReadStream(file).pipe(response);
    });
  }

  async close() {
    this.http.closeAllConnections?.();
    await new Promise(resolve => this.http.close(resolve));
  }
}

// A page's text as the server sends it, without a browser.
export function fetchText(url) {
  return new Promise((resolve, reject) => {
    http.get(url, response => {
      let text = '';
      response.setEncoding('utf8');
      response.on('data', chunk => { text += chunk; });
      response.on('end', () => resolve(text));
    }).on('error', reject);
  });
}

// --- The sound server ----------------------------------------------------------

// A private PulseAudio on a null sink, with a socket in a folder of its own:
// without a sound server Firefox never lets an AudioContext run, and Chromium
// plays into it just the same, so both engines hear the page alike.
export class SoundServer {
  static async start() {
    const runtime = fs.mkdtempSync(path.join(os.tmpdir(), 'pyonk-pulse-'));
    const sound = new SoundServer(runtime);
    const socket = path.join(runtime, 'native');
    // setpriv has the kernel end the server with the test process, however
    // that ends: a test killed at its timeout leaves no sound server behind.
    sound.process = spawn('setpriv', [
      '--pdeathsig', 'TERM', '--', 'pulseaudio',
      '-n', '--daemonize=no', '--exit-idle-time=-1', '--disallow-exit', '--use-pid-file=no',
      '-L', 'module-null-sink sink_name=browser',
      '-L', `module-native-protocol-unix auth-anonymous=1 socket=${socket}`,
    ], {env: {...process.env, ...sound.env}, stdio: 'ignore'});
    sound.process.on('error', error => { sound.failed = error; });
    sound.process.on('exit', () => { sound.exited = true; });
    await waitUntil(() => fs.existsSync(socket) || sound.exited || sound.failed,
                    {timeout: 10000, what: 'PulseAudio to start'});
    if (!fs.existsSync(socket)) {
      throw new Error(`PulseAudio did not start${sound.failed ? ': ' + sound.failed.message : ''}`);
    }
    return sound;
  }

  constructor(runtime) {
    this.runtime = runtime;
    this.env = {PULSE_RUNTIME_PATH: runtime, PULSE_SERVER: `unix:${path.join(runtime, 'native')}`,
                PULSE_COOKIE: path.join(runtime, 'cookie')};
  }

  async close() {
    if (!this.exited && !this.failed) {
      const gone = new Promise(resolve => this.process.once('exit', resolve));
      this.process.kill('SIGTERM');
      await gone;
    }
    fs.rmSync(this.runtime, {recursive: true, force: true});
  }
}

// --- What runs in the page ----------------------------------------------------
// These are sources evaluated in the page, so that whole frames are read and
// compared there rather than pixel by pixel over the wire. WebDriver's own
// evaluation is not the page's script, so the page's policy leaves it alone.

// The canvas's pixels, read from a copy made for reading, so that the page's
// own canvas is never read back (the browser would warn of it).
const SHOWN = `
function shown(x, y, width, height) {
  var game = document.getElementById('game');
  var copy = document.createElement('canvas');
  copy.width = game.width;
  copy.height = game.height;
  var context = copy.getContext('2d', {willReadFrequently: true});
  context.drawImage(game, 0, 0);
  return context.getImageData(x || 0, y || 0, width || game.width, height || game.height);
}`;

// Reads a golden frame, given as base64 PNG bytes, into pixels in the page,
// and measures the canvas against it.
const GOLDEN_PIXELS = `
async function againstGolden(png, args) {
  var bytes = Uint8Array.from(atob(png), function(c) { return c.charCodeAt(0); });
  var bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                       {colorSpaceConversion: 'none', premultiplyAlpha: 'none'});
  var c = document.createElement('canvas');
  c.width = bitmap.width;
  c.height = bitmap.height;
  var g = c.getContext('2d', {willReadFrequently: true});
  g.drawImage(bitmap, 0, 0);
  return measure(g.getImageData(0, 0, c.width, c.height), shown(), args);
}`;

// Every pixel of the golden frame that lies inside a flat area (its eight
// neighbours share its colour), outside the masked boxes, must show that
// colour on the canvas within the tolerance: a changed colour shows in its
// fills, while anti-aliasing and a picture's smoothing, which have no flat
// areas, are left alone. The probes, pixels on both sides of elements'
// corners, must show the golden frame's colours too: a moved element shows
// there.
const COMPARE = `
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
}`;

// Where the ink lies in a box, in the golden frame and on the canvas, each
// as [left, top, right, bottom]; null where there is none.
const INK_BOX = `
function inkBox(image, box, background) {
  var w = image.width, d = image.data, found = null;
  for (var y = box[1]; y < box[1] + box[3]; ++y) {
    for (var x = box[0]; x < box[0] + box[2]; ++x) {
      var i = (y * w + x) * 4;
      if (Math.abs(d[i] - background[0]) < 48 && Math.abs(d[i + 1] - background[1]) < 48 &&
          Math.abs(d[i + 2] - background[2]) < 48) continue;
      found = found ? [Math.min(found[0], x), Math.min(found[1], y), Math.max(found[2], x), Math.max(found[3], y)]
                    : [x, y, x, y];
    }
  }
  return found;
}
function measure(golden, shown, args) {
  return {golden: inkBox(golden, args[0], args[1]), shown: inkBox(shown, args[0], args[1])};
}`;

// The text lines in a box: in the golden frame, the runs of rows that hold
// anything but the box's background, each as its top, its bottom and the
// columns where its ink starts and ends; on the canvas, the ink's first and
// last column within each of those runs (a row more above and below, for a
// stroke that the browser's rasteriser puts a pixel lower), and how many rows
// hold ink outside them. Masked boxes count as background.
const LINES = `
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
}`;

// What every page of a test records from its first script on: the policy
// violations it met, which neither protocol reports as console lines in both
// engines.
const RECORD_VIOLATIONS = `
window.addEventListener('securitypolicyviolation', function(e) {
  console.error('policy violation: ' + e.violatedDirective + ' ' + e.blockedURI);
});`;

// --- The browser -----------------------------------------------------------------

// One headless browser of the engine, with its own sound server, and a tab
// on which the console, errors and every request are recorded.
export class Browser {
  static async launch(engine = ENGINE) {
    if (!ENGINES.includes(engine)) throw new Error(`unknown browser engine ${engine}: chromium or firefox`);
    const puppeteer = await loadPuppeteer();
    const sound = await SoundServer.start();
    const options = {
      browser: engine === 'firefox' ? 'firefox' : 'chrome',
      executablePath: EXECUTABLES[engine],
      protocol: 'webDriverBiDi',
      headless: true,
      env: {...process.env, ...sound.env},
      args: engine === 'chromium' ? CHROMIUM_FLAGS : [],
      protocolTimeout: 60000,
      defaultViewport: {width: 900, height: 900, deviceScaleFactor: 1},
    };
    try {
      const browser = new Browser(engine, await puppeteer.launch(options), sound);
      await browser.newTab();
      return browser;
    } catch (error) {
      await sound.close();
      throw error;
    }
  }

  constructor(engine, browser, sound) {
    this.engine = engine;
    this.browser = browser;
    this.sound = sound;
    this.context = null;
    this.page = null;
  }

  async close() {
    try {
      await this.browser.close();
    } finally {
      await this.sound.close();
    }
  }

  // The pids of the browser and all its processes, for measuring them.
  processes() {
    const children = new Map();
    for (const entry of fs.readdirSync('/proc')) {
      if (!/^\d+$/.test(entry)) continue;
      try {
        const fields = fs.readFileSync(`/proc/${entry}/stat`, 'utf8').split(')').pop().trim().split(' ');
        const parent = Number(fields[1]);
        if (!children.has(parent)) children.set(parent, []);
        children.get(parent).push(Number(entry));
      } catch {
        // gone meanwhile
      }
    }
    const found = [this.browser.process().pid];
    for (let i = 0; i < found.length; ++i) found.push(...(children.get(found[i]) || []));
    return found;
  }

  // A fresh tab in place of the last one: what one case leaves behind (its
  // scripts before the page's own, its records) never reaches the next. A
  // tab in a fresh browser context has, besides, nothing cached or stored:
  // it is a first visit.
  async newTab({fresh = false} = {}) {
    const old = this.page, oldContext = this.context;
    this.context = fresh ? await this.browser.createBrowserContext() : null;
    this.page = await (this.context || this.browser).newPage();
    if (old) await old.close();
    if (oldContext) await oldContext.close();
    this.complaints = [];
    this.requested = [];
    this.page.on('console', message => {
      if (['error', 'warn', 'warning', 'assert'].includes(message.type())) {
        this.complaints.push(`console ${message.type()}: ${message.text()}`);
      }
    });
    this.page.on('pageerror', error => this.complaints.push(`uncaught: ${error.message || error}`));
    this.page.on('request', request => this.requested.push(request.url()));
    // A load that the browser called off because the tab went to another
    // page is no fault of the page's: Chromium's log never names it, while
    // Firefox reports it as a failure (NS_BINDING_ABORTED).
    this.page.on('requestfailed', request => {
      const reason = request.failure()?.errorText || '';
      if (!/ABORTED/.test(reason)) this.complaints.push(`request failed: ${request.url()} ${reason}`);
    });
    this.page.on('response', response => {
      if (response.status() >= 400) this.complaints.push(`HTTP ${response.status()}: ${response.url()}`);
    });
    await this.page.evaluateOnNewDocument(RECORD_VIOLATIONS);
    return this.page;
  }

  // A script that runs in every document of this tab before the page's own.
  async beforeEachDocument(source) {
    await this.page.evaluateOnNewDocument(source);
  }

  // A viewport of CSS pixels at a devicePixelRatio. puppeteer overrides the
  // screen's orientation at once, which a Firefox ESR older than 153 (Debian
  // 12's before its security updates) does not know: the viewport is set all
  // the same, and the orientation is left to follow it.
  async emulate(width, height, scale = 1) {
    try {
      await this.page.setViewport({width, height, deviceScaleFactor: scale});
    } catch (error) {
      if (!/unknown command emulation\.setScreenOrientationOverride/.test(error.message)) throw error;
    }
  }

  async goto(url) {
    await this.page.goto(url, {waitUntil: 'load'});
  }

  async open(url) {
    await this.goto(url);
    await waitUntil(() => this.painted(), {timeout: 20000, what: 'the first frame'});
  }

  // Whether the canvas shows the window's blue below the Earth.
  async painted() {
    try {
      const [width] = await this.canvasSize();
      return sameColour(await this.pixel(20, 600, width / DESIGNED[0]), BLUE);
    } catch {
      return false; // the page is still loading
    }
  }

  // Runs a function, or an expression given as a string, in the page.
  run(script, ...args) {
    return this.page.evaluate(script, ...args);
  }

  // Runs the sources of page functions, then main's source called with the
  // arguments, which must be plain data; awaits what it gives.
  inPage(sources, main, ...args) {
    return this.page.evaluate(`(async function() { ${sources.join('\n')}
      return await (${main})(...${JSON.stringify(args)}); })()`);
  }

  canvasSize() {
    return this.run(() => { const c = document.getElementById('game'); return [c.width, c.height]; });
  }

  cssBox() {
    return this.run(() => {
      const b = document.getElementById('game').getBoundingClientRect();
      return [b.left, b.top, b.width, b.height];
    });
  }

  async text(id) {
    return this.run(name => document.getElementById(name).textContent, id);
  }

  async hidden(id) {
    return this.run(name => document.getElementById(name).hidden, id);
  }

  // The canvas's backing store: {width, height, data: RGBA bytes}.
  async pixels() {
    const [width, height, base64] = await this.inPage([SHOWN], `function() {
      var c = document.getElementById('game'), d = shown().data, s = '';
      for (var i = 0; i < d.length; i += 32768) s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
      return [c.width, c.height, btoa(s)];
    }`);
    return {width, height, data: Buffer.from(base64, 'base64')};
  }

  // The colour at a designed pixel (its top-left device pixel at a scale).
  async pixel(x, y, scale = 1) {
    const rgba = await this.inPage([SHOWN], `function(x, y) { return Array.from(shown(x, y, 1, 1).data); }`,
                                   Math.trunc(x * scale), Math.trunc(y * scale));
    return rgba.slice(0, 3);
  }

  againstGolden(name, measure, ...args) {
    const png = fs.readFileSync(path.join(SOURCE_DIR, 'tests', 'golden', name)).toString('base64');
    return this.inPage([SHOWN, measure, GOLDEN_PIXELS], 'againstGolden', png, args);
  }

  // How the canvas differs from a golden frame in its flat areas, and at the
  // corners of the elements given by their designed rectangles in twips,
  // which snap to device pixels as the game snaps them.
  differences(golden, {masks = [], tolerance = 2, edges = [], scale = 1} = {}) {
    const snap = twips => Math.floor(twips * scale / 15 + 0.5);
    const probes = [];
    for (const [x, y, width, height] of edges) {
      const left = snap(x), top = snap(y), right = snap(x + width) - 1, bottom = snap(y + height) - 1;
      probes.push([left, top], [left - 1, top], [left, top - 1], [right, bottom], [right + 1, bottom],
                  [right, bottom + 1]);
    }
    return this.againstGolden(golden, COMPARE, masks, tolerance, probes);
  }

  // The text lines in a box of a golden frame and of the canvas, which may be
  // drawn at `ratio` times the golden frame's scale.
  textLines(golden, box, background, masks = [], ratio = 1) {
    return this.againstGolden(golden, LINES, box, masks, background, ratio);
  }

  // Where the ink lies in a box of a golden frame and of the canvas: the
  // first and last column and row that hold anything but the background.
  inkBoxes(golden, box, background) {
    return this.againstGolden(golden, INK_BOX, box, background);
  }

  async saveCanvas(name) {
    const url = await this.run(() => document.getElementById('game').toDataURL('image/png'));
    fs.mkdirSync(SCREENSHOT_DIR, {recursive: true});
    const file = path.join(SCREENSHOT_DIR, name);
    fs.writeFileSync(file, Buffer.from(url.split(',', 2)[1], 'base64'));
    return file;
  }

  async saveScreenshot(name) {
    fs.mkdirSync(SCREENSHOT_DIR, {recursive: true});
    const file = path.join(SCREENSHOT_DIR, name);
    await this.page.screenshot({path: file});
    return file;
  }

  // Input, as a player gives it: the pointer at a designed pixel of the canvas.
  async at(x, y) {
    const [left, top, width, height] = await this.cssBox();
    return [left + x * width / DESIGNED[0], top + y * height / DESIGNED[1]];
  }

  async move(x, y) {
    await this.page.mouse.move(...await this.at(x, y));
  }

  // The primary button pressed at a designed pixel, and held.
  async press(x, y) {
    await this.move(x, y);
    await this.page.mouse.down();
  }

  async click(x, y) {
    await this.page.mouse.click(...await this.at(x, y));
  }

  async touchMove(xFrom, xTo, y) {
    const [startX, startY] = await this.at(xFrom, y), [endX, endY] = await this.at(xTo, y);
    await this.page.touchscreen.touchStart(startX, startY);
    await this.page.touchscreen.touchMove(endX, endY);
    await this.page.touchscreen.touchEnd();
  }

  async tap(x, y) {
    const [atX, atY] = await this.at(x, y);
    await this.page.touchscreen.touchStart(atX, atY);
    await this.page.touchscreen.touchEnd();
  }

  // A key by puppeteer's name for it ('Tab', ' ', 'Enter'...), optionally with
  // Shift held.
  async key(name, {shift = false} = {}) {
    if (shift) await this.page.keyboard.down('Shift');
    await this.page.keyboard.press(name);
    if (shift) await this.page.keyboard.up('Shift');
  }

  // Lets test time pass in the test build, timer deadline by deadline.
  async advance(ms) {
    await this.run(time => window.pyonkTest.advance(time), ms);
  }
}

// --- node:test glue ----------------------------------------------------------------

// The world of one test file, to be called inside its describe(): a server of
// the site, and of each other folder named in `also` (world.also[name]), and
// one browser for all its cases, a fresh tab for each; after each case the
// checks that hold for every one of them: the page said nothing amiss, and
// asked nothing of any host but these servers.
export function useBrowser({site = TEST_SITE, also = {}} = {}) {
  const world = {
    server: null,
    also: {},
    browser: null,
    get page() { return this.browser.page; },
    // Opens the site (or another server's) in a viewport, and waits for its
    // first frame.
    async open({width = 900, height = 900, scale = 1, at = '', server = this.server} = {}) {
      // A new viewport is set on a blank page: the page being left would
      // start loading the pictures of its new scale, and Firefox reports each
      // load that the navigation then cuts short through its service worker
      // as an error of the page. The same viewport keeps the page, which a
      // service worker's update may be waiting on.
      const now = this.browser.page.viewport();
      if (!now || now.width !== width || now.height !== height || now.deviceScaleFactor !== scale) {
        await this.browser.goto('about:blank');
        await this.browser.emulate(width, height, scale);
      }
      await this.browser.open(server.url + at);
    },
  };
  before(async () => {
    for (const folder of [site, ...Object.values(also)]) {
      assert.ok(folder && fs.existsSync(path.join(folder, 'index.html')), `no site to serve at "${folder}"`);
    }
    world.server = await Server.start(site);
    for (const [name, folder] of Object.entries(also)) world.also[name] = await Server.start(folder);
    world.browser = await Browser.launch();
  });
  after(async () => {
    await world.browser?.close();
    for (const server of [world.server, ...Object.values(world.also)]) await server?.close();
  });
  beforeEach(async () => {
    await world.browser.newTab();
  });
  afterEach(() => {
    assert.deepEqual(world.browser.complaints, []);
    const ours = [world.server, ...Object.values(world.also)].map(server => server.url);
    const elsewhere = world.browser.requested.filter(
      url => !/^(data|blob|about|chrome):/.test(url) && !ours.some(start => url.startsWith(start)));
    assert.deepEqual(elsewhere, []);
  });
  return world;
}

// The canvas shows the golden frame: the same colours in its flat areas, but
// for a few pixels of a glyph that the browser's rasteriser puts a pixel off,
// and the same elements at their corners.
export async function assertLikeGolden(browser, golden, options = {}) {
  const result = await browser.differences(golden, options);
  assert.equal(result.size, undefined, `the canvas is ${result.size} against ${golden}`);
  assert.ok(result.differing < Math.floor(result.flat / 10000) + 5,
            `${result.differing} of ${result.flat} flat pixels differ from ${golden}: ` +
            JSON.stringify(result.examples));
  assert.deepEqual(result.moved, [], `elements moved against ${golden}`);
}

// How many pixels of a box [x0, y0, x1, y1) of the canvas have a colour.
export function countColour({width, data}, [x0, y0, x1, y1], colour, tolerance = 0) {
  let found = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const i = (y * width + x) * 4;
      if (Math.abs(data[i] - colour[0]) <= tolerance && Math.abs(data[i + 1] - colour[1]) <= tolerance &&
          Math.abs(data[i + 2] - colour[2]) <= tolerance) {
        ++found;
      }
    }
  }
  return found;
}
