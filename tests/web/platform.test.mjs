// The page's platform layer, as a phone exercises it: several fingers at once on the pedals,
// the tab hidden in the middle of a run, and the screen turned to portrait and back at another
// pixel ratio. One page, one run: the checks share the boot.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';

import { findChromium, freshProfile, launch } from './lib/chromium.mjs';
import { BUILD_WEB, startServer } from './lib/server.mjs';
import { PHONE, openPage, status, screenshot, waitFor, inScene, tapWidget, holdWidget, waitFrames } from './lib/game.mjs';

const BOOT_MS = 120_000;
const SCENE_MS = 90_000;

let server;
let profile;
let browser;
let page;
const log = [];

before(async () => {
  const executable = findChromium();
  assert.ok(executable, 'no Chromium found: set CHROMIUM or install the chromium package');
  assert.ok(fs.existsSync(path.join(BUILD_WEB, 'index.html')), `${BUILD_WEB} has no index.html: run bash scripts/build-web`);
  server = await startServer();
  profile = freshProfile();
  browser = await launch(executable, profile);
  page = await openPage(browser, log);
  await page.goto(server.url, { waitUntil: 'load', timeout: BOOT_MS });
  await waitFor(page, log, 'the level screen', inScene('LevelMenu'), BOOT_MS);
  await tapWidget(page, log, 'PlayButton');
  await waitFor(page, log, 'the garage', inScene('GarageMenu'), SCENE_MS);
  await tapWidget(page, log, 'StartButton');
  await waitFor(page, log, 'a run in play', (g) => g.runState === 'Play' && g.settled, SCENE_MS);
});

after(async () => {
  await browser?.close().catch(() => {});
  await server?.stop();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

async function game() {
  return (await status(page)).game;
}

test('two fingers on the pedals reach the game together, and each lifts on its own', async () => {
  const gas = await holdWidget(page, log, 'GasPedal');
  const brake = await holdWidget(page, log, 'BrakePedal');
  try {
    await waitFrames(page, 3);
    let g = await game();
    assert.equal(g.touches, 2, `fingers the game holds: ${JSON.stringify(g)}`);
    assert.deepEqual(g.pedals, { brake: true, gas: true });
    await brake.end();
    await waitFrames(page, 3);
    g = await game();
    assert.equal(g.touches, 1);
    assert.deepEqual(g.pedals, { brake: false, gas: true }, 'lifting the brake finger let go of the gas too');
  } finally {
    await brake.end().catch(() => {});
    await gas.end().catch(() => {});
  }
  await waitFrames(page, 3);
  assert.deepEqual((await game()).pedals, { brake: false, gas: false });
});

test('a hidden tab pauses the run through the game\'s own pause window', async () => {
  assert.equal((await game()).runState, 'Play');
  const other = await browser.newPage();
  try {
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 10_000 });
    // Hidden tabs draw no frames: the pause happened in the page's own event.
    assert.equal((await game()).runState, 'Paused');
  } finally {
    await page.bringToFront();
    await other.close();
  }
  await waitFrames(page, 5);
  const g = await game();
  assert.equal(g.runState, 'Paused', 'coming back does not resume the run by itself');
  assert.ok(await page.evaluate(() => window.ridgeline.widgetRect('PauseWindow')), 'the pause window is not shown');
  await screenshot(page, 'platform-paused.png');
});

test('the canvas follows a turn to portrait and back at another pixel ratio', async () => {
  const canvas = () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, dpr: window.devicePixelRatio };
  });
  const views = [
    { ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false },
    { ...PHONE, width: 800, height: 360, deviceScaleFactor: 3 },
    PHONE,
  ];
  for (const view of views) {
    await page.setViewport(view);
    let c;
    for (let i = 0; i < 50; i++) {
      await waitFrames(page, 2);
      c = await canvas();
      if (c.cssW === view.width && Math.abs(c.w - view.width * view.deviceScaleFactor) <= 1) break;
    }
    assert.equal(c.cssW, view.width, `CSS size ${JSON.stringify(c)} for ${JSON.stringify(view)}`);
    assert.ok(Math.abs(c.w - view.width * view.deviceScaleFactor) <= 1 &&
              Math.abs(c.h - view.height * view.deviceScaleFactor) <= 1,
              `backing store ${c.w}x${c.h} for ${view.width}x${view.height} at ${view.deviceScaleFactor}`);
  }
  // The game lays out for the new size: a widget's place on the page stays inside the page.
  const r = await page.evaluate(() => window.ridgeline.widgetRect('GasPedal'));
  assert.ok(r && r.x >= 0 && r.x + r.w <= PHONE.width + 1 && r.y + r.h <= PHONE.height + 1, `GasPedal at ${JSON.stringify(r)}`);
});
