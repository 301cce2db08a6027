// The browser's stores against what they may find in the page's storage: a store file
// that cannot be read as stores of ours is moved aside whole (never deleted) and the game
// starts afresh, writing its new stores beside it; stores of ours with values of the
// wrong kind or out of range read as their defaults, and the rest of the file is kept. A
// revenue (analytics) file at its bound moves aside in the page's storage as on the desktop.
'use strict';
const assert = require('assert');
const { serve, launch, waitForGame, until, clickCanvas, seedStoreFile, storedFiles } = require('./page');

async function startOn(server, text, others) {
  const browser = await launch();
  const { page } = browser;
  await seedStoreFile(page, server.url, text, others);
  await page.goto(server.url);
  await waitForGame(page);
  return browser;
}

async function unreadableFileMovedAside(server) {
  const garbage = '{"prefs": {"LevelUnlock": 7}, "store2": [truncated';
  const browser = await startOn(server, garbage);
  try {
    const { page } = browser;
    // A fresh start: the consent form of a first start, nothing won.
    const seen = await until(page, 'the consent form', (p) => 'UIConsentForm.refuseBtn' in p.controls);
    assert.strictEqual(seen.dump.counters.LevelUnlock, 0);
    await clickCanvas(page, seen.controls['UIConsentForm.refuseBtn']);
    // The answer reaches the page's storage soon after the click.
    let files = {};
    for (let tries = 0; tries < 50; tries++) {
      files = await storedFiles(page);
      const stores = files['/decant/decant.db'];
      if (stores && JSON.parse(stores).prefs.HouseAdConsent === 2) break;
      await page.waitForTimeout(100);
    }
    const aside = Object.keys(files).filter((name) => /^\/decant\/decant\.db\.corrupt-\d{8}-\d{6}$/.test(name));
    assert.strictEqual(aside.length, 1, `one file moved aside: ${Object.keys(files)}`);
    assert.strictEqual(files[aside[0]], garbage, 'the unreadable file is kept as it was');
    const fresh = JSON.parse(files['/decant/decant.db']);
    assert.strictEqual(fresh.prefs.HouseAdConsent, 2, 'the fresh stores hold the answer just given');
  } finally {
    await browser.close();
  }
}

// Revenue reports of earlier runs, just short of the analytics files' bound (256 KB).
function fullRevenueFile() {
  const line = JSON.stringify({ time: 1, source: 'admob_sdk', revenue: 0.001, currency: 'USD' });
  return (line + '\n').repeat(Math.floor((256 * 1024 - 40) / (line.length + 1)));
}

async function wrongValuesReadAsDefaults(server) {
  const stores = { prefs: { LevelUnlock: 4294967297, HouseAdConsent: 2, Kept: 'yes' }, store2: { Coin: 'many' } };
  const reports = fullRevenueFile();
  const browser = await startOn(server, JSON.stringify(stores), { 'revenue.jsonl': reports });
  try {
    const { page } = browser;
    const seen = await until(page, 'the game', (p) => p.dump.scene !== 'Loading' || p.dump.realTime > 3);
    assert.strictEqual(seen.dump.counters.LevelUnlock, 0, 'a number beyond int32 is not a level count (nor 1, its low bits)');
    assert.strictEqual(seen.dump.counters.Coins, 0, 'text is not a coin count');
    assert.ok(!('UIConsentForm.refuseBtn' in seen.controls), 'the sound value next to them is read');
    const files = await storedFiles(page);
    assert.deepStrictEqual(Object.keys(files).filter((name) => name.includes('corrupt')), [], 'nothing moved aside');
    assert.strictEqual(JSON.parse(files['/decant/decant.db']).prefs.Kept, 'yes', 'keys the game does not know are kept');

    // The start-up advert's paid impression takes the revenue file past its bound: the
    // full file moves aside whole and the new report starts a file of its own, in the
    // page's storage too. The advert loads and shows first: allow it as long as `until`
    // allows anything, since a busy machine took over 10 s.
    let stored = files;
    for (let tries = 0; tries < 300 && !stored['/decant/revenue.1.jsonl']; tries++) {
      await page.waitForTimeout(100);
      stored = await storedFiles(page);
    }
    const sizes = Object.fromEntries(Object.entries(stored).map(([name, text]) => [name, text.length]));
    assert.ok(stored['/decant/revenue.1.jsonl'] === reports, `the full file moved aside whole: ${JSON.stringify(sizes)}`);
    const newest = (stored['/decant/revenue.jsonl'] || '').split('\n').filter((line) => line);
    assert.ok(newest.length >= 1 && newest.length <= 3 && newest.every((line) => JSON.parse(line).time > 1),
      `the new revenue file holds only this run's reports: ${JSON.stringify(sizes)}`);
  } finally {
    await browser.close();
  }
}

(async () => {
  const server = await serve();
  try {
    await unreadableFileMovedAside(server);
    await wrongValuesReadAsDefaults(server);
    console.log('web stores: ok');
  } finally {
    server.stop();
  }
})().catch((error) => {
  console.error(`FAIL: ${error.stack || error}`);
  process.exit(1);
});
