// Shared by the browser tests and the browser benchmark: serves the web build with
// scripts/serve.sh, starts the system's Chromium headless with software WebGL, and reads
// the game through the page's probe (Module.decantProbe).
'use strict';
const { spawn, execFileSync } = require('child_process');
const net = require('net');
const path = require('path');
const fs = require('fs');
const os = require('os');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '../..');

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function waitForServer(port, timeout_ms) {
  const end = Date.now() + timeout_ms;
  while (Date.now() < end) {
    const up = await new Promise((resolve) => {
      const socket = net.connect(port, '127.0.0.1', () => { socket.end(); resolve(true); });
      socket.on('error', () => resolve(false));
    });
    if (up) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`the server on port ${port} did not start`);
}

// scripts/serve.sh on a free port; answers the page's address and a stop function.
async function serve() {
  const port = await freePort();
  const server = spawn(path.join(root, 'scripts/serve.sh'), [String(port)], { stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  server.stderr.on('data', (d) => { stderr += d; });
  server.on('exit', (code) => { if (code) console.error(`serve.sh exited ${code}: ${stderr}`); });
  await waitForServer(port, 10000);
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}

// The Chromium on PATH (or $CHROMIUM).
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch (e) { /* not this one */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// A fresh profile, kept across reloads of the same browser.
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'decant-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
                '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args, viewport: { width: 540, height: 960 }, hasTouch: true,
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, page: context.pages()[0] || await context.newPage(), close };
}

// Waits until the game drew its first frame; answers when that was (ms since navigation).
async function waitForGame(page) {
  await page.waitForFunction(() => window.decantFirstFrame_ms !== undefined, null, { timeout: 60000 });
  return page.evaluate(() => window.decantFirstFrame_ms);
}

const probe = (page) => page.evaluate(() => Module.decantProbe());

// Polls the probe until `test` (may be async) holds for it; answers that probe.
async function until(page, what, test, timeout_ms = 30000) {
  const end = Date.now() + timeout_ms;
  let last = null;
  while (Date.now() < end) {
    last = await probe(page);
    if (await test(last)) return last;
    await page.waitForTimeout(100);
  }
  const shown = last && { scene: last.dump.scene, board: last.dump.board && last.dump.board.state, controls: Object.keys(last.controls) };
  throw new Error(`timed out waiting for ${what}; last probe: ${JSON.stringify(shown)}`);
}

// Like until, closing the house network's full-screen adverts whenever they let the player.
async function untilPast(page, what, test, timeout_ms = 30000) {
  return until(page, what, async (p) => {
    if ('UIHouseAd.closeBtn' in p.controls) {
      await clickCanvas(page, p.controls['UIHouseAd.closeBtn']);
      return false;
    }
    return test(p);
  }, timeout_ms);
}

// The page's IndexedDB as Emscripten's IDBFS keeps the data folder /decant: one database
// named after the folder, one object store of files by path.
const kStorageSetUp = `
  window.openDataFolder = () => new Promise((resolve, reject) => {
    const open = indexedDB.open('/decant', 21);
    open.onupgradeneeded = () => {
      open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onsuccess = () => resolve(open.result);
    open.onerror = () => reject(open.error);
  });`;

// Puts the store file the game will find at its start, and any other files of the data
// folder ({name: text}), before its page is opened: from a page of the same origin that
// is not the game's.
async function seedStoreFile(page, url, text, others = {}) {
  await page.goto(url + 'no-such-page');
  await page.evaluate(kStorageSetUp);
  await page.evaluate(async (files) => {
    const db = await window.openDataFolder();
    await new Promise((resolve, reject) => {
      const transaction = db.transaction(['FILE_DATA'], 'readwrite');
      for (const [name, contents] of Object.entries(files)) {
        transaction.objectStore('FILE_DATA').put({ timestamp: new Date(), mode: 0o100666,
          contents: new TextEncoder().encode(contents) }, '/decant/' + name);
      }
      transaction.oncomplete = resolve;
      transaction.onerror = () => reject(transaction.error);
    });
    db.close();
  }, { ...others, 'decant.db': text });
}

// The files of the data folder in the page's IndexedDB: {path: text}.
async function storedFiles(page) {
  await page.evaluate(kStorageSetUp);
  return page.evaluate(async () => {
    const db = await window.openDataFolder();
    const files = {};
    await new Promise((resolve, reject) => {
      const cursor = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) return resolve();
        if (at.value.contents) files[at.key] = new TextDecoder().decode(at.value.contents);
        at.continue();
      };
      cursor.onerror = () => reject(cursor.error);
    });
    db.close();
    return files;
  });
}

// A click at a canvas point (CSS pixels from its top-left corner).
async function clickCanvas(page, [x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  await page.mouse.click(box.x + x, box.y + y);
}

// A finger's tap there instead.
async function tapCanvas(page, [x, y]) {
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + x, box.y + y);
}

module.exports = { serve, launch, waitForGame, probe, until, untilPast, clickCanvas, tapCanvas, seedStoreFile,
                   storedFiles };
