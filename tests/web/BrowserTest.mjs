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
  check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.kill();
}
process.exit(failures === 0 ? 0 : 1);
