// What the build hands to the browser: its compressed size against the phone budget, and the
// service worker stamped so each build replaces the last.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { BUILD_WEB, REPO } from './lib/server.mjs';

// Everything a first visit downloads.
const DOWNLOAD = ['index.html', 'ridgeline.js', 'ridgeline.wasm', 'ridgeline.data', 'manifest.webmanifest', 'sw.js', 'icon-192.png', 'icon-512.png'];
const BUDGET = 6_000_000;  // bytes, compressed as the server sends them (gzip -9)

test('the download fits the budget compressed', (t) => {
  const rows = [];
  let gzipTotal = 0;
  let brotliTotal = 0;
  let rawTotal = 0;
  for (const name of DOWNLOAD) {
    const file = path.join(BUILD_WEB, name);
    assert.ok(fs.existsSync(file), `${file} is missing: run bash scripts/build-web`);
    const bytes = fs.readFileSync(file);
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    const br = zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }).length;
    rows.push(`${name.padEnd(22)} ${String(bytes.length).padStart(10)} ${String(gz).padStart(10)} ${String(br).padStart(10)}`);
    rawTotal += bytes.length;
    gzipTotal += gz;
    brotliTotal += br;
  }
  const table = [`${'file'.padEnd(22)} ${'bytes'.padStart(10)} ${'gzip -9'.padStart(10)} ${'brotli'.padStart(10)}`, ...rows,
    `${'total'.padEnd(22)} ${String(rawTotal).padStart(10)} ${String(gzipTotal).padStart(10)} ${String(brotliTotal).padStart(10)}`];
  for (const line of table) t.diagnostic(line);
  console.log(`# web download: ${gzipTotal} bytes gzip -9, ${brotliTotal} brotli, ${rawTotal} raw; budget ${BUDGET}`);
  assert.ok(gzipTotal <= BUDGET, `the download is ${gzipTotal} bytes gzipped, over the ${BUDGET} budget`);
});

test('each build stamps its own service worker', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'ridgeline-finish-'));
  const finish = () => spawnSync('python3', [path.join(REPO, 'web', 'finish_build.py'), dir], { encoding: 'utf8' });
  try {
    const missing = finish();
    assert.equal(missing.status, 1, 'a build without its compiled files must fail');
    assert.match(missing.stderr, /lacks index\.html, ridgeline\.js/);

    for (const f of ['index.html', 'ridgeline.js', 'ridgeline.wasm', 'ridgeline.data']) fs.writeFileSync(path.join(dir, f), `${f} one`);
    assert.equal(finish().status, 0);
    const stamp = () => /const BUILD = "([0-9a-f]{16})";/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))?.[1];
    const first = stamp();
    assert.ok(first, 'sw.js carries no build hash');
    for (const f of ['manifest.webmanifest', 'icon-192.png', 'icon-512.png']) assert.ok(fs.existsSync(path.join(dir, f)), `${f} not copied`);

    assert.equal(finish().status, 0);
    assert.equal(stamp(), first, 'the same files must give the same worker');
    fs.writeFileSync(path.join(dir, 'ridgeline.data'), 'ridgeline.data two');
    assert.equal(finish().status, 0);
    assert.notEqual(stamp(), first, 'new data must give a new worker');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the manifest installs as a fullscreen landscape app with both icons', () => {
  const manifest = JSON.parse(fs.readFileSync(path.join(REPO, 'web', 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'Ridgeline');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
  for (const size of [192, 512]) {
    const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
    assert.ok(icon, `no ${size} icon`);
    const png = fs.readFileSync(path.join(REPO, 'web', icon.src));
    assert.equal(png.subarray(1, 4).toString(), 'PNG', `${icon.src} is not a PNG`);
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size], `${icon.src} is not ${size}x${size}`);
  }
});
