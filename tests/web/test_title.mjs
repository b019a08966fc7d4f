// SPDX-License-Identifier: MIT
// The title screen against the desktop's golden frames: every element at its
// designed place in its designed colours, at devicePixelRatio 1 and 2, with
// each wrapped label broken into the same lines as on the desktop; and the
// canvas fits a phone's viewport whole.

import assert from 'node:assert/strict';
import {describe, it} from 'node:test';

import {assertLikeGolden, sameColour, useBrowser, waitUntil} from './harness.mjs';
import {TITLE_ELEMENTS} from './places.mjs';

// The instructions' box, and what lies in it but is not their text: the two
// buttons and the glossary below the text (designed pixels).
const INSTRUCTIONS = [88, 82, 536, 217];
const START_AND_END = [[250, 230, 87, 44], [378, 230, 87, 44]];
const GLOSSARY = [96, 218, 139, 66];
const INSTRUCTIONS_BACK = [128, 255, 255];
// Inside 開始's face, within its bevel and focus dots, where only its caption
// lies.
const START_CAPTION = [256, 235, 76, 34];
const START_FACE = [0, 255, 0];

const scaled = (box, scale) => box.map(v => Math.trunc(v * scale));

describe('the title screen', () => {
  const world = useBrowser();

  it("matches the desktop's golden frame at 1x and 2x", async () => {
    for (const [scale, golden, size] of [[1, 'title.png', [714, 694]], [2, 'title@2x.png', [1428, 1388]]]) {
      await world.open({scale});
      assert.deepEqual(await world.browser.canvasSize(), size);
      await world.browser.saveCanvas(`title@${scale}x.png`);
      await assertLikeGolden(world.browser, golden, {edges: TITLE_ELEMENTS, scale});
    }
  });

  it('shows 開始 held down as the desktop does', async () => {
    await world.open({scale: 1});
    const released = await world.browser.inkBoxes('title.png', START_CAPTION, START_FACE);
    await world.browser.press(START_AND_END[0][0] + 43, START_AND_END[0][1] + 22);
    await waitUntil(async () => sameColour(await world.browser.pixel(251, 231), [0, 0, 0]),
                    {what: "the pressed button's black frame"});
    await world.browser.saveCanvas('title-pressed@1x.png');
    await assertLikeGolden(world.browser, 'title-pressed.png', {edges: TITLE_ELEMENTS, scale: 1});
    // The caption moves by as much as between the desktop's two frames,
    // measured in each engine against its own released caption: the
    // engines' rasterisers may put a stroke a pixel from the desktop's.
    const pressed = await world.browser.inkBoxes('title-pressed.png', START_CAPTION, START_FACE);
    const moved = ({golden, shown}) => released.shown.map((v, i) => [shown[i] - v, golden[i] - released.golden[i]]);
    for (const [shownBy, goldenBy] of moved(pressed))
      assert.equal(shownBy, goldenBy, `the caption moved ${JSON.stringify(moved(pressed))} (shown, desktop)`);
  });

  it("breaks wrapped labels into the desktop's lines", async () => {
    // At 1x and 2x, as the desktop's golden frames show them; at three
    // quarters (a window too small for the whole size), in the lines of the
    // designed size, as the desktop keeps them at every scale.
    for (const [[width, height], scale, golden] of [[[900, 900], 1, 'title.png'], [[900, 900], 2, 'title@2x.png'],
                                                    [[540, 900], 1, 'title.png']]) {
      await world.open({width, height, scale});
      const factor = golden === 'title@2x.png' ? 2 : 1;
      const ratio = (await world.browser.canvasSize())[0] / (714 * factor);
      for (const [name, box, masks] of [['instructions', INSTRUCTIONS, [...START_AND_END, GLOSSARY]],
                                        ['glossary', GLOSSARY, []]]) {
        // Below the designed size the glossary's bold lines are wider than
        // its box and cut at its side, as on the desktop: where they end
        // tells nothing of where they broke.
        if (name === 'glossary' && width < 714) continue;
        const lines = await world.browser.textLines(golden, scaled(box, factor), INSTRUCTIONS_BACK,
                                                    masks.map(m => scaled(m, factor)), ratio);
        // Each of the desktop's lines starts and ends where it does there,
        // and nothing is drawn between or below them. At three quarters
        // each glyph rounds to its own width, and a bold's overstrike stays
        // a pixel: a line may end a few pixels off, while a glyph that
        // moved to another line takes a dozen or more.
        const sameScale = Math.abs(ratio - 1) < 0.01;
        const detail = `${name} in ${width}x${height} at ${scale}x: ${JSON.stringify(lines)}`;
        assert.ok(lines.golden.length > 1, detail);
        assert.ok(lines.stray <= (sameScale ? 0 : 3), detail);
        lines.shown.forEach((shown, i) => {
          shown.forEach((got, k) => {
            assert.ok(Math.abs(got - lines.golden[i][k]) <= (sameScale ? scale : 5), detail);
          });
        });
      }
    }
  });

  it("fits a phone's viewport whole", async () => {
    for (const [width, height] of [[360, 640], [640, 360]]) {
      await world.open({width, height, scale: 3});
      const [left, top, cssWidth, cssHeight] = await world.browser.cssBox();
      assert.ok(left >= 0 && top >= 0, `${left}, ${top}`);
      assert.ok(left + cssWidth <= width && top + cssHeight <= height, `${cssWidth} x ${cssHeight}`);
      assert.ok(Math.abs(cssWidth / cssHeight - 714 / 694) < 0.005, `${cssWidth} x ${cssHeight}`);
      // Backed at the phone's density: three device pixels per CSS pixel.
      assert.equal((await world.browser.canvasSize())[0], Math.round(cssWidth * 3));
      assert.equal(await world.browser.run(() => {
        const e = document.scrollingElement;
        return e.scrollWidth > e.clientWidth || e.scrollHeight > e.clientHeight;
      }), false);
      await world.browser.saveScreenshot(`phone-${width}x${height}.png`);
    }
  });
});
