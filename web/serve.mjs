// Serves the packaged site (build-web/site) on 127.0.0.1 as a static host
// should: the precompressed brotli or gzip copy when the browser takes it
// (Content-Encoding, Vary), the right types, and cache headers: a year and
// immutable for the files whose names carry their content's hash, "no-cache"
// (ask every time) for the page, the manifest and the service worker.
// Usage: node serve.mjs SITE_FOLDER PORT
import { createServer } from 'node:http';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, sep } from 'node:path';

const [root, port] = process.argv.slice(2);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.svg': 'image/svg+xml',
};
const hashed = /\.[0-9a-f]{12}\.[a-z]+$/;

// The file a URL path names inside the site, or null: no way out of the folder.
function fileFor(urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0]);
  } catch {
    return null;
  }
  if (path.endsWith('/')) path += 'index.html';
  const file = normalize(join(root, path));
  if (!file.startsWith(normalize(root) + sep)) return null;
  return existsSync(file) && statSync(file).isFile() ? file : null;
}

createServer((request, response) => {
  const file = request.method === 'GET' || request.method === 'HEAD' ? fileFor(request.url) : null;
  if (!file) {
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('not found');
    return;
  }
  const accepts = String(request.headers['accept-encoding'] || '');
  let body = file;
  let encoding = null;
  if (/\bbr\b/.test(accepts) && existsSync(file + '.br')) [body, encoding] = [file + '.br', 'br'];
  else if (/\bgzip\b/.test(accepts) && existsSync(file + '.gz')) [body, encoding] = [file + '.gz', 'gzip'];
  const bytes = readFileSync(body);
  const headers = {
    'Content-Type': types[extname(file)] || 'application/octet-stream',
    'Content-Length': bytes.length,
    'Cache-Control': hashed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
    'Vary': 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : bytes);
}).listen(Number(port), '127.0.0.1');
