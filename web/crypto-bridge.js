// The save file's primitives for the browser build, from audited libraries
// (@noble/hashes, @noble/ciphers, @scure/base). Bundled into crypto-bridge.js
// next to the game; the wasm side calls globalThis.CrumbleworksCrypto.
import { md5 } from '@noble/hashes/legacy.js';
import { cbc } from '@noble/ciphers/aes.js';
import { base64 } from '@scure/base';

const ascii = new TextDecoder('latin1');
const encoder = new TextEncoder();

globalThis.CrumbleworksCrypto = {
  md5: (bytes) => md5(bytes),
  // AES-128-CBC with PKCS#7 padding (the cipher's default); throws on bad padding.
  encrypt: (key, iv, bytes) => cbc(key, iv).encrypt(bytes),
  decrypt: (key, iv, bytes) => cbc(key, iv).decrypt(bytes),
  base64Encode: (bytes) => encoder.encode(base64.encode(bytes)),
  // White space is ignored, as in the desktop build; anything else not Base64 throws.
  base64Decode: (text) => base64.decode(ascii.decode(text).replace(/[ \t\r\n\f\v]/g, '')),
};
