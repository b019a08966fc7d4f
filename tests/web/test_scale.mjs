// SPDX-License-Identifier: MIT
// A game that goes on through a resize and a phone's rotation: the canvas
// refits the viewport whole each time, at the new density, with the pictures
// drawn for it, the launcher stays where it stood in the window, and the
// pointer and the finger still steer and fire.

import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {BLUE, countColour, sameColour, useBrowser, waitUntil} from './harness.mjs';
import {BLACK, FACE} from './places.mjs';

describe('rescaling mid-game', () => {
  const world = useBrowser();

  const fits = async (width, height) => {
    const [left, top, cssWidth, cssHeight] = await world.browser.cssBox();
    return left >= 0 && top >= 0 && left + cssWidth <= width && top + cssHeight <= height;
  };
  const launcherAt = async (x, scale) => sameColour(await world.browser.pixel(x - 20, 612, scale), FACE) &&
                                         sameColour(await world.browser.pixel(x + 20, 612, scale), FACE);
  // The launcher stands at x, its caption greyed.
  const fired = async (x, scale) => await launcherAt(x, scale) &&
      countColour(await world.browser.pixels(), [x - 24, 612, x + 24, 637].map(v => Math.trunc(v * scale)),
                  BLACK) === 0;
  const scaleNow = async () => (await world.browser.canvasSize())[0] / 714;
  // The pictures' files that the page has loaded.
  const picturesLoaded = () => world.browser.run(() => performance.getEntriesByType('resource')
      .map(entry => new URL(entry.name).pathname).filter(path => path.endsWith('.gif')).sort());

  it('goes on through a resize and a rotation', async () => {
    const browser = world.browser;
    await world.open({width: 900, height: 900, scale: 1});
    await browser.key(' ');
    await browser.move(150, 600);
    await waitUntil(() => launcherAt(150, 1), {what: 'the launcher'});

    // The window made small: the canvas shrinks to fit, and the game draws
    // at that scale.
    await browser.emulate(640, 360, 1);
    await waitUntil(() => fits(640, 360), {what: 'the canvas to fit'});
    let scale = await scaleNow();
    assert.ok(scale < 1, `scale ${scale}`);
    await waitUntil(() => launcherAt(150, scale), {what: 'the launcher at the new scale'});
    await browser.move(300, 600);
    await waitUntil(() => launcherAt(300, scale), {what: 'the launcher to follow'});
    assert.deepEqual(await picturesLoaded(), ['/polluted_earth.gif', '/rocket.gif', '/shining_earth.gif']);

    // On a phone turned upright: backed at its density, three device pixels
    // to a CSS pixel, and a tap fires where it lands.
    await browser.emulate(360, 640, 3);
    await waitUntil(async () => await fits(360, 640) &&
                                (await browser.canvasSize())[0] === Math.round((await browser.cssBox())[2] * 3),
                    {what: 'the canvas to fit'});
    scale = await scaleNow();
    // At 1.5 the pictures come from the set drawn at twice the size.
    await waitUntil(async () => (await picturesLoaded()).includes('/polluted_earth@2x.gif'),
                    {what: 'the pictures drawn at twice the size'});
    await browser.tap(450, 624);
    await waitUntil(() => fired(450, scale), {what: 'a tap to fire'});
    assert.deepEqual(await browser.pixel(300, 612, scale), BLUE);
    await browser.saveCanvas('rotated.png');
  });
});
