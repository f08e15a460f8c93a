// The page's two first loads as a phone meets them, in headless Chromium (tests/web's set-up):
// boot to the level screen, then the garage and the first run. For each: the longest frame
// the game ran (its work by the page's own clock, window.ridgeline.frameLog(), the page's very
// first frame left out: that is the page starting, firstFrameMs) and the screen it was
// polled on, and how long after the screen showed its music started. (Chromium's long tasks
// say nothing here: with software WebGL every frame's task is 50 ms and more.)
//
// Usage (after `bash scripts/build-web` and `(cd tests/web && npm ci)`):
//   node bench/web/first_loads.mjs [--rounds N] [BUILD_WEB_DIR ...]
// With several folders (say a copy of build-web/ from before a change and the current one) the
// rounds take them in turn, each in a fresh browser profile, so a loaded machine weighs on both
// alike. Prints one JSON line per round and a summary of medians per folder.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { findChromium, freshProfile, launch } from '../../tests/web/lib/chromium.mjs';
import { openPage, status, tapWidget, stillRect, waitFor } from '../../tests/web/lib/game.mjs';

const REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

function parseArgs(argv) {
  const out = { rounds: 3, builds: [] };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--rounds') out.rounds = Number(argv[++i]);
    else out.builds.push(path.resolve(argv[i]));
  }
  if (!out.builds.length) out.builds.push(path.join(REPO, 'build-web'));
  return out;
}

// scripts/serve-web serves the build-web/ beside its own folder: a copy of it in a temporary
// folder next to a link to the build measured serves that build.
function serve(build) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ridgeline-bench-web-'));
  fs.mkdirSync(path.join(dir, 'scripts'));
  fs.copyFileSync(path.join(REPO, 'scripts', 'serve-web'), path.join(dir, 'scripts', 'serve-web'));
  fs.symlinkSync(build, path.join(dir, 'build-web'));
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(dir, 'scripts', 'serve-web'), '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    let text = '';
    child.stdout.on('data', (c) => {
      text += c;
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (m) resolve({ url: m[0], stop: () => { child.kill('SIGTERM'); fs.rmSync(dir, { recursive: true, force: true }); } });
    });
    child.on('exit', (code) => reject(new Error(`serve-web exited ${code}`)));
  });
}

// Polls the game's status and frame log every 100 ms, keeping a timeline by the page's clock
// and every frame's work with the scene it was polled in.
function recorder(page) {
  const samples = [];
  const frames = [];
  let stopped = false;
  const loop = (async () => {
    while (!stopped) {
      const after = frames.length ? frames[frames.length - 1].n : 0;
      const s = await page.evaluate((a) => ({
        t: performance.now(),
        game: window.ridgeline ? window.ridgeline.status() : null,
        log: window.ridgeline ? window.ridgeline.frameLog(a) : null,
      }), after).catch(() => null);
      if (s && s.game) {
        samples.push({ t: s.t, game: s.game });
        s.log.workMs.forEach((ms, i) => frames.push({ n: s.log.first + i, ms, t: s.t, scene: s.game.scene }));
      }
      await new Promise((r) => setTimeout(r, 100));
    }
  })();
  return { samples, frames, stop: async () => { stopped = true; await loop; } };
}

// The figures of one phase: its frames from `from` to `to` (page ms, as polled), and when its
// music started after `shownAt`.
function phase(rec, from, to, shownAt, musicPrefix) {
  const inside = rec.frames.filter((f) => f.n > 1 && f.t >= from && f.t <= to);
  const longest = inside.reduce((a, f) => (f.ms > a.ms ? f : a), { ms: 0, scene: '' });
  const heard = rec.samples.find((s) => s.t >= shownAt && s.game.music && s.game.music.playing &&
    s.game.music.volume > 0 && s.game.music.clip.startsWith(musicPrefix));
  const over = (ms) => inside.filter((f) => f.ms > ms).length;
  return {
    longestFrameMs: +longest.ms.toFixed(1),
    longestIn: longest.scene,
    framesOver20ms: over(20),
    frames: inside.length,
    musicAfterShownMs: heard ? Math.round(heard.t - shownAt) : null,
  };
}

async function round(executable, build) {
  const server = await serve(build);
  const profile = freshProfile();
  const browser = await launch(executable, profile);
  const log = [];
  try {
    const page = await openPage(browser, log);
    const rec = recorder(page);
    await page.goto(server.url, { waitUntil: 'load', timeout: 120_000 });
    await waitFor(page, log, 'the level screen', (g) => g.scene === 'LevelMenu' && g.settled, 120_000);
    // The screen's songs (and anything else it finishes after it shows) get a few seconds.
    await new Promise((r) => setTimeout(r, 4000));
    await stillRect(page, log, 'PlayButton');
    const garageAt = await page.evaluate(() => performance.now());
    await tapWidget(page, log, 'PlayButton');
    await waitFor(page, log, 'the garage', (g) => g.scene === 'GarageMenu' && g.settled, 90_000);
    await stillRect(page, log, 'StartButton');
    const runAt = await page.evaluate(() => performance.now());
    await tapWidget(page, log, 'StartButton');
    await waitFor(page, log, 'a level', (g) => g.scene.startsWith('Level_') && g.settled, 90_000);
    await new Promise((r) => setTimeout(r, 5000));
    await rec.stop();
    if (process.env.SHOW_LOG) for (const l of log) if (l.includes('TIMING')) console.log(l);
    const s = rec.samples;
    const menuShown = s.find((x) => x.game.scene === 'LevelMenu').t;
    const levelShown = s.find((x) => x.game.scene.startsWith('Level_')).t;
    return {
      firstFrameMs: Math.round(s[0].game.firstFrameMs),
      levelScreen: phase(rec, 0, garageAt, menuShown, 'menu_'),
      garage: phase(rec, garageAt, runAt, garageAt, 'menu_'),
      run: phase(rec, runAt, s[s.length - 1].t, levelShown, 'level_'),
    };
  } finally {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
    server.stop();
  }
}

function median(v) {
  const s = v.filter((x) => x !== null).sort((a, b) => a - b);
  return s.length ? s[Math.floor(s.length / 2)] : null;
}

const args = parseArgs(process.argv.slice(2));
const executable = findChromium();
if (!executable) throw new Error('no Chromium found: bash scripts/install-web-test-deps');
const results = new Map(args.builds.map((b) => [b, []]));
for (let r = 0; r < args.rounds; r++) {
  for (const build of args.builds) {
    const got = await round(executable, build);
    results.get(build).push(got);
    console.log(JSON.stringify({ build, round: r, load: os.loadavg()[0].toFixed(1), ...got }));
  }
}
for (const [build, rounds] of results) {
  const pick = (f) => median(rounds.map(f));
  const line = (k) => `longest frame ${pick((x) => x[k].longestFrameMs)} ms (${rounds.map((x) => `${x[k].longestFrameMs} in ${x[k].longestIn}`).join(', ')}), ` +
    `frames over 20 ms ${pick((x) => x[k].framesOver20ms)}, music ${pick((x) => x[k].musicAfterShownMs)} ms after it shows`;
  console.log(`${build}: medians of ${rounds.length}\n  boot to the level screen: ${line('levelScreen')}\n  level screen to the garage: ${line('garage')}\n  garage to the first run: ${line('run')}`);
}
