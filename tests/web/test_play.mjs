// SPDX-License-Identifier: MIT
// A won game, played as a player plays it: space starts it and the countdown
// shows; the launcher follows the mouse and a finger; a click, a tap and the
// space key each fire; each volley changes the score, and the third wins. The
// test build holds the pollutants still (every draw 0) and lets the tests move
// its clock forward, so a missile's flight takes no waiting. The ending's
// finished frame is then the desktop's, but for the sparkles and the marquee,
// which the desktop's frame draws at other moments, and the missiles left.

import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {assertLikeGolden, BLUE, countColour, sameColour, useBrowser, waitUntil} from './harness.mjs';
import {BLACK, BUTTONS_AFTER_A_GAME, FACE, LAUNCHER_ROW} from './places.mjs';

const COUNTDOWN = [255, 128, 128];
const COUNTDOWN_BOX = [328, 386, 387, 421];
const SCORE_BOX = [309, 4, 352, 33];
const FLIGHT_MS = 3500; // up and out of the window, and reloaded
// Where a missile meets three, three and two of the pollutants standing at
// their designed places.
const VOLLEYS = [235, 387, 500];

describe('a won game', () => {
  const world = useBrowser();

  const launcherAt = async x => sameColour(await world.browser.pixel(x - 20, 612), FACE) &&
                                sameColour(await world.browser.pixel(x + 20, 612), FACE);
  // The launcher stands at x, its caption greyed: it fired.
  const greyed = async x => await launcherAt(x) &&
                            countColour(await world.browser.pixels(), [x - 24, 612, x + 24, 637], BLACK) === 0;
  // The score's ink, which changes with the score.
  const score = async () => {
    const {width, data} = await world.browser.pixels();
    const [x0, y0, x1, y1] = SCORE_BOX;
    const rows = [];
    for (let y = y0; y < y1; ++y) rows.push(data.subarray((y * width + x0) * 4, (y * width + x1) * 4));
    return Buffer.concat(rows);
  };
  const countdown = async () => countColour(await world.browser.pixels(), COUNTDOWN_BOX, COUNTDOWN, 40);

  it('is started, steered, fired and won by mouse, finger and keys', async () => {
    const browser = world.browser;
    await world.open();
    // The page's first key reaches the game: the start button has the focus.
    await browser.key(' ');
    await waitUntil(() => launcherAt(357), {what: 'the launcher'});
    const sixty = await countdown();
    assert.ok(sixty > 20, `the countdown's ink: ${sixty}`);
    await browser.advance(1000);
    await waitUntil(async () => await countdown() !== sixty, {what: 'the countdown to count'});

    await browser.move(100, 600);
    await waitUntil(() => launcherAt(100), {what: 'the launcher to follow the mouse'});
    assert.deepEqual(await browser.pixel(357, 612), BLUE);
    await browser.touchMove(100, 600, 600);
    await waitUntil(() => launcherAt(600), {what: 'the launcher to follow a finger'});

    // A click and then a tap on the launcher's row fire, each volley scores,
    // and the launcher reloads.
    for (const [volley, fire, what] of [[VOLLEYS[0], 'click', 'a click to fire'],
                                         [VOLLEYS[1], 'tap', 'a tap to fire']]) {
      const before = await score();
      await browser[fire](volley, LAUNCHER_ROW);
      await waitUntil(() => greyed(volley), {what});
      await browser.advance(FLIGHT_MS);
      await waitUntil(async () => !await greyed(volley), {what: 'the reload'});
      assert.notDeepEqual(await score(), before);
    }

    await browser.move(VOLLEYS[2], 600);
    await waitUntil(() => launcherAt(VOLLEYS[2]), {what: 'the launcher'});
    await browser.key(' ');
    await waitUntil(() => greyed(VOLLEYS[2]), {what: 'space to fire'});
    // The third volley wins: the launcher goes, and the Earth shines and
    // narrows to the middle of the window.
    await browser.advance(FLIGHT_MS);
    await browser.advance(10000);
    await waitUntil(async () => sameColour(await browser.pixel(357, 612), BLUE), {what: 'the ending'});
    await browser.saveCanvas('ending@1x.png');
    // The desktop's frame was won without a shot: its missiles left differ.
    const missilesLeft = [435, 4, 43, 29], sparkles = [180, 140, 380, 410], marquee = [0, 70, 714, 50];
    await assertLikeGolden(browser, 'ending.png', {masks: [missilesLeft, sparkles, marquee],
                                                   edges: BUTTONS_AFTER_A_GAME});
  });
});
