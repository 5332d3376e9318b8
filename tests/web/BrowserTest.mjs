// The browser build in Debian's chromium, headless on the software GPU:
// the first frame draws the scene, the console stays free of errors, and the
// data folder (save and preferences) survives a reload. Prints the first-frame
// and download-size goal lines. Usage: node BrowserTest.mjs BUILD_WEB_FOLDER
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

const folder = process.argv[2];
const port = 8700 + Math.floor(Math.random() * 200);
const url = `http://127.0.0.1:${port}/`;
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}

const files = ['index.html', 'crypto-bridge.js', 'audio-bridge.js', 'crumbleworks.js', 'crumbleworks.wasm', 'crumbleworks.data'];
const gzipped = files.reduce((sum, f) => sum + gzipSync(readFileSync(join(folder, f)), { level: 9 }).length, 0);
const megabytes = gzipped / (1024 * 1024);
console.log(`goal web_download_size: ${megabytes.toFixed(2)} MB (goal 3 MB) ${megabytes <= 3 ? 'met' : 'missed'}`);

const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1'], { cwd: folder, stdio: 'ignore' });
const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--window-size=540,960'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // chromium refuses root otherwise
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 540, height: 960 });
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(e.message));
  for (let attempt = 0; attempt < 50; attempt++) { // the server takes a moment to listen
    try { await fetch(url); break; } catch { await new Promise((r) => setTimeout(r, 100)); }
  }

  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction('window.crumbleworksReady === true', { timeout: 20000 });
  const seconds = (Date.now() - start) / 1000;
  console.log(`goal web_first_frame: ${seconds.toFixed(2)} s (goal 3 s) ${seconds <= 3 ? 'met' : 'missed'}`);

  // Non-blank: the canvas shows many colours, not one clear colour.
  await new Promise((r) => setTimeout(r, 500));
  // Read right after the game's own animation frame, while its drawing is in the buffer.
  const colours = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
    const canvas = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = canvas.width; copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const data = context.getImageData(0, 0, copy.width, copy.height).data;
    const seen = new Set();
    for (let i = 0; i < data.length; i += 4 * 97) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
    resolve(seen.size);
  })));
  check(colours > 20, `the first frame shows the scene (${colours} colours sampled)`);
  await page.screenshot({ path: join(folder, 'browser-screenshot.png') });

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

  // Taps reach the game (touch and mouse) and unlock the sound, without errors.
  await page.touchscreen.tap(270, 400);
  await page.mouse.click(270, 400);
  await new Promise((r) => setTimeout(r, 300));
  check(await page.evaluate(() => window.crumbleworksReady === true), 'the game runs on after taps');

  // Leaving the page saves the game; once that reached IndexedDB, a reload reads it back.
  await page.evaluate(async () => { window.dispatchEvent(new Event('pagehide')); await Module.crumbleworksDataStored(); });
  await page.reload();
  await page.waitForFunction('window.crumbleworksReady === true', { timeout: 20000 });
  const saved = await page.evaluate(() => Module.FS.readdir('/crumbleworks'));
  check(saved.includes('crumbleworks'), `the save is back after a reload (data folder: ${saved.join(', ')})`);

  // A plain reload: the browser's own pagehide saves (the record's time changes), and that
  // save, not the one before it, is read back, though IndexedDB had no time to store it.
  const readSave = () => page.evaluate(() => Module.FS.readFile('/crumbleworks/crumbleworks', { encoding: 'utf8' }));
  await new Promise((r) => setTimeout(r, 1500));
  const before = await readSave();
  await page.reload();
  await page.waitForFunction('window.crumbleworksReady === true', { timeout: 20000 });
  check(await readSave() !== before, 'a plain reload keeps the save written as the page went');
  check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.kill();
}
process.exit(failures === 0 ? 0 : 1);
