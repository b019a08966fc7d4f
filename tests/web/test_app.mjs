// SPDX-License-Identifier: MIT
// The site as an app on a phone's home screen: the page names a manifest
// that says what the app is called, how it starts and looks, with icons at
// the sizes it declares; Chromium, the engine of the two that installs web
// apps, finds nothing that keeps it from being installed; and on a phone's
// whole screen, as an installed app has it, the window fits.

import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {BLUE, ENGINE, SITE, useBrowser} from './harness.mjs';

const FIELD_BLUE = '#0000ff';
const ONLY_CHROMIUM = ENGINE !== 'chromium' && 'only Chromium installs web apps';

describe('the site as an app', () => {
  const world = useBrowser({site: SITE});

  it('names a manifest of the game with icons of the sizes it declares', async () => {
    await world.open();
    const app = await world.browser.run(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const manifest = await (await fetch(link.href)).json();
      const icons = await Promise.all(manifest.icons.map(async icon => {
        const image = new Image();
        image.src = new URL(icon.src, link.href).href;
        await image.decode();
        return [icon.sizes, icon.purpose, `${image.naturalWidth}x${image.naturalHeight}`];
      }));
      return {manifest, icons, start: new URL(manifest.start_url, link.href).href,
              theme: document.querySelector('meta[name="theme-color"]').content};
    });
    const {manifest} = app;
    assert.equal(manifest.name, 'pyonk');
    assert.match(manifest.description, /地球/);
    assert.match(manifest.description, /Earth/);
    assert.equal(app.start, world.server.url);
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.background_color, FIELD_BLUE);
    assert.equal(manifest.theme_color, FIELD_BLUE);
    assert.equal(app.theme, FIELD_BLUE);
    assert.deepEqual(app.icons, [['192x192', 'any', '192x192'], ['512x512', 'any', '512x512'],
                                 ['512x512', 'maskable', '512x512']]);
  });

  it('can be installed: Chromium reports no installability error', {skip: ONLY_CHROMIUM}, async () => {
    await world.open();
    const devtools = await world.page.createCDPSession();
    const {installabilityErrors} = await devtools.send('Page.getInstallabilityErrors');
    console.log('Page.getInstallabilityErrors:', JSON.stringify(installabilityErrors));
    assert.deepEqual(installabilityErrors, []);
  });

  // Started from the home screen, the app has the phone's whole screen, no
  // browser bar above it; nothing in the page depends on the display mode,
  // which neither engine lets a test set.
  it("fits a phone's whole screen at devicePixelRatio 3, as an installed app has it", async () => {
    const browser = world.browser;
    await world.open({width: 360, height: 740, scale: 3});
    // Half the designed size, centred, backed at the screen's density.
    assert.deepEqual(await browser.cssBox(), [1.5, 196.5, 357, 347]);
    assert.deepEqual(await browser.canvasSize(), [1071, 1041]);
    assert.deepEqual(await browser.pixel(20, 600, 1071 / 714), BLUE);
    assert.equal(await browser.run(() => document.documentElement.scrollHeight), 740);
    await browser.saveScreenshot('app-360x740@3x.png');
  });
});
