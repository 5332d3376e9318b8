// The game's app icons, drawn here (no image files): a wall of bricks on
// the amber of the game's buttons, its top brick tumbling off. Shapes are
// sampled 4x4 times a pixel for smooth edges; PNG is written by hand with
// node's zlib.
//   icon(size, { maskable }) -> PNG bytes. A maskable icon fills the whole
//   square (the launcher cuts its own shape) and keeps the drawing inside the
//   middle 80%, the safe zone.
import { deflateSync } from 'node:zlib';

const amber = [242, 177, 52];
const night = [28, 31, 38];
const brick = [176, 74, 46];
const mortar = [120, 48, 30];

// Unit square coordinates (0..1), y down.
function roundedSquare(x, y, radius) {
  const dx = Math.max(radius - x, 0, x - (1 - radius));
  const dy = Math.max(radius - y, 0, y - (1 - radius));
  return dx * dx + dy * dy <= radius * radius;
}
function box(x, y, cx, cy, w, h, turn = 0) {
  const c = Math.cos(turn);
  const s = Math.sin(turn);
  const px = (x - cx) * c + (y - cy) * s;
  const py = -(x - cx) * s + (y - cy) * c;
  return Math.abs(px) <= w / 2 && Math.abs(py) <= h / 2;
}

// The wall, in the drawing's own square (0..1).
const bricks = [];
for (let row = 0; row < 3; row++) {
  const count = row % 2 === 0 ? 3 : 2;
  for (let i = 0; i < count; i++) {
    const w = 0.22;
    const x = row % 2 === 0 ? 0.27 + i * 0.23 : 0.385 + i * 0.23;
    bricks.push({ cx: x, cy: 0.74 - row * 0.13, w, h: 0.11, turn: 0 });
  }
}
bricks.push({ cx: 0.66, cy: 0.27, w: 0.22, h: 0.11, turn: -0.5 }); // the one falling off

function colourAt(u, v) {
  for (const b of bricks) {
    if (box(u, v, b.cx, b.cy, b.w, b.h, b.turn)) {
      return box(u, v, b.cx, b.cy, b.w - 0.03, b.h - 0.03, b.turn) ? brick : mortar;
    }
  }
  if (u > 0.12 && u < 0.88 && v > 0.81 && v < 0.85) return night; // the ground
  return null;
}

function crcTable() {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
}
const table = crcTable();
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = table[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}
function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits a channel
  header[9] = 6; // RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

export function icon(size, { maskable = false } = {}) {
  const rgba = Buffer.alloc(size * size * 4);
  const n = 4;
  const inset = maskable ? 0.1 : 0.0; // the drawing inside the safe zone
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let sy = 0; sy < n; sy++) {
        for (let sx = 0; sx < n; sx++) {
          const X = (x + (sx + 0.5) / n) / size;
          const Y = (y + (sy + 0.5) / n) / size;
          if (!maskable && !roundedSquare(X, Y, 0.18)) continue;
          const c = colourAt((X - inset) / (1 - 2 * inset), (Y - inset) / (1 - 2 * inset)) || amber;
          r += c[0]; g += c[1]; b += c[2]; a += 255;
        }
      }
      const k = n * n;
      const at = (y * size + x) * 4;
      const cover = a / k;
      rgba[at] = cover ? Math.round(r / (a / 255)) : 0;
      rgba[at + 1] = cover ? Math.round(g / (a / 255)) : 0;
      rgba[at + 2] = cover ? Math.round(b / (a / 255)) : 0;
      rgba[at + 3] = Math.round(cover);
    }
  }
  return png(size, rgba);
}
