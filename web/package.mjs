// Makes the folder a static host serves (build-web/site): the build's files
// under names that carry a hash of their content (cached for good), the
// page with their names and sizes written in, the app manifest and its
// icons, and the service worker whose cache is named after all the files'
// hashes. Next to each file that compresses, its brotli (.br) and gzip (.gz)
// copy, for hosts and scripts/web's server that send them as they are.
// Usage: node package.mjs BUILD_WEB_FOLDER OUT_FOLDER
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { icon } from './icons.mjs';

const [build, out] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const written = []; // every name the page may ask for, for the service worker
function put(name, bytes) {
  writeFileSync(join(out, name), bytes);
  written.push(name);
  if (/\.(png)$/.test(name)) return; // already compressed
  const br = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
    [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
  const gz = gzipSync(bytes, { level: 9 });
  if (br.length < bytes.length) writeFileSync(join(out, name + '.br'), br);
  if (gz.length < bytes.length) writeFileSync(join(out, name + '.gz'), gz);
}

// The game's files, each under its content's name; the page fetches them all.
const gameFiles = {};
for (const name of ['crypto-bridge.js', 'audio-bridge.js', 'crumbleworks.js', 'crumbleworks.wasm', 'crumbleworks.data']) {
  const source = name.endsWith('bridge.js') && name.startsWith('audio') ? join(here, name) : join(build, name);
  const bytes = readFileSync(source);
  const dot = name.lastIndexOf('.');
  const hashed = `${name.slice(0, dot)}.${hashOf(bytes)}${name.slice(dot)}`;
  put(hashed, bytes);
  gameFiles[name] = { url: hashed, size: bytes.length };
}

const theme = '#1c1f26';
put('icon-192.png', icon(192));
put('icon-512.png', icon(512));
put('icon-maskable-512.png', icon(512, { maskable: true }));
put('apple-touch-icon.png', icon(180, { maskable: true })); // iOS rounds the corners itself
put('favicon.svg', readFileSync(join(here, 'favicon.svg')));
put('manifest.webmanifest', Buffer.from(JSON.stringify({
  name: 'Crumbleworks',
  short_name: 'Crumbleworks',
  description: 'An idle game: a crew takes buildings apart, brick by brick.',
  start_url: './',
  scope: './',
  id: './',
  display: 'standalone',
  orientation: 'portrait',
  background_color: theme,
  theme_color: theme,
  icons: [
    { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
    { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
    { src: 'icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
  ],
}, null, 2)));

const preload = Object.values(gameFiles).map((file) => `<link rel="preload" href="${file.url}" as="fetch" crossorigin>`);
const page = readFileSync(join(here, 'index.html'), 'utf8')
  .replace('<!--crumbleworks-preload-->', preload.join('\n'))
  .replace('/*crumbleworks-files*/{}', JSON.stringify(gameFiles));
put('index.html', Buffer.from(page));

// The service worker's cache is named after every file it holds, so a new
// build's worker fills a cache of its own, and drops the old one only when it
// takes over.
const version = hashOf(Buffer.from(written.map((name) => name + ':' + hashOf(readFileSync(join(out, name)))).join('\n')));
const worker = readFileSync(join(here, 'service-worker.js'), 'utf8')
  .replace("'crumbleworks-version'", JSON.stringify('crumbleworks-' + version))
  .replace('[/*crumbleworks-files*/]', JSON.stringify(['./', ...written]));
put('service-worker.js', Buffer.from(worker));
writeFileSync(join(out, 'files.json'), JSON.stringify({ version, game: gameFiles, all: written }, null, 2));
console.log(`web: the site is in ${out} (cache version ${version})`);
