// Finding and starting the machine's own Chromium: the test never downloads a browser.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const NAMES = ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable'];

// $CHROMIUM when set (it must then exist), else the first of the usual names on the PATH.
export function findChromium() {
  if (process.env.CHROMIUM) {
    if (!isExecutable(process.env.CHROMIUM)) throw new Error(`CHROMIUM=${process.env.CHROMIUM} is not an executable file`);
    return process.env.CHROMIUM;
  }
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of NAMES) {
      const candidate = path.join(dir, name);
      if (isExecutable(candidate)) return candidate;
    }
  }
  return null;
}

function isExecutable(file) {
  try {
    fs.accessSync(file, fs.constants.X_OK);
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

export function freshProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'ridgeline-chromium-'));
}

// Headless, no GPU: WebGL runs on SwiftShader, asked for by name so it keeps working where
// Chromium stops falling back to it on its own. Nothing reaches out to the network on its own
// (updates, sync, field trials), and the sandbox is left on unless we are root, where Chromium
// refuses to start with it.
export function chromiumArgs() {
  const args = [
    '--headless',
    '--disable-gpu',
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-quic',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-dev-shm-usage',
    '--mute-audio',
    // Frames keep coming while the page is in the background of a headless session.
    '--disable-background-timer-throttling',
    '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

// One more try after a failed start: a start that times out once on a loaded machine is not a
// fault of the game.
export async function launch(executablePath, userDataDir) {
  try {
    return await launchOnce(executablePath, userDataDir);
  } catch (e) {
    console.log(`# Chromium did not start (${e.message.split('\n')[0]}); trying once more`);
    await new Promise((r) => setTimeout(r, 3000));
    return launchOnce(executablePath, userDataDir);
  }
}

function launchOnce(executablePath, userDataDir) {
  return puppeteer.launch({
    executablePath,
    headless: true,
    // A profile of the caller's (puppeteer passes it as --user-data-dir), kept after close so
    // a test can start the browser again on the same saves.
    userDataDir,
    args: chromiumArgs(),
    protocolTimeout: 180_000,
    timeout: 60_000,
  });
}

// Whether Chromium starts here and draws WebGL: the one condition under which the browser
// tests may be skipped. Returns {ok, reason, version}.
export async function probe() {
  let executable;
  try {
    executable = findChromium();
  } catch (e) {
    return { ok: false, reason: e.message };
  }
  if (!executable) return { ok: false, reason: 'no Chromium found (set CHROMIUM or install the chromium package)' };
  const profile = freshProfile();
  let browser;
  try {
    browser = await launchOnce(executable, profile);
    const page = await browser.newPage();
    const webgl = await page.evaluate(() => !!document.createElement('canvas').getContext('webgl'));
    return { ok: true, version: await browser.version(), executable, webgl };
  } catch (e) {
    return { ok: false, reason: `${executable} did not start: ${e.message.split('\n')[0]}` };
  } finally {
    if (browser) await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
