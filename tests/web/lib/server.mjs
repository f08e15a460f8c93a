// Starts scripts/serve-web on a free port for one test file and stops it after.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const REPO = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..');
export const BUILD_WEB = path.join(REPO, 'build-web');

export function startServer({ port = 0 } = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(REPO, 'scripts', 'serve-web'), String(port)], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    let out = '';
    let err = '';
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`serve-web printed no address within 20 s; stderr: ${err}`));
    }, 20_000);
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({
          url: m[0],
          port: Number(m[1]),
          stop: () => new Promise((done) => {
            // Gone already (a signal leaves exitCode null and sets signalCode).
            if (child.exitCode !== null || child.signalCode !== null) return done();
            child.once('exit', () => done());
            child.kill('SIGTERM');
          }),
        });
      }
    });
    child.stderr.on('data', (chunk) => { err += chunk; });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`serve-web exited (${code}) before serving: ${err.trim()}`));
    });
  });
}
