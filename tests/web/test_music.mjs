// SPDX-License-Identifier: MIT
// The music, watched through Web Audio on a private sound server: the title
// is silent, the game music starts on 開始, the losing tune follows a loss once
// the game music has stopped, and when that tune has played to its end the
// page hears it and lets its audio rest. A browser without Web Audio plays
// the game silently.

import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {BLUE, sameColour, useBrowser, waitUntil} from './harness.mjs';
import {HOME_PAGE, MAGENTA, START} from './places.mjs';

// Records every tune that starts or stops, by its length in seconds, and
// keeps the page's audio contexts.
const WATCH_AUDIO = `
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
};`;

const NO_AUDIO = 'delete window.AudioContext; delete window.webkitAudioContext;';

describe('the music', () => {
  const world = useBrowser();

  const tunes = () => world.browser.run(() => window.tunes);
  const contextState = () => world.browser.run(() => {
    const contexts = window.audioContexts;
    return contexts.length ? contexts[0].state : 'none';
  });

  it('starts on 開始, and the losing tune follows a loss and plays to its end', async () => {
    await world.browser.beforeEachDocument(WATCH_AUDIO);
    await world.open();
    assert.deepEqual(await tunes(), []);
    await world.browser.click(...START);
    await waitUntil(async () => (await tunes()).some(([event, length]) => event === 'start' && length > 30),
                    {what: 'the game music'});
    await waitUntil(async () => await contextState() === 'running', {what: 'the audio to run'});

    await world.browser.advance(60000);
    await waitUntil(async () => (await tunes()).length === 3, {what: 'the losing tune'});
    const played = await tunes();
    const gameMusic = played[0][1];
    const [[stop, stopped], [start, losing]] = played.slice(1);
    assert.deepEqual([stop, stopped], ['stop', gameMusic]);
    assert.equal(start, 'start');
    assert.ok(losing < 10, `the losing tune lasts ${losing} s`);
    // It plays to its end, which the game's tune states hear: nothing sounds
    // any more, and the page lets its audio rest.
    await waitUntil(async () => await contextState() === 'suspended',
                    {timeout: (losing + 10) * 1000, what: 'the end of the losing tune'});
  });

  it('plays silently without Web Audio', async () => {
    await world.browser.beforeEachDocument(NO_AUDIO);
    await world.open();
    await world.browser.click(...START);
    await waitUntil(async () => !sameColour(await world.browser.pixel(357, 612), BLUE), {what: 'the game'});
    await world.browser.advance(60000);
    await waitUntil(async () => sameColour(await world.browser.pixel(...HOME_PAGE), MAGENTA), {what: 'the loss'});
  });
});
