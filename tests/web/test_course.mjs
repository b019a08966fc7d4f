// SPDX-License-Identifier: MIT
// The game's course: the loss at sixty seconds of test time as the desktop
// draws it; play again brings the title back; H P opens the shipped home page
// in a tab of its own; Tab and Shift+Tab move the focus and space clicks the
// focused button; 終了 ends the game, and the page says so and offers to
// start again.

import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {assertLikeGolden, BLUE, countColour, sameColour, useBrowser, waitUntil} from './harness.mjs';
import {BLACK, BUTTONS_AFTER_A_GAME, END, HOME_PAGE, MAGENTA, PLAY_AGAIN, START, TITLE_ELEMENTS} from './places.mjs';

// The words after a loss: the test build always draws the first, the
// desktop's frame shows the last.
const WORDS = [280, 440, 380, 50];

describe("the game's course", () => {
  const world = useBrowser();

  const lose = async () => {
    await world.open();
    await world.browser.click(...START);
    await waitUntil(async () => !sameColour(await world.browser.pixel(357, 612), BLUE), {what: 'the launcher'});
    await world.browser.advance(60000);
    await waitUntil(async () => sameColour(await world.browser.pixel(...HOME_PAGE), MAGENTA), {what: 'the loss'});
  };
  const ended = () => world.browser.run(() => !document.getElementById('message').hidden);

  it('loses at sixty seconds, and play again brings the title back', async () => {
    await lose();
    await world.browser.saveCanvas('lost@1x.png');
    await assertLikeGolden(world.browser, 'lost.png', {masks: [WORDS], edges: BUTTONS_AFTER_A_GAME});
    // The words themselves, in yellow.
    const [x, y, width, height] = WORDS;
    assert.ok(countColour(await world.browser.pixels(), [x, y, x + width, y + height], [255, 255, 0], 55) > 100);

    await world.browser.click(...PLAY_AGAIN);
    await waitUntil(async () => sameColour(await world.browser.pixel(...HOME_PAGE), BLUE), {what: 'the title'});
    await assertLikeGolden(world.browser, 'title.png', {edges: TITLE_ELEMENTS});
  });

  it('opens the home page in a tab of its own', async () => {
    await lose();
    const game = world.page;
    const opened = world.browser.browser.waitForTarget(
        target => target.type() === 'page' && target.url().endsWith('/homepage/index.html') &&
                  target !== game.target(), {timeout: 10000});
    await world.browser.click(...HOME_PAGE);
    const tab = await (await opened).page();
    try {
      assert.ok(tab.url().startsWith(world.server.url), tab.url());
      // Opened without a way back to the game.
      assert.equal(await tab.evaluate(() => window.opener), null);
    } finally {
      await tab.close();
    }
  });

  // Whether the button's dotted focus rectangle shows along its top.
  const focused = async ([x, y]) => countColour(await world.browser.pixels(), [x - 38, y - 18, x + 38, y - 17],
                                                BLACK) > 10;

  it('moves the focus with Tab and Shift+Tab, and space clicks', async () => {
    await world.open();
    assert.ok(await focused(START));
    await world.browser.key('Tab');
    await waitUntil(async () => await focused(END) && !await focused(START), {what: 'the focus on 終了'});
    await world.browser.key('Tab', {shift: true});
    await waitUntil(async () => await focused(START) && !await focused(END), {what: 'the focus back on 開始'});
    await world.browser.key('Tab');
    await waitUntil(() => focused(END), {what: 'the focus on 終了'});
    await world.browser.key(' ');
    await waitUntil(ended, {what: 'the end'});
  });

  it('ends on 終了, says so and offers to start again', async () => {
    await world.open();
    await world.browser.click(...END);
    await waitUntil(ended, {what: 'the end'});
    assert.equal(await world.browser.hidden('game'), true);
    assert.match(await world.browser.text('message'), /終了しました/);
    await world.browser.saveScreenshot('ended.png');
    await world.browser.run(() => document.querySelector('#message button').click());
    await waitUntil(() => world.browser.painted(), {timeout: 20000, what: 'the title again'});
  });
});
