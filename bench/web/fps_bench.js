// Frames per second of the browser build in headless Chromium (software WebGL through
// SwiftShader) on the busiest packaged board (the level with the most tubes, then the
// most layers), with pours kept in flight by clicks, over 10 s; also the page's first
// frame time and the download size. Run: node bench/web/fps_bench.js (after scripts/build.sh web and
// npm ci in tests/web). Not part of the tests.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, waitForGame, untilPast, clickCanvas, seedStoreFile } = require('../../tests/web/page');

// The packaged level with the most tubes, then the most layers.
function busiestLevel() {
  const folder = path.resolve(__dirname, '../../assets/levels');
  let best = null;
  for (const name of fs.readdirSync(folder).filter((n) => /^Lv_\d+\.json$/.test(n))) {
    const level = JSON.parse(fs.readFileSync(path.join(folder, name), 'utf8'));
    const size = [level.map.length, level.map.reduce((sum, tube) => sum + tube.values.length, 0)];
    if (!best || size[0] > best.size[0] || (size[0] === best.size[0] && size[1] > best.size[1])) best = { no: level.no, size };
  }
  return best.no;
}

const kLevel = busiestLevel();
const kSeconds = 10;
const build = path.resolve(__dirname, '../../build-web');

// A legal pour of the board (from, to), or null: the top run fits onto an empty tube or
// onto the same colour with room.
function legalPour(board, capacity, avoid) {
  const tubes = board.tubes;
  for (let from = 0; from < tubes.length; from++) {
    const a = tubes[from];
    if (a.layers.length === 0 || a.state !== 'None' || avoid.has(from)) continue;
    const top = a.layers[a.layers.length - 1];
    if (a.layers.every((c) => c === top) && a.layers.length === capacity) continue;  // corked
    for (let to = 0; to < tubes.length; to++) {
      const b = tubes[to];
      if (to === from || b.state !== 'None' || avoid.has(to) || b.layers.length >= capacity) continue;
      if (b.layers.length === 0 ? a.layers.some((c) => c !== top) : b.layers[b.layers.length - 1] === top) return [from, to];
    }
  }
  return null;
}

function sizes() {
  const out = {};
  for (const name of ['decant.wasm', 'decant.data', 'decant.js', 'index.html']) {
    const bytes = fs.readFileSync(path.join(build, name));
    out[name] = { raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length,
                  brotli: zlib.brotliCompressSync(bytes).length };
  }
  return out;
}

(async () => {
  const server = await serve();
  const browser = await launch();
  const { page } = browser;
  try {
    // The stores as they would be after level kLevel - 1, consent refused.
    await seedStoreFile(page, server.url, JSON.stringify({ prefs: { LevelUnlock: kLevel - 1, HouseAdConsent: 2 }, store2: {} }));
    await page.goto(server.url);
    const firstFrame_ms = await waitForGame(page);
    const menu = await untilPast(page, 'the menu', (p) => p.dump.scene === 'MainMenu' && 'UIMenuPanel._playBtn' in p.controls &&
      p.dump.ui['UIMenuPanel.playTxt'].text === `Level ${kLevel}`, 60000);
    await clickCanvas(page, menu.controls['UIMenuPanel._playBtn']);
    const noAdvert = (p) => Object.keys(p.controls).every((c) => !c.startsWith('UIHouseAd.'));
    let seen = await untilPast(page, `level ${kLevel}`, (p) => p.dump.board && p.dump.board.level === kLevel &&
      p.dump.board.state === 'Playing' && noAdvert(p), 60000);
    const capacity = 4;
    if (process.env.DECANT_BENCH_SHOT) await page.screenshot({ path: process.env.DECANT_BENCH_SHOT });
    await page.evaluate(() => {
      window.benchFrames = [];
      const step = (t) => { window.benchFrames.push(t); requestAnimationFrame(step); };
      requestAnimationFrame(step);
    });
    const end = Date.now() + kSeconds * 1000;
    let pours = 0;
    let most = 0;
    while (Date.now() < end) {
      seen = await untilPast(page, 'the board', noAdvert);
      most = Math.max(most, seen.dump.board.countTubeTransfer || 0);
      const busy = new Set(seen.dump.board.tubes.map((t, i) => (t.state === 'None' ? -1 : i)));
      const pour = legalPour(seen.dump.board, capacity, busy);
      if (pour) {
        await clickCanvas(page, seen.tubes[pour[0]]);
        await clickCanvas(page, seen.tubes[pour[1]]);
        pours++;
      } else {
        await page.waitForTimeout(50);
      }
    }
    const frames = await page.evaluate(() => window.benchFrames);
    const gaps = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
    const span_s = (frames[frames.length - 1] - frames[0]) / 1000;
    const result = {
      level: kLevel, tubes: seen.tubes.length, pours, mostPoursAtOnce: most,
      fps: +(gaps.length / span_s).toFixed(1),
      frameGap_ms: { median: +gaps[Math.floor(gaps.length / 2)].toFixed(1), p95: +gaps[Math.floor(gaps.length * 0.95)].toFixed(1),
                     worst: +gaps[gaps.length - 1].toFixed(1) },
      firstFrame_ms: Math.round(firstFrame_ms), download: sizes(),
    };
    console.log(JSON.stringify(result, null, 1));
  } finally {
    await browser.close();
    server.stop();
  }
})().catch((error) => {
  console.error(`FAIL: ${error.stack || error}`);
  process.exit(1);
});
