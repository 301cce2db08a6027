// The browser build played in headless Chromium as a player would: the page loads and
// draws, the consent form is answered by a finger's tap and level 1 is won by clicking
// its tubes on the canvas; the board's picture shows the tubes; after a reload the won
// level, the coins and the consent answer are still there (kept in the browser's storage).
// A lost WebGL context is recovered: the board shows again once it is restored.
'use strict';
const assert = require('assert');
const { serve, launch, waitForGame, probe, until, untilPast, clickCanvas, tapCanvas } = require('./page');

// For each box [x0, y0, x1, y1] of the shot, the share of its pixels that differ clearly
// from the backdrop at the left edge of the same row.
async function boxesOffBackdrop(page, shot, boxes) {
  return page.evaluate(async ({ png, boxes }) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const at = (x, y) => 4 * (Math.round(y) * image.width + Math.round(x));
    const far = (i, j) => Math.abs(pixels[i] - pixels[j]) + Math.abs(pixels[i + 1] - pixels[j + 1]) +
      Math.abs(pixels[i + 2] - pixels[j + 2]) > 60;
    return boxes.map(([x0, y0, x1, y1]) => {
      let differ = 0;
      let total = 0;
      for (let y = y0; y <= y1; y += 2) {
        for (let x = x0; x <= x1; x += 2) {
          total++;
          if (far(at(x, y), at(4, y))) differ++;
        }
      }
      return differ / total;
    });
  }, { png: shot.toString('base64'), boxes });
}

(async () => {
  const server = await serve();
  const browser = await launch();
  const { page } = browser;
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (/WebGL context is back/.test(m.text())) console.log(m.text()); });
  try {
    await page.goto(server.url);
    const firstFrame_ms = await waitForGame(page);
    console.log(`first frame ${firstFrame_ms.toFixed(0)} ms after navigation`);
    const storage = await page.evaluate(() => ({ ok: Module.decantStorage.ok, error: Module.decantStorage.error }));
    assert.deepStrictEqual(storage, { ok: true, error: '' }, 'the data folder lives in IndexedDB');

    // A first start asks for consent over level 1; a finger answers it (touch input).
    let seen = await until(page, 'the consent form', (p) => 'UIConsentForm.refuseBtn' in p.controls);
    await tapCanvas(page, seen.controls['UIConsentForm.refuseBtn']);
    // Then the house network's start-up advert, closed once it lets the player.
    seen = await until(page, 'the start-up advert', (p) => 'UIHouseAd.closeBtn' in p.controls);
    await clickCanvas(page, seen.controls['UIHouseAd.closeBtn']);
    seen = await until(page, 'level 1 in play', (p) => Object.keys(p.controls).every((c) => !/^UI(Consent|HouseAd)/.test(c)) &&
      p.dump.board && p.dump.board.level === 1 && p.dump.board.state === 'Playing' && p.tubes.length === 2);
    assert.deepStrictEqual(seen.dump.board.tubes.map((t) => t.layers), [[0, 0, 0], [0]]);

    // The bottom of each tube holds liquid; the gap between the tubes and the sky above
    // them show the backdrop.
    const [[x0, y0], [x1, y1]] = seen.tubes;
    const boardShares = async (path) => {
      const shot = await page.locator('#canvas').screenshot({ path });
      return boxesOffBackdrop(page, shot, [
        [x0 - 12, y0 + 65, x0 + 12, y0 + 95], [x1 - 12, y1 + 65, x1 + 12, y1 + 95],
        [(x0 + x1) / 2 - 4, y0 - 40, (x0 + x1) / 2 + 4, y0 + 40], [x0 - 12, y0 - 200, x1 + 12, y0 - 150]]);
    };
    const boardShown = (shares) => shares[0] > 0.9 && shares[1] > 0.9 && shares[2] < 0.1 && shares[3] < 0.1;
    const shares = await boardShares(process.env.DECANT_WEB_SHOT || undefined);
    const shown = shares.map((share) => share.toFixed(2)).join(' ');
    assert.ok(shares[0] > 0.9 && shares[1] > 0.9, `liquid at the bottom of both tubes (${shown})`);
    assert.ok(shares[2] < 0.1 && shares[3] < 0.1, `backdrop between and above the tubes (${shown})`);

    // The WebGL context is lost (as when the GPU resets) and comes back: the board is
    // drawn again from new GL objects, and the game's state is as it was.
    await page.evaluate(() => {
      window.decantGL = document.getElementById('canvas').getContext('webgl').getExtension('WEBGL_lose_context');
      window.decantGL.loseContext();
    });
    await page.waitForTimeout(300);
    assert.ok(!boardShown(await boardShares()), 'the board is not shown while the context is lost');
    const restored = Date.now();
    await page.evaluate(() => window.decantGL.restoreContext());
    const redrawn = Date.now() + 15000;
    let again = [];
    while (!boardShown(again = await boardShares()) && Date.now() < redrawn) await page.waitForTimeout(200);
    assert.ok(boardShown(again), `the board is drawn again after the context is restored (${again.map((v) => v.toFixed(2))})`);
    console.log(`board drawn again within ${Date.now() - restored} ms of the context's restore`);
    const after = await probe(page);
    assert.deepStrictEqual(after.dump.board.tubes, seen.dump.board.tubes, 'the board is untouched by the loss');

    // Pick up the single layer and pour it onto the three: the full tube corks and wins.
    await clickCanvas(page, seen.tubes[1]);
    await until(page, 'tube 1 picked up', (p) => p.dump.board.pending === 1);
    await clickCanvas(page, seen.tubes[0]);
    const won = await until(page, 'the win', (p) => p.dump.board && p.dump.board.state === 'Over' &&
      p.dump.counters.LevelUnlock === 1, 60000);
    const coins = won.dump.counters.Coins;
    console.log(`level 1 won by clicks; coins ${coins}`);

    // Everything written so far has reached IndexedDB.
    await page.waitForFunction(() => !Module.decantStorage.writing && !Module.decantStorage.again &&
      Module.decantStorage.writes > 0, null, { timeout: 10000 });
    await page.reload();
    await waitForGame(page);
    // The menu offers the next level.
    const back = await untilPast(page, 'the menu offering level 2', (p) => p.dump.scene === 'MainMenu' &&
      'UIMenuPanel._playBtn' in p.controls && p.dump.ui['UIMenuPanel.playTxt'].text === 'Level 2', 30000);
    assert.strictEqual(back.dump.counters.LevelUnlock, 1, 'the won level is kept');
    assert.strictEqual(back.dump.counters.Coins, coins, 'the coins are kept');
    assert.deepStrictEqual(back.dump.player.levelBests, [{ level: 1, pours: 1 }], 'the record is kept');
    assert.ok(!('UIConsentForm.refuseBtn' in back.controls), 'the consent answer is kept');
    await clickCanvas(page, back.controls['UIMenuPanel._playBtn']);
    await untilPast(page, 'level 2 in play', (p) => p.dump.board && p.dump.board.level === 2 &&
      p.dump.board.state === 'Playing');
    assert.deepStrictEqual(errors, [], 'no page errors');
    console.log('web play: ok');
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((error) => {
  console.error(`FAIL: ${error.stack || error}`);
  process.exit(1);
});
