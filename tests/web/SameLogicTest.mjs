// The web build plays the same game as the desktop: the headless run with
// the auto-player, built with the web toolchain and run under node, gives the
// desktop program's summary for the same seed and game time (lines that
// depend on the machine, such as the temp folder the save went to, left out).
// Usage: node SameLogicTest.mjs BUILD_WEB_FOLDER DESKTOP_PROGRAM ASSETS_FOLDER
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const [folder, desktop, assets] = process.argv.slice(2).map((p) => resolve(p));
const run = ['--headless', '--seconds', '600', '--seed', '1', '--assets', assets];
const web = (extra) => ['node', ['--require', join(folder, 'crypto-bridge.js'), join(folder, 'crumbleworks-headless.js'), ...run, ...extra]];
const native = (extra) => [desktop, [...run, ...extra]];

// The printed summary, and the JSON one as well when the program writes one.
const json = execFileSync(desktop, ['--help'], { encoding: 'utf8' }).includes('--summary');
const machineOnly = /wall|speed.?up|real.?time|\/tmp\/|folder|path/i;
function summary([program, args]) {
  const scratch = mkdtempSync(join(tmpdir(), 'crumbleworks-same-'));
  try {
    const file = join(scratch, 'summary.json');
    const printed = execFileSync(program, [...args, ...(json ? ['--summary', file] : [])], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'] });
    const lines = printed.split('\n').map((line) => line.replace(/written to .*/, 'written'))
      .filter((line) => !machineOnly.test(line)).join('\n');
    return !json ? lines : lines + '\n' + JSON.stringify(JSON.parse(readFileSync(file, 'utf8')),
      (key, value) => (machineOnly.test(key) ? undefined : value), 2);
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

const expected = summary(native([]));
const got = summary(web([]));
const same = expected === got;
console.log(`${same ? 'ok' : 'FAILED'}: the web build's headless run gives the desktop's printed${json ? ' and JSON' : ''} summary (seed 1, 600 s)`);
if (!same) {
  const a = expected.split('\n');
  const b = got.split('\n');
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    if (a[i] !== b[i]) console.log(`  desktop: ${a[i] ?? '(none)'}\n  web:     ${b[i] ?? '(none)'}`);
  }
}
process.exit(same ? 0 : 1);
