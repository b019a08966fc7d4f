// SPDX-License-Identifier: MIT
// The shipped page: a Japanese page named pyonk, its Content Security Policy
// allowing the site alone, a line without WebAssembly instead of a blank
// page; a game played on it says nothing amiss and asks nothing of any other
// host (every case checks that), and it offers no test hooks. The test build,
// whose clock the test moves, shows that an idle page paints nothing and
// keeps a single timeout.

import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {BLUE, fetchText, sameColour, SITE, TEST_SITE, useBrowser, waitUntil} from './harness.mjs';
import {START} from './places.mjs';

const COUNT_PAINTING = `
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
window.clearTimeout = function(id) { window.timeouts.delete(id); return clear.call(window, id); };`;

describe('the page', () => {
  const world = useBrowser({site: SITE, also: {testSite: TEST_SITE}});

  it('speaks Japanese and allows only the site', async () => {
    const html = await fetchText(world.server.url);
    assert.ok(html.includes('<html lang="ja">'));
    assert.ok(html.includes('<title>pyonk</title>'));
    assert.match(html, /<noscript><p[^>]*>[^<]+<\/p><\/noscript>/);
    assert.ok(html.includes("default-src 'none'; script-src 'self' 'wasm-unsafe-eval'"));
    await world.open();
    assert.equal(await world.browser.run(() => window.pyonkTest === undefined), true);
  });

  it('plays a game', async () => {
    const browser = world.browser;
    await world.open();
    await browser.click(...START);
    await waitUntil(async () => !sameColour(await browser.pixel(357, 612), BLUE), {what: 'the launcher'});
    await browser.move(200, 600);
    await browser.click(200, 624);
    await waitUntil(async () => sameColour(await browser.pixel(357, 612), BLUE), {what: 'the launcher to follow'});
  });

  it('says in one line why it cannot play without WebAssembly', async () => {
    await world.browser.beforeEachDocument('delete window.WebAssembly;');
    await world.browser.goto(world.server.url);
    await waitUntil(async () => !await world.browser.hidden('message'), {what: 'the line'});
    assert.match(await world.browser.text('message'), /WebAssembly/);
    assert.equal(await world.browser.hidden('game'), true);
  });

  it('paints nothing while idle, and keeps one timeout (on the test build)', async () => {
    const browser = world.browser;
    await browser.beforeEachDocument(COUNT_PAINTING);
    await world.open({server: world.also.testSite});
    // Five seconds of the title: the pollutants' timers tick, and nothing
    // that shows changes, so nothing is painted, and no animation frame
    // runs, ever.
    await browser.run(() => { window.paints = 0; });
    await browser.advance(5000);
    assert.equal(await browser.run(() => window.paints), 0);
    assert.equal(await browser.run(() => window.timeouts.size), 1);
    // A change that shows is painted.
    await browser.key(' ');
    await waitUntil(async () => await browser.run(() => window.paints) >= 1, {what: 'a frame'});
    assert.equal(await browser.run(() => window.timeouts.size), 1);
    assert.equal(await browser.run(() => window.frames_asked), 0);
  });
});
