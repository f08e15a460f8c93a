// Exit 0 when Chromium starts here (and says whether it has WebGL), 3 when it cannot: the one
// case in which the browser tests are skipped rather than failed.
import { probe } from './lib/chromium.mjs';

// A second try: a start that fails once (a slow machine, a busy disk) is not "cannot start".
let result = await probe();
if (!result.ok) result = await probe();
if (!result.ok) {
  console.log(`check-chromium: ${result.reason}`);
  process.exit(3);
}
console.log(`check-chromium: ${result.version} at ${result.executable}, WebGL ${result.webgl ? 'available' : 'MISSING'}`);

