// The browser build played as on a phone: headless Chromium at a 2400x1080 landscape touch
// screen, served by scripts/serve-web, played by touch alone. A run from the level screen to
// its result, its balance and best distance kept across a reload and across a closed browser;
// the installed app starting with the server gone; and a sentence, not a blank page, where the
// browser cannot run the game.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import { findChromium, freshProfile, launch } from './lib/chromium.mjs';
import { BUILD_WEB, startServer } from './lib/server.mjs';
import {
  ARTIFACTS, PHONE, openPage, status, screenshot, waitFor, inScene, stillRect, tapWidget, holdWidget, waitFrames,
} from './lib/game.mjs';

const BOOT_MS = 120_000;       // software WebGL on a busy 2-core machine: generous
const SCENE_MS = 90_000;
const RUN_MS = 8 * 60_000;     // a base tank lasts well under three minutes of play

let executable;
let server;
let profile;
let browser;
const log = [];
const figures = {};

before(async () => {
  executable = findChromium();
  assert.ok(executable, 'no Chromium found: set CHROMIUM or install the chromium package');
  assert.ok(fs.existsSync(path.join(BUILD_WEB, 'index.html')), `${BUILD_WEB} has no index.html: run bash scripts/build-web`);
  fs.rmSync(ARTIFACTS, { recursive: true, force: true });
  fs.mkdirSync(ARTIFACTS, { recursive: true });
  server = await startServer();
  profile = freshProfile();
  browser = await launch(executable, profile);
});

after(async () => {
  await browser?.close().catch(() => {});
  await server?.stop();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
  fs.writeFileSync(path.join(ARTIFACTS, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  fs.writeFileSync(path.join(ARTIFACTS, 'page-log.txt'), log.join('\n') + '\n');
  console.log(`# web figures: ${JSON.stringify(figures)}`);
  console.log(`# web artifacts: ${ARTIFACTS}`);
});

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.floor(v.length / 2)] : NaN;
}

// The balance and best distances once they stop changing (a result window may count coins up).
async function settledProgress(page) {
  let last = null;
  for (let i = 0; i < 40; i++) {
    const s = (await status(page)).game;
    const now = JSON.stringify({ balance: s.balance, best: s.best });
    if (now === last) return { balance: s.balance, best: s.best };
    last = now;
    await new Promise((r) => setTimeout(r, 500));
  }
  throw new Error(`the balance and best distances kept changing: ${last}`);
}

// A reload as the browser's button does it, started from the page: puppeteer's page.reload()
// can wait forever on its protocol call once a service worker controls the page.
async function reload(page) {
  await Promise.all([
    page.waitForNavigation({ waitUntil: 'load', timeout: BOOT_MS }),
    page.evaluate(() => location.reload()),
  ]);
}

async function loadToLevelScreen(page, url) {
  await page.goto(url, { waitUntil: 'load', timeout: BOOT_MS });
  return waitFor(page, log, 'the level screen', inScene('LevelMenu'), BOOT_MS);
}

test('a run played by touch is kept across a reload and a closed browser', { timeout: 20 * 60_000 }, async (t) => {
  const page = await openPage(browser, log);
  let s = await loadToLevelScreen(page, server.url);
  figures.firstFrameMs = Math.round(s.firstFrameMs);
  t.diagnostic(`first frame ${figures.firstFrameMs} ms after navigation`);
  const before = { balance: s.balance, best: s.best };
  await screenshot(page, '1-level-screen.png');
  // The page makes its songs between frames: the screen shows first, and its music comes in
  // once its songs are made.
  const heard = (prefix) => (g) => g.music && g.music.playing && g.music.volume > 0 && g.music.clip.startsWith(prefix);
  await waitFor(page, log, "the level screen's music", heard('menu_'), SCENE_MS);

  await tapWidget(page, log, 'PlayButton');
  await waitFor(page, log, 'the garage', inScene('GarageMenu'), SCENE_MS);
  await stillRect(page, log, 'StartButton');
  await screenshot(page, '2-garage.png');

  await tapWidget(page, log, 'StartButton');
  s = await waitFor(page, log, 'a level', (g) => g.scene.startsWith('Level_') && g.settled, SCENE_MS);
  const level = s.scene;
  await waitFor(page, log, "the run's music", heard('level_'), SCENE_MS);

  // Full gas until the run ends: the tank runs dry, or the car rolls over.
  const gas = await holdWidget(page, log, 'GasPedal');
  const work = [];
  const interval = [];
  const started = Date.now();
  try {
    await waitFrames(page, 150, 60_000);
    await screenshot(page, '3-run.png');
    s = await waitFor(page, log, 'the result window', (g) => {
      if (g.frameMs > 0) work.push(g.frameMs);
      if (g.frameIntervalMs > 0) interval.push(g.frameIntervalMs);
      return g.resultShown;
    }, RUN_MS);
  } finally {
    await gas.end().catch(() => {});
  }
  figures.runSeconds = Math.round((Date.now() - started) / 1000);
  // frameMs: the game's own work per frame; frameIntervalMs (when the page gives it): the time
  // from one frame to the next, which the browser's frame callback paces.
  figures.frameMsMedian = +median(work).toFixed(2);
  figures.frameMsMax = +Math.max(...work).toFixed(2);
  if (interval.length) figures.frameIntervalMsMedian = +median(interval).toFixed(2);
  t.diagnostic(`${level}: frame time median ${figures.frameMsMedian} ms, worst ${figures.frameMsMax} ms ` +
    `(mean of 60 frames, sampled ${work.length} times over ${figures.runSeconds} s)` +
    (interval.length ? `; frame interval median ${figures.frameIntervalMsMedian} ms` : ''));

  await stillRect(page, log, 'ResultWindow');  // shown on screen, not only flagged in the status
  await screenshot(page, '4-result.png');
  const after = await settledProgress(page);
  t.diagnostic(`balance ${before.balance} -> ${after.balance}, best ${JSON.stringify(before.best)} -> ${JSON.stringify(after.best)}`);
  const gained = Object.entries(after.best).filter(([id, m]) => m > (before.best[id] ?? 0));
  assert.ok(gained.length > 0, `the run set no best distance: ${JSON.stringify(after.best)}`);
  assert.ok(after.balance >= before.balance, `the balance fell: ${before.balance} -> ${after.balance}`);
  if (after.balance === before.balance) t.diagnostic('note: the run earned no coins, so only the distance shows what was kept');

  const saved = await page.evaluate(() => Promise.race([
    Promise.resolve(window.ridgeline.save()).then(() => 'saved'),
    new Promise((r) => setTimeout(() => r('timed out'), 30_000)),
  ]));
  assert.equal(saved, 'saved', 'ridgeline.save() did not resolve within 30 s');

  await reload(page);
  s = await waitFor(page, log, 'the level screen after a reload', inScene('LevelMenu'), BOOT_MS);
  assert.deepEqual({ balance: s.balance, best: s.best }, after, 'a reload lost progress');

  // The tab closed and the browser quit: a new start on the same profile reads the same.
  await page.close();
  await browser.close();
  browser = await launch(executable, profile);
  const again = await openPage(browser, log);
  s = await loadToLevelScreen(again, server.url);
  assert.deepEqual({ balance: s.balance, best: s.best }, after, 'a closed browser lost progress');
  figures.secondStartFirstFrameMs = Math.round(s.firstFrameMs);
  await again.close();
});

test('the installed app starts with the server gone', { timeout: 6 * 60_000 }, async () => {
  // A server of its own: the offline copy belongs to one origin, and this one is stopped.
  const own = await startServer();
  const page = await openPage(browser, log);
  try {
    await loadToLevelScreen(page, own.url);
    const worker = await page.evaluate(() => Promise.race([
      navigator.serviceWorker.ready.then((r) => (r.active ? r.active.scriptURL : 'no active worker')),
      new Promise((r) => setTimeout(() => r('no worker within 60 s'), 60_000)),
    ]));
    assert.match(worker, /\/sw\.js$/, `the service worker did not take over: ${worker}`);
    await own.stop();
    await reload(page);
    await waitFor(page, log, 'the level screen with the server gone', inScene('LevelMenu'), BOOT_MS);
  } finally {
    await own.stop();
    await page.close().catch(() => {});
  }
});

test('the loading card counts the download up', { timeout: 5 * 60_000 }, async () => {
  // A slow line (about 4 Mbit/s) in a context of its own, so nothing comes from a cache.
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, log);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: 500 * 1024, uploadThroughput: 500 * 1024,
    });
    await page.goto(server.url, { waitUntil: 'domcontentloaded', timeout: BOOT_MS });
    const midway = await page.waitForFunction(() => {
      const p = window.ridgelinePage;
      const card = document.getElementById('loading');
      return p && p.stage === 'loading' && p.progress > 0.05 && p.progress < 0.95 && !card.hidden &&
        { progress: p.progress, label: document.getElementById('loading-label').textContent };
    }, { timeout: BOOT_MS, polling: 50 }).then((h) => h.jsonValue(), async () => {
      throw new Error(`the loading card never showed the download part-way; page: ${JSON.stringify(await status(page))}`);
    });
    assert.match(midway.label, /\d+%/, 'the card shows no percentage');
    await screenshot(page, '0-loading.png');
    await waitFor(page, log, 'the level screen on a slow line', inScene('LevelMenu'), BOOT_MS);
    const card = await page.evaluate(() => ({ hidden: document.getElementById('loading').hidden, stage: window.ridgelinePage.stage }));
    assert.deepEqual(card, { hidden: true, stage: 'running' }, 'the loading card stays over the game');
    await page.close();
  } finally {
    await context.close();
  }
});

// What a browser that cannot run the game shows. Each case loads the page with one thing taken
// away and expects the page's message, naming the cause, and no game.
const CANNOT_RUN = [
  {
    name: 'no WebAssembly',
    setup: (page) => page.evaluateOnNewDocument(() => { delete window.WebAssembly; }),
    message: /no WebAssembly/,
  },
  {
    name: 'no WebGL',
    setup: (page) => page.evaluateOnNewDocument(() => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/i.test(kind) ? null : original.call(this, kind, ...rest);
      };
    }),
    message: /WebGL/,
  },
  ...['ridgeline.js', 'ridgeline.wasm', 'ridgeline.data'].map((file) => ({
    name: `${file} fails to download`,
    setup: async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (r) => (r.url().endsWith(`/${file}`) ? r.abort('failed') : r.continue()));
    },
    message: /could not|stopped/,
  })),
];

test('a browser that cannot run the game is told why', { timeout: 8 * 60_000 }, async (t) => {
  // A context of its own: no offline copy from the tests above may answer instead.
  const context = await browser.createBrowserContext();
  try {
    for (const c of CANNOT_RUN) {
      await t.test(c.name, async () => {
        const page = await context.newPage();
        await page.setViewport(PHONE);
        const pageLog = [];
        page.on('pageerror', (e) => pageLog.push(`pageerror: ${e.message}`));
        try {
          await c.setup(page);
          await page.goto(server.url, { waitUntil: 'load', timeout: BOOT_MS });
          await page.waitForFunction(() => window.ridgelinePage && window.ridgelinePage.stage === 'failed', { timeout: BOOT_MS, polling: 200 })
            .catch(async () => {
              throw new Error(`no failure shown; page: ${JSON.stringify(await status(page))}\n  ${pageLog.join('\n  ')}`);
            });
          const shown = await page.evaluate(() => {
            const box = document.getElementById('message');
            return { visible: !box.hidden && box.getBoundingClientRect().width > 0, text: box.innerText, game: !!window.ridgeline };
          });
          assert.ok(shown.visible, 'the message is not visible');
          assert.match(shown.text, c.message);
          assert.equal(shown.game, false, 'the game started anyway');
          if (c.name === 'no WebGL') await screenshot(page, '5-no-webgl.png');
        } finally {
          await page.close();
        }
      });
    }
  } finally {
    await context.close();
  }
});
