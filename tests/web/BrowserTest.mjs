// The browser build in Debian's chromium, headless on the software GPU:
// the first frame draws the scene; a save written by the desktop build opens
// in the page; mouse and touch reach the engine's input at the device pixel
// ratio; a tap on an upgrade button pays exactly its price and unlocks the
// sound; balance and level survive a reload; the console stays free of
// errors. Prints the first-frame goal line and writes
// browser-screenshot.png into the build folder.
// Usage: node BrowserTest.mjs SITE_FOLDER DESKTOP_PROGRAM
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, colourCount, finish, launch, pause, serve } from './WebTestKit.mjs';

const [folder, desktop] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const port = Number(process.env.CW_WEB_TEST_PORT || 8771);
const url = `http://127.0.0.1:${port}/`;
// The starting save: 1000 coins on level 3 of the first world, every upgrade
// at level 1, made by the desktop program from readable JSON (same format).
const saveFolder = mkdtempSync(join(tmpdir(), 'crumbleworks-web-'));
execFileSync(desktop, ['--import-save', join(here, 'RichSave.json'), '--data-dir', saveFolder], { stdio: 'ignore' });
const startSave = readFileSync(join(saveFolder, 'crumbleworks'));
rmSync(saveFolder, { recursive: true });

const server = await serve(folder, port);
const browser = await launch(); // sound waits for a tap, as in a browser people use
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  // The game reads its data folder's quick copies from localStorage at start:
  // the starting save goes there before the first load's scripts run.
  const seed = await page.evaluateOnNewDocument((text) => {
    localStorage.clear();
    localStorage.setItem('crumbleworks/crumbleworks', text);
  }, startSave.toString('latin1'));

  // Puppeteer's own evaluations count as a user's gesture, which would unlock
  // the sound: until the sound check, the page is read without one.
  const client = await page.createCDPSession();
  const quiet = async (expression) => (await client.send('Runtime.evaluate', { expression, returnByValue: true })).result.value;
  const start = Date.now();
  await page.goto(url);
  while (!(await quiet('window.crumbleworksReady === true')) && Date.now() - start < 20000) await pause(20);
  const seconds = (Date.now() - start) / 1000;
  console.log(`goal web_first_frame: ${seconds.toFixed(2)} s (goal 3 s) ${seconds <= 3 ? 'met' : 'missed'}`);
  for (let waited = 0; waited < 100 && !(await quiet('CrumbleworksAudio.status().decoded > 0')); waited++) await pause(100);
  const audioBefore = await quiet('CrumbleworksAudio.status()');
  check(audioBefore.state !== 'running' && audioBefore.started === 0 && audioBefore.decoded > 0,
        `sound waits for the first tap (context ${audioBefore.state}, ${audioBefore.decoded} clips decoded)`);
  await page.removeScriptToEvaluateOnNewDocument(seed.identifier);

  // The game's state as of its latest frame: read in an animation frame, after the game's own.
  const state = () => page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => resolve(Module.crumbleworksState()))));

  // Non-blank: the canvas shows many colours, not one clear colour.
  await pause(500);
  const colours = await colourCount(page);
  check(colours > 20, `the first frame shows the scene (${colours} colours sampled)`);

  const opened = await state();
  check(opened.balance === 1000 && opened.level === 3 && opened.upgrades.length === 3 &&
        opened.upgrades.every((u) => u.level === 1),
        `the desktop's save opens in the page (balance ${opened.balance}, level ${opened.level})`);

  // The save's primitives in the page give the desktop's results (known vectors).
  const crypto = await page.evaluate(() => {
    const c = globalThis.CrumbleworksCrypto;
    const hex = (b) => Array.from(b, (x) => x.toString(16).padStart(2, '0')).join('');
    const bytes = (h) => Uint8Array.from(h.match(/../g), (x) => parseInt(x, 16));
    const text = (b) => new TextDecoder().decode(b);
    const key = bytes('2b7e151628aed2a6abf7158809cf4f3c');
    const iv = bytes('000102030405060708090a0b0c0d0e0f');
    const sealed = c.encrypt(key, iv, bytes('6bc1bee22e409f96e93d7e117393172a'));
    let badPaddingRefused = false;
    try { c.decrypt(key, iv, sealed.slice(0, 16)); } catch { badPaddingRefused = true; }
    let badBase64Refused = false;
    try { c.base64Decode(new TextEncoder().encode('Zm9v!')); } catch { badBase64Refused = true; }
    return {
      md5: hex(c.md5(new TextEncoder().encode('abc'))),
      sealed: hex(sealed),
      opened: hex(c.decrypt(key, iv, sealed)),
      badPaddingRefused,
      encoded: text(c.base64Encode(new TextEncoder().encode('foobar'))),
      decoded: text(c.base64Decode(new TextEncoder().encode('Zm9v\nYmFy'))),
      badBase64Refused,
    };
  });
  check(crypto.md5 === '900150983cd24fb0d6963f7d28e17f72', `MD5 of "abc" (${crypto.md5})`);
  check(crypto.sealed.startsWith('7649abac8119b246cee98e9b12e9197d') && crypto.sealed.length === 64 &&
        crypto.opened === '6bc1bee22e409f96e93d7e117393172a' && crypto.badPaddingRefused,
        'AES-128-CBC with PKCS#7 padding: the known block, a padding block, and bad padding refused');
  check(crypto.encoded === 'Zm9vYmFy' && crypto.decoded === 'foobar' && crypto.badBase64Refused,
        'Base64 both ways, white space ignored, other characters refused');

  // The sounds made at start are the packaged files, byte for byte.
  const made = await page.evaluate(() => Module.FS.readdir('/assets/sounds').filter((n) => n.endsWith('.wav'))
    .map((n) => [n, Array.from(Module.FS.readFile('/assets/sounds/' + n)).join(',')]));
  const differ = made.filter(([n, bytes]) => bytes !== Array.from(readFileSync(join(here, '..', '..', 'assets', 'sounds', n))).join(','))
    .map(([n]) => n);
  check(made.length === 6 && differ.length === 0, `the ${made.length} sounds made at start are the packaged ones${differ.length ? ' (differ: ' + differ.join(', ') + ')' : ''}`);

  // From here on a phone-like screen: two device pixels to a CSS pixel.
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 2 });
  await page.waitForFunction('Module.crumbleworksState().pixelRatio === 2', { timeout: 5000 }).catch(() => {});
  const canvasSize = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  check(canvasSize[0] === 1080 && canvasSize[1] === 1920, `the canvas draws at device pixels (${canvasSize.join(' x ')})`);
  const coloursAt2 = await colourCount(page);
  check(coloursAt2 > 20, `the picture at a pixel ratio of 2 shows the scene (${coloursAt2} colours sampled)`);

  // Mouse and touch events, one a frame, and the engine's pointer state on
  // the frame that took each: CSS pixels of the canvas times the ratio,
  // touches in the order they went down.
  const steps = [
    ['touchstart', [[7, 100, 200]], [7], { count: 1, touches: [[200, 400, 'Began']] }],
    [null, [], [], { count: 1, touches: [[200, 400, 'Stationary']] }],
    ['touchmove', [[7, 120, 210]], [7], { count: 1, touches: [[240, 420, 'Moved']] }],
    ['touchstart', [[7, 120, 210], [8, 300, 500]], [8], { count: 2, touches: [[240, 420, 'Stationary'], [600, 1000, 'Began']] }],
    ['touchend', [[8, 300, 500]], [7], { count: 2, touches: [[240, 420, 'Ended'], [600, 1000, 'Stationary']] }],
    ['touchcancel', [], [8], { count: 1, touches: [[600, 1000, 'Canceled']] }],
    [null, [], [], { count: 0, touches: [] }],
    ['mousemove', [[0, 60, 90]], [], { count: 0, touches: [] }], // no button held: hover only
    ['mousedown', [[0, 50, 300]], [], { count: 1, touches: [[100, 600, 'Began']] }],
    ['mousemove', [[0, 70, 320]], [], { count: 1, touches: [[140, 640, 'Moved']] }],
    ['mouseup', [[0, 70, 320]], [], { count: 1, touches: [[140, 640, 'Ended']] }],
    [null, [], [], { count: 0, touches: [] }],
  ];
  const seen = await page.evaluate(async (steps) => {
    const canvas = document.getElementById('canvas');
    const box = canvas.getBoundingClientRect();
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve(Module.crumbleworksState().input)));
    const touch = ([identifier, x, y]) => new Touch({ identifier, target: canvas, clientX: box.left + x, clientY: box.top + y,
      pageX: box.left + x, pageY: box.top + y, screenX: box.left + x, screenY: box.top + y });
    const results = [];
    const down = new Map(); // finger -> its last point, for the event's `touches`
    for (const [type, points, changed] of steps) {
      if (type && type.startsWith('touch')) {
        points.forEach((p) => down.set(p[0], p));
        const changedTouches = changed.map((id) => touch(down.get(id)));
        if (type === 'touchend' || type === 'touchcancel') changed.forEach((id) => down.delete(id));
        const touches = [...down.values()].map(touch);
        canvas.dispatchEvent(new TouchEvent(type, { touches, targetTouches: touches, changedTouches, bubbles: true, cancelable: true }));
      } else if (type) {
        const [, x, y] = points[0];
        canvas.dispatchEvent(new MouseEvent(type, { clientX: box.left + x, clientY: box.top + y, button: 0,
          buttons: type === 'mouseup' || type === 'mousemove' && !down.has('mouse') ? 0 : 1, bubbles: true }));
        if (type === 'mousedown') down.set('mouse', true); else if (type === 'mouseup') down.delete('mouse');
      }
      results.push(await frame());
    }
    return results;
  }, steps);
  const inputFaults = [];
  steps.forEach(([type, , , want], i) => {
    const got = seen[i];
    const same = got.touchCount === want.count && got.touches.length === want.touches.length &&
      want.touches.every(([x, y, phase], k) => Math.abs(got.touches[k].x - x) < 0.01 &&
        Math.abs(got.touches[k].y - y) < 0.01 && got.touches[k].phase === phase);
    if (!same) inputFaults.push(`step ${i + 1} (${type ?? 'no event'}): ${JSON.stringify(got)}`);
  });
  check(inputFaults.length === 0, `mouse and touch reach the engine's input at the pixel ratio${inputFaults.length ? ': ' + inputFaults.join('; ') : ''}`);

  // A real tap on the cheapest upgrade pays exactly its price, once, and raises its level.
  const before = await state();
  const upgrade = before.upgrades.filter((u) => u.shown && !u.max && u.price <= before.balance)
    .sort((a, b) => a.price - b.price)[0];
  check(upgrade !== undefined, `an upgrade is affordable on ${before.balance} coins`);
  if (upgrade) {
    const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return { left: r.left, top: r.top }; });
    await page.touchscreen.tap(box.left + upgrade.x + upgrade.w / 2, box.top + upgrade.y + upgrade.h / 2);
    await page.waitForFunction((name, level) => Module.crumbleworksState().upgrades.find((u) => u.name === name).level > level,
      { timeout: 3000 }, upgrade.name, upgrade.level).catch(() => {});
    const after = await state();
    const changes = after.balanceChanges;
    const since = [before.balance, ...changes.latest.slice(changes.latest.length - (changes.count - before.balanceChanges.count))];
    const drops = [];
    for (let i = 1; i < since.length; i++) if (since[i] < since[i - 1]) drops.push(since[i - 1] - since[i]);
    const bought = after.upgrades.find((u) => u.name === upgrade.name);
    check(bought.level === upgrade.level + 1 && drops.length === 1 && drops[0] === upgrade.price,
          `a tap on ${upgrade.name} (price ${upgrade.price}) lowers the balance by its price ` +
          `(balance ${before.balance} -> ${after.balance}, drops ${drops.join(', ') || 'none'}, level ${bought.level})`);
  }
  await page.waitForFunction(() => CrumbleworksAudio.status().started > 0, { timeout: 5000 }).catch(() => {});
  const audioAfter = await page.evaluate(() => CrumbleworksAudio.status());
  check(audioAfter.state === 'running' && audioAfter.started > 0,
        `the first tap unlocks the sound, which plays through the bridge (context ${audioAfter.state}, ${audioAfter.started} clips started)`);
  await page.screenshot({ path: join(folder, '..', 'browser-screenshot.png'), clip: { x: 0, y: 0, width: 540, height: 960, scale: 0.5 } });

  // Leaving the page saves the game; once that reached IndexedDB, a reload reads it back:
  // the balance and level as they were when the page went.
  const left = await page.evaluate(async () => {
    window.dispatchEvent(new Event('pagehide'));
    const s = Module.crumbleworksState();
    await Module.crumbleworksDataStored();
    return s;
  });
  await page.reload();
  await page.waitForFunction('window.crumbleworksReady === true', { timeout: 20000 });
  const back = await state();
  const levels = (s) => s.upgrades.map((u) => `${u.name} ${u.level}`).join(', ');
  check(back.balance === left.balance && back.level === left.level && levels(back) === levels(left),
        `balance, level and upgrades are kept across a reload (${back.balance} coins, level ${back.level}, ${levels(back)})`);

  // A plain reload: the browser's own pagehide saves (the record's time changes), and that
  // save, not the one before it, is read back, though IndexedDB had no time to store it.
  const readSave = () => page.evaluate(() => Module.FS.readFile('/crumbleworks/crumbleworks', { encoding: 'utf8' }));
  await pause(1500);
  const saved = await readSave();
  await page.reload();
  await page.waitForFunction('window.crumbleworksReady === true', { timeout: 20000 });
  check(await readSave() !== saved, 'a plain reload keeps the save written as the page went');
  check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.kill();
}
finish();
