// Driving the page as a phone does: touches only, with the page's bridge (window.ridgeline)
// read for state and for where to touch.
import fs from 'node:fs';
import path from 'node:path';
import { REPO } from './server.mjs';

export const ARTIFACTS = process.env.RIDGELINE_WEB_ARTIFACTS || path.join(REPO, 'build-web-artifacts');

// A 2400x1080 phone held sideways, as its browser reports it: 914x411 CSS pixels at a device
// pixel ratio of 2.625, a touch screen, a mobile viewport.
export const PHONE = { width: 914, height: 411, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };

export async function openPage(browser, log) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.setDefaultTimeout(120_000);
  page.on('console', (m) => log.push(`console.${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
  page.on('requestfailed', (r) => log.push(`requestfailed: ${r.url()} ${r.failure()?.errorText}`));
  return page;
}

export async function status(page) {
  return page.evaluate(() => ({
    page: window.ridgelinePage || null,
    game: window.ridgeline && typeof window.ridgeline.status === 'function' ? window.ridgeline.status() : null,
  })).catch((e) => ({ error: e.message }));
}

export async function screenshot(page, name) {
  fs.mkdirSync(ARTIFACTS, { recursive: true });
  const file = path.join(ARTIFACTS, name);
  await page.screenshot({ path: file });
  return file;
}

// Waits until `predicate(status)` holds for the game's window.ridgeline.status(). On a
// timeout, a failed page or a stopped game it throws with the last status, the page's last
// log lines and a screenshot, so a failure in CI explains itself.
export async function waitFor(page, log, what, predicate, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const s = await status(page);
    if (s.game && predicate(s.game)) return s.game;
    const stopped = s.page && (s.page.stage === 'failed' || s.page.stage === 'closed');
    if (stopped || Date.now() > deadline) {
      const shot = await screenshot(page, `failure-${what.replace(/[^a-z0-9]+/gi, '-')}.png`).catch((e) => `none (${e.message})`);
      throw new Error(
        `${stopped ? 'the page stopped' : `timed out after ${timeoutMs / 1000} s`} waiting for ${what}\n` +
        `last status: ${JSON.stringify(s)}\nscreenshot: ${shot}\nlast page log:\n  ${log.slice(-25).join('\n  ')}`);
    }
    await new Promise((r) => setTimeout(r, 200));
  }
}

export function inScene(name) {
  return (s) => s.scene === name && s.settled;
}

async function rect(page, name) {
  return page.evaluate((n) => window.ridgeline.widgetRect(n), name);
}

// The widget's rectangle once it is shown and has stopped moving (a window that pops up, a
// button that slides in).
export async function stillRect(page, log, name, timeoutMs = 30_000) {
  const deadline = Date.now() + timeoutMs;
  let last = null;
  for (;;) {
    const r = await rect(page, name);
    if (r && last && ['x', 'y', 'w', 'h'].every((k) => Math.abs(r[k] - last[k]) < 0.5) && r.w > 0 && r.h > 0) return r;
    last = r;
    if (Date.now() > deadline) {
      throw new Error(`widget ${name} ${r ? `never stood still (last ${JSON.stringify(r)})` : 'is not shown'}; ` +
        `status: ${JSON.stringify(await status(page))}\nlast page log:\n  ${log.slice(-15).join('\n  ')}`);
    }
    await new Promise((res) => setTimeout(res, 250));
  }
}

// Frames the game has drawn: touches are held across a few of them, as a finger is, so the
// game sees the press and the release in different frames whatever its frame rate.
async function frames(page) {
  return page.evaluate(() => window.ridgeline.status().frames);
}

export async function waitFrames(page, n, timeoutMs = 30_000) {
  const start = await frames(page);
  const deadline = Date.now() + timeoutMs;
  while ((await frames(page)) < start + n) {
    if (Date.now() > deadline) throw new Error(`the game drew fewer than ${n} frames in ${timeoutMs / 1000} s`);
    await new Promise((r) => setTimeout(r, 30));
  }
}

export async function tapWidget(page, log, name) {
  const r = await stillRect(page, log, name);
  const touch = await page.touchscreen.touchStart(r.x + r.w / 2, r.y + r.h / 2);
  await waitFrames(page, 3);
  await touch.end();
  return r;
}

// A finger put down on the widget and kept there; the caller lifts it with `.end()`.
export async function holdWidget(page, log, name) {
  const r = await stillRect(page, log, name);
  return page.touchscreen.touchStart(r.x + r.w / 2, r.y + r.h / 2);
}
