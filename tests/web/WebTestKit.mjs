// What the browser tests share: their checks and verdict, the site's server,
// chromium on the software GPU, and reading the canvas.
import { spawn } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// One line a check; finish() ends the test, failed when any check failed.
let failures = 0;
export function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
}
export function finish() {
  process.exit(failures === 0 ? 0 : 1);
}

// web/serve.mjs on the site folder; resolves once it answers.
export async function serve(folder, port) {
  const server = spawn('node', [join(here, '..', '..', 'web', 'serve.mjs'), folder, String(port)], { stdio: 'ignore' });
  for (let attempt = 0; attempt < 50; attempt++) {
    try { await fetch(`http://127.0.0.1:${port}/`); break; } catch { await pause(100); }
  }
  return server;
}

export function launch(extraArgs = []) {
  const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--window-size=540,960',
    '--autoplay-policy=document-user-activation-required', ...extraArgs];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox'); // chromium refuses root otherwise
  return puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
}

// Colours sampled from the canvas, read right after the game's own animation
// frame, while its drawing is in the buffer.
export function colourCount(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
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
}
