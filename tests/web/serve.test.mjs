// scripts/serve-web: the types a browser needs, gzip when asked, this machine only, and
// nothing outside build-web/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

import { BUILD_WEB, REPO, startServer } from './lib/server.mjs';

let server;
before(async () => {
  assert.ok(fs.existsSync(path.join(BUILD_WEB, 'index.html')), `${BUILD_WEB} has no index.html: run bash scripts/build-web`);
  server = await startServer();
});
after(async () => { await server?.stop(); });

// A raw request: the path goes out exactly as written (fetch() would resolve "..").
function request(rawPath, { method = 'GET', headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port: server.port, path: rawPath, method, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', reject);
    req.end();
  });
}

test('files are served with the types a browser insists on', async () => {
  const cases = [
    ['/', 'text/html; charset=utf-8', 'index.html'],
    ['/index.html', 'text/html; charset=utf-8', 'index.html'],
    ['/ridgeline.js', 'text/javascript; charset=utf-8', 'ridgeline.js'],
    ['/ridgeline.wasm', 'application/wasm', 'ridgeline.wasm'],
    ['/ridgeline.data', 'application/octet-stream', 'ridgeline.data'],
    ['/manifest.webmanifest', 'application/manifest+json', 'manifest.webmanifest'],
    ['/icon-192.png', 'image/png', 'icon-192.png'],
    ['/sw.js?v=1', 'text/javascript; charset=utf-8', 'sw.js'],
  ];
  for (const [url, type, file] of cases) {
    const res = await request(url);
    assert.equal(res.status, 200, url);
    assert.equal(res.headers['content-type'], type, url);
    assert.equal(res.headers['content-encoding'], undefined, `${url}: compressed without being asked`);
    assert.ok(res.body.equals(fs.readFileSync(path.join(BUILD_WEB, file))), `${url}: not the file's bytes`);
  }
  const head = await request('/ridgeline.wasm', { method: 'HEAD' });
  assert.equal(head.status, 200);
  assert.equal(Number(head.headers['content-length']), fs.statSync(path.join(BUILD_WEB, 'ridgeline.wasm')).size);
  assert.equal(head.body.length, 0);
});

test('gzip is sent only to a client that takes it', async () => {
  const wasm = fs.readFileSync(path.join(BUILD_WEB, 'ridgeline.wasm'));
  const cases = [
    ['gzip, deflate, br', 'gzip'],
    ['br;q=1.0, gzip;q=0.5', 'gzip'],
    ['*', 'gzip'],
    ['gzip;q=0', undefined],
    ['br', undefined],
    ['identity', undefined],
  ];
  for (const [accept, expected] of cases) {
    const res = await request('/ridgeline.wasm', { headers: { 'Accept-Encoding': accept } });
    assert.equal(res.status, 200, accept);
    assert.equal(res.headers['content-encoding'], expected, accept);
    assert.equal(res.headers.vary, 'Accept-Encoding');
    assert.equal(Number(res.headers['content-length']), res.body.length, accept);
    const body = expected === 'gzip' ? zlib.gunzipSync(res.body) : res.body;
    assert.ok(body.equals(wasm), `${accept}: the body is not the wasm`);
  }
  // Pictures are compressed already.
  const png = await request('/icon-512.png', { headers: { 'Accept-Encoding': 'gzip' } });
  assert.equal(png.headers['content-encoding'], undefined);
});

test('nothing outside build-web is served', async () => {
  const link = path.join(BUILD_WEB, 'serve-test-link.txt');
  fs.rmSync(link, { force: true });
  fs.symlinkSync(path.join(REPO, 'README.md'), link);
  try {
    const readme = fs.readFileSync(path.join(REPO, 'README.md'));
    const refused = [
      '/../README.md', '/..%2fREADME.md', '/%2e%2e/README.md', '/%2E%2E%2FREADME.md', '/./../README.md',
      '/..\\README.md', '/%5c..%5cREADME.md', '//etc/passwd', '/%2fetc%2fpasswd', '/../../../../etc/passwd',
      '/index.html%00.png', '/%ff', '/serve-test-link.txt', '/no-such-file', 'README.md',
    ];
    for (const url of refused) {
      const res = await request(url);
      assert.equal(res.status, 404, `${url} answered ${res.status}`);
      assert.ok(!res.body.includes(readme.subarray(0, 40)) && !res.body.includes('root:'), `${url} leaked a file`);
    }
    const post = await request('/index.html', { method: 'POST' });
    assert.equal(post.status, 501, 'only GET and HEAD are answered');
  } finally {
    fs.rmSync(link, { force: true });
  }
});

test('it listens on 127.0.0.1 alone and says so on a bad port', () => {
  // /proc/net/tcp lists listening sockets (state 0A) as hex address:port; 0100007F is 127.0.0.1.
  const hexPort = server.port.toString(16).toUpperCase().padStart(4, '0');
  const listening = fs.readFileSync('/proc/net/tcp', 'utf8').split('\n').slice(1)
    .map((l) => l.trim().split(/\s+/)).filter((f) => f[3] === '0A' && f[1]?.endsWith(`:${hexPort}`)).map((f) => f[1]);
  assert.deepEqual(listening, [`0100007F:${hexPort}`]);
  const v6 = fs.existsSync('/proc/net/tcp6') ? fs.readFileSync('/proc/net/tcp6', 'utf8') : '';
  assert.ok(!v6.split('\n').some((l) => l.includes(`:${hexPort} `) && l.includes(' 0A ')), 'it also listens on IPv6');

  for (const port of ['http', '-1', '65536']) {
    const run = spawnSync('python3', [path.join(REPO, 'scripts', 'serve-web'), port], { encoding: 'utf8', timeout: 20_000 });
    assert.equal(run.status, 2, `port ${port}: ${run.stderr}`);
    assert.match(run.stderr, /port must be a number/);
  }
});
