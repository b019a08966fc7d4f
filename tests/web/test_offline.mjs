// SPDX-License-Identifier: MIT
// The site without a network: after one visit in which no key was pressed,
// the server is stopped (a browser's network emulation would miss the
// worker's own fetches) and a reload plays a lost and a won game with their
// tunes, every file from the worker's cache; a picture set that was never
// used stands in from a kept one. A site rebuilt with changed files replaces
// the old build once no page of it is open, and no page ever shows a mix of
// the two. Each case has a server of its own, and so an origin of its own,
// whose worker no other case has met.

import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {describe, it} from 'node:test';

import {BLUE, sameColour, Server, SOURCE_DIR, TEST_SITE, useBrowser, waitUntil} from './harness.mjs';
import {HOME_PAGE, LAUNCHER_ROW, MAGENTA, PLAY_AGAIN, START} from './places.mjs';

const FLIGHT_MS = 3500;
const VOLLEYS = [235, 387, 500]; // where each volley meets the pollutants standing still

// Records each tune that starts, by its length in seconds, and counts the
// tunes the page fetched, wherever they lie.
const WATCH_TUNES = `
window.tunes = [];
window.tuneFetches = 0;
var start = AudioBufferSourceNode.prototype.start;
AudioBufferSourceNode.prototype.start = function() {
  window.tunes.push(this.buffer.duration);
  return start.apply(this, arguments);
};
var fetchIt = window.fetch;
window.fetch = function(address) {
  if (/\\.mp3$/.test(String(address))) ++window.tuneFetches;
  return fetchIt.apply(this, arguments);
};`;

// Waits until the page's worker has kept its build and taken over.
async function kept(browser) {
  await waitUntil(() => browser.run(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return Boolean(registration?.active && registration.active.state === 'activated');
  }), {timeout: 60000, what: 'the worker to keep the site'});
}

function copySite(into) {
  fs.cpSync(TEST_SITE, into, {recursive: true});
}

// Names the build again after its files changed, as the build does.
function renameBuild(site) {
  execFileSync('/usr/bin/python3', [path.join(SOURCE_DIR, 'tools', 'web', 'offline.py'), '--site', site,
                                    '--worker', path.join(SOURCE_DIR, 'src', 'platform', 'web', 'site',
                                                          'service-worker.js')]);
}

describe('the site offline', () => {
  const world = useBrowser();

  // A server of the folder for this case alone, in place of the world's.
  async function serve(folder) {
    await world.server.close();
    world.server = await Server.start(folder);
  }

  // A fresh tab, once the last one has said nothing amiss.
  async function freshTab() {
    assert.deepEqual(world.browser.complaints, []);
    await world.browser.newTab();
  }

  const atTitle = async () => sameColour(await world.browser.pixel(...HOME_PAGE), BLUE);
  const afterAGame = async () => sameColour(await world.browser.pixel(...HOME_PAGE), MAGENTA);

  it('plays a lost and a won game with their tunes after one visit, the server stopped', async () => {
    const browser = world.browser;
    await serve(TEST_SITE);
    await browser.beforeEachDocument(WATCH_TUNES);
    await world.open();
    await kept(browser);
    await world.server.close();

    await world.open();
    assert.ok(await browser.run(() => navigator.serviceWorker.controller !== null), 'the page has no worker');
    await browser.click(...START);
    await waitUntil(async () => (await browser.run(() => window.tunes)).some(length => length > 30),
                    {what: 'the game music'});
    await browser.advance(60000);
    await waitUntil(afterAGame, {what: 'the loss'});
    await waitUntil(async () => (await browser.run(() => window.tunes)).length === 2, {what: 'the losing tune'});

    await browser.click(...PLAY_AGAIN);
    await waitUntil(atTitle, {what: 'the title again'});
    await browser.click(...START);
    for (const x of VOLLEYS) {
      await browser.click(x, LAUNCHER_ROW);
      await browser.advance(FLIGHT_MS);
    }
    await browser.advance(10000);
    await waitUntil(async () => sameColour(await browser.pixel(357, 612), BLUE) && await afterAGame(),
                    {what: 'the ending'});
    await waitUntil(async () => (await browser.run(() => window.tunes)).length === 4, {what: 'the winning tune'});
    await browser.saveCanvas('offline-ending@1x.png');

    const tunes = await browser.run(() => window.tunes);
    // The game music twice, the losing tune after the first game and the
    // winning one after the second.
    assert.ok(tunes[0] > 30 && tunes[2] === tunes[0], JSON.stringify(tunes));
    assert.ok(tunes[1] < 10 && tunes[3] > 8 && tunes[3] < 15, JSON.stringify(tunes));
    // The page fetched each tune once, from the worker: the server is gone.
    assert.equal(await browser.run(() => window.tuneFetches), 3);
  });

  it('stands a kept picture set in for one never used, and keeps a set once used', async () => {
    const browser = world.browser;
    await serve(TEST_SITE);
    await world.open({scale: 1});
    await kept(browser);
    // Drawn at twice the size once online: that set is kept as it is used.
    await world.open({scale: 2});
    const keptNames = () => browser.run(async () => {
      const names = [];
      for (const name of await caches.keys()) {
        for (const request of await (await caches.open(name)).keys()) names.push(new URL(request.url).pathname);
      }
      return names.filter(name => name.endsWith('.gif')).sort();
    });
    await waitUntil(async () => (await keptNames()).includes('/polluted_earth@2x.gif'),
                    {what: 'the set drawn at 2x to be kept'});
    await world.server.close();

    // Offline at three times: the Earth is drawn whole from a kept set.
    await world.open({scale: 3});
    assert.deepEqual(await browser.canvasSize(), [2142, 2082]);
    const earth = await browser.pixel(357, 330, 3);
    assert.ok(!sameColour(earth, BLUE, 40), `the Earth shows ${earth}`);
    assert.ok(!(await keptNames()).some(name => name.includes('@3x')));
  });

  // A copy of the test site, served, visited once and kept by its worker;
  // the case rebuilds it with its page's style and script changed, and
  // removes it at the end.
  async function keptCopy(t) {
    const site = fs.mkdtempSync(path.join(os.tmpdir(), 'pyonk-rebuilt-'));
    t.after(() => fs.rmSync(site, {recursive: true, force: true}));
    copySite(site);
    await serve(site);
    await world.open();
    await kept(world.browser);
    assert.deepEqual(await shownBuild(), ['rgb(0, 0, 0)', 'old']);
    return site;
  }

  // The rebuilt files are dated a few seconds on: the test server dates its
  // answers to the second, and a file rebuilt within the second of the last
  // time it was asked for would be answered "not modified".
  function rebuild(site) {
    fs.appendFileSync(path.join(site, 'page.css'), 'body { background: rgb(1, 2, 3); }\n');
    fs.appendFileSync(path.join(site, 'page.js'), "window.pyonkRebuilt = 'new';\n");
    renameBuild(site);
    const later = Date.now() / 1000 + 5;
    for (const file of ['page.css', 'page.js', 'service-worker.js']) fs.utimesSync(path.join(site, file), later, later);
  }

  // Which build the page shows: its style and its script, which a rebuild
  // both changes.
  const shownBuild = () => world.browser.run(() => [getComputedStyle(document.body).backgroundColor,
                                                   window.pyonkRebuilt || 'old']);
  const cacheNames = () => world.browser.run(async () => (await caches.keys()).sort());

  it('shows the old build whole while a page of it is open, the rebuilt one kept beside it', async t => {
    const browser = world.browser;
    const site = await keptCopy(t);
    const [oldCache] = await cacheNames();
    // A page of the old build, served by its worker, stays open.
    await freshTab();
    await world.open();
    assert.deepEqual(await shownBuild(), ['rgb(0, 0, 0)', 'old']);
    rebuild(site);

    // The visit that finds the new build is still the old one, whole.
    await browser.run(async () => { await (await navigator.serviceWorker.getRegistration()).update(); });
    await waitUntil(() => browser.run(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null),
                    {timeout: 60000, what: 'the new build to be kept'});
    await world.open();
    assert.deepEqual(await shownBuild(), ['rgb(0, 0, 0)', 'old']);
    const names = await cacheNames();
    assert.equal(names.length, 2);
    assert.ok(names.includes(oldCache));
  });

  it('serves the rebuilt site whole at the next visit once no page of the old build is open', async t => {
    const browser = world.browser;
    // The one page open was loaded from the network, not by the worker.
    const site = await keptCopy(t);
    const [oldCache] = await cacheNames();
    rebuild(site);

    await browser.run(async () => { await (await navigator.serviceWorker.getRegistration()).update(); });
    await waitUntil(async () => {
      const names = await cacheNames();
      return names.length === 1 && names[0] !== oldCache;
    }, {timeout: 60000, what: 'the new build to take over'});
    await freshTab();
    await world.open();
    assert.deepEqual(await shownBuild(), ['rgb(1, 2, 3)', 'new']);
    assert.ok(await browser.run(() => navigator.serviceWorker.controller !== null));
  });
});
