// The browser build as phones meet it, in headless chromium: what the site
// sends (sizes on the wire, encodings, cache headers), the first frame on an
// emulated phone (also on a throttled network and CPU), start-up failures
// that end on a message, storage that is blocked, missing or full, one game
// per browser, a hidden page, the back key, a lost GL context,
// installability and an offline reload. Prints the goal lines
// web_download_size, web_first_frame_phone, web_installable and
// web_offline_start.
// Usage: node PhoneTest.mjs SITE_FOLDER DESKTOP_PROGRAM
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, colourCount, finish, launch, pause, serve } from './WebTestKit.mjs';

const [folder, desktop] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const port = Number(process.env.CW_WEB_PHONE_TEST_PORT || 8772);
const url = `http://127.0.0.1:${port}/`;
const built = JSON.parse(readFileSync(join(folder, 'files.json'), 'utf8'));
function goal(name, ok, text) {
  console.log(`goal ${name}: ${text} ${ok ? 'met' : 'missed'}`);
}
const ready = (page, timeout = 20000) => page.waitForFunction('window.crumbleworksReady === true', { timeout });
// Ready, or the page's failure message: never an endless load.
const outcome = (page) => page.waitForFunction(
  'window.crumbleworksReady === true || typeof window.crumbleworksFailure === "string"', { timeout: 20000 })
  .then(() => page.evaluate(() => ({ ready: window.crumbleworksReady === true, failure: window.crumbleworksFailure ?? null })),
    () => ({ ready: false, failure: null }));
const state = (page) => page.evaluate(() => new Promise((resolve) =>
  requestAnimationFrame(() => resolve(Module.crumbleworksState()))));
const notice = (page) => page.evaluate(() => {
  const n = document.getElementById('notice');
  return n.style.display === 'block' ? n.textContent : '';
});
const overlayText = (page) => page.evaluate(() =>
  document.getElementById('overlay').style.display === 'none' ? '' : document.getElementById('message').textContent);

// The page's visibility as a phone's app switcher would set it.
async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// No WebAssembly tail calls: node's engine with them turned off still takes the game's module.
const tailCallModule = Buffer.from('0061736d010000000104016000000303020000' + '0a0902040012010b02000b', 'hex');
const wasm = join(folder, built.game['crumbleworks.wasm'].url);
const validate = `const fs = require('fs');
  console.log(WebAssembly.validate(fs.readFileSync(process.argv[1])) + ' ' + WebAssembly.validate(Buffer.from(process.argv[2], 'hex')));`;
const validated = execFileSync('node', ['--no-experimental-wasm-return-call', '-e', validate, wasm,
  tailCallModule.toString('hex')], { encoding: 'utf8' }).trim();
check(validated === 'true false', `the game's wasm needs no tail calls: an engine without them takes it (game, tail-call probe: ${validated})`);

// A save with 1000 coins and the Workers upgrade at level 5 (1 coin a second
// offline), made by the desktop program from readable JSON.
const saveFolder = mkdtempSync(join(tmpdir(), 'crumbleworks-phone-'));
const saveJson = JSON.parse(readFileSync(join(here, 'RichSave.json'), 'utf8'));
saveJson.UpgradeSystem.WorldUpgrades[0].Workers = 4;
writeFileSync(join(saveFolder, 'save.json'), JSON.stringify(saveJson));
execFileSync(desktop, ['--import-save', join(saveFolder, 'save.json'), '--data-dir', saveFolder], { stdio: 'ignore' });
const startSave = readFileSync(join(saveFolder, 'crumbleworks')).toString('latin1');
rmSync(saveFolder, { recursive: true });

const server = await serve(folder, port);
const browser = await launch();
const fresh = async () => {
  const context = browser.defaultBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 1 });
  return page;
};
try {
  // ---- What goes over the wire, and the first frame on a phone ----
  {
    // A first load warms the browser itself up (its GPU process, the software GPU).
    const warm = await fresh();
    await warm.setBypassServiceWorker(true);
    await warm.goto(url);
    await ready(warm);
    await warm.close();
    const page = await fresh();
    const client = await page.createCDPSession();
    await client.send('Network.enable');
    await client.send('Network.setCacheDisabled', { cacheDisabled: true });
    await page.setBypassServiceWorker(true);
    const responses = new Map();
    let wire = 0;
    client.on('Network.responseReceived', (e) => responses.set(e.requestId, e.response));
    client.on('Network.loadingFinished', (e) => { wire += e.encodedDataLength; });
    await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
      userAgent: await browser.userAgent() });
    let start = Date.now();
    await page.goto(url);
    await ready(page);
    const local = (Date.now() - start) / 1000;
    await pause(300);
    const megabytes = wire / (1024 * 1024);
    goal('web_download_size', megabytes <= 0.6, `${megabytes.toFixed(2)} MB (goal 0.6 MB)`);
    const byName = (part) => [...responses.values()].find((r) => r.url.includes(part));
    const wasmResponse = byName('crumbleworks.') && [...responses.values()].find((r) => r.url.endsWith('.wasm'));
    const pageResponse = byName('127.0.0.1:' + port + '/');
    const header = (r, name) => r && Object.entries(r.headers).find(([k]) => k.toLowerCase() === name)?.[1];
    check(wasmResponse && header(wasmResponse, 'content-encoding') === 'br' &&
          header(wasmResponse, 'content-type') === 'application/wasm' &&
          /immutable/.test(header(wasmResponse, 'cache-control')) && pageResponse &&
          header(pageResponse, 'cache-control') === 'no-cache',
          `the wasm goes out brotli-compressed, typed and cached for good, the page asked for every time ` +
          `(${header(wasmResponse, 'content-encoding')}, ${header(wasmResponse, 'content-type')}, ` +
          `${header(wasmResponse, 'cache-control')}; page: ${header(pageResponse, 'cache-control')})`);
    const gzip = await fetch(url + built.game['crumbleworks.wasm'].url, { headers: { 'Accept-Encoding': 'gzip' } });
    const plain = await new Promise((resolve) => {
      import('node:http').then(({ get }) => get(url + built.game['crumbleworks.wasm'].url,
        (r) => { r.resume(); resolve(r.headers['content-encoding'] ?? 'none'); }));
    });
    check(gzip.headers.get('content-encoding') === 'gzip' && plain === 'none',
          `gzip for a browser without brotli, the file as it is for one asking for neither (${gzip.headers.get('content-encoding')}, ${plain})`);
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').clientWidth]);
    check(canvas[0] === 2 * canvas[1], `a 3x phone screen draws at 2 device pixels a CSS pixel (${canvas[0]} for ${canvas[1]} CSS pixels)`);
    const colours = await colourCount(page);
    check(colours > 20, `the picture at the capped ratio shows the scene (${colours} colours sampled)`);
    const phoneCss = await page.evaluate(() => {
      const style = getComputedStyle(document.getElementById('canvas'));
      return { select: style.userSelect || style.webkitUserSelect, callout: style.webkitTouchCallout ?? 'none',
        highlight: style.webkitTapHighlightColor, fit: document.querySelector('meta[name=viewport]').content.includes('viewport-fit=cover'),
        rotate: getComputedStyle(document.getElementById('rotate')).display };
    });
    await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true });
    const rotateLandscape = await page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
    check(phoneCss.select === 'none' && phoneCss.callout === 'none' && /rgba\(0, 0, 0, 0\)|transparent/.test(phoneCss.highlight) &&
          phoneCss.fit && phoneCss.rotate === 'none' && rotateLandscape === 'flex',
          `phone CSS: no selection, callout or tap highlight, the safe area, a rotate hint only on its side (${JSON.stringify(phoneCss)}, landscape: ${rotateLandscape})`);

    await page.close();

    // From navigation to the first frame on the phone, without the worker's
    // cache: on localhost, and on Chromium's "Fast 4G" with a CPU four times
    // slower. The best of three runs each (a busy machine only adds time).
    const firstFrame = async (throttled) => {
      const p = await fresh();
      const c = await p.createCDPSession();
      await c.send('Network.enable');
      await c.send('Network.setCacheDisabled', { cacheDisabled: true });
      if (throttled) {
        await c.send('Network.emulateNetworkConditions', { offline: false, latency: 165,
          downloadThroughput: 9 * 1000 * 1000 / 8 * 0.9, uploadThroughput: 1.5 * 1000 * 1000 / 8 * 0.9 });
        await c.send('Emulation.setCPUThrottlingRate', { rate: 4 });
      }
      await p.setBypassServiceWorker(true);
      await p.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
        userAgent: await browser.userAgent() });
      const t = Date.now();
      await p.goto(url);
      await ready(p, 60000);
      const seconds = (Date.now() - t) / 1000;
      if (throttled) await c.send('Emulation.setCPUThrottlingRate', { rate: 1 });
      await p.close();
      return seconds;
    };
    const locals = [local, await firstFrame(false), await firstFrame(false)];
    const throttledRuns = [await firstFrame(true), await firstFrame(true), await firstFrame(true)];
    const best = Math.min(...locals);
    const throttled = Math.min(...throttledRuns);
    goal('web_first_frame_phone', best <= 1.0 && throttled <= 2.5,
      `${best.toFixed(2)} s localhost, ${throttled.toFixed(2)} s Fast 4G + 4x CPU (goal 1.0 s, 2.5 s; best of ` +
      `${locals.map((x) => x.toFixed(2)).join(', ')} and ${throttledRuns.map((x) => x.toFixed(2)).join(', ')})`);
  }

  // ---- Start-up failures end on a message that says what is missing ----
  {
    const cases = [
      ['no WebGL2', () => { const get = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (type, ...rest) { return type === 'webgl2' ? null : get.call(this, type, ...rest); }; },
      /needs WebGL2/],
      ['no WebAssembly', () => { delete window.WebAssembly; }, /needs WebAssembly/],
      // An engine without WebAssembly exceptions takes no module with a tag section (id 13).
      ['no WebAssembly exceptions', () => { const validate = WebAssembly.validate;
        WebAssembly.validate = function (bytes) {
          const b = new Uint8Array(bytes.buffer || bytes, bytes.byteOffset || 0, bytes.byteLength);
          for (let at = 8; at < b.length;) {
            const id = b[at++];
            let size = 0;
            for (let shift = 0; ; shift += 7) { const byte = b[at++]; size |= (byte & 127) << shift; if (byte < 128) break; }
            if (id === 13) return false;
            at += size;
          }
          return validate.call(this, bytes);
        }; }, /runs WebAssembly without its exceptions/],
      ['a broken wasm (the runtime aborts)', null, /stopped while starting|could not start/],
      ['a script that throws while starting', () => { Object.defineProperty(window, 'CrumbleworksAudio', { set() { throw new Error('audio bridge broke'); } }); },
      /could not start.*audio bridge broke/],
    ];
    for (const [what, setup, expected] of cases) {
      const page = await fresh();
      if (setup) await page.evaluateOnNewDocument(setup);
      if (!setup) {
        await page.setBypassServiceWorker(true); // the worker would serve the good file from its cache
        await page.setRequestInterception(true);
        page.on('request', (r) => (r.url().endsWith('.wasm') ? r.respond({ status: 200, contentType: 'application/wasm',
          body: Buffer.from('0061736d0100000001', 'hex') }) : r.continue()));
      }
      await page.goto(url);
      const end = await outcome(page);
      check(!end.ready && expected.test(end.failure ?? ''), `${what}: the page says so ("${end.failure}")`);
      await page.close();
    }
  }

  // ---- Storage: blocked, missing or full, the game plays and says what is kept ----
  {
    const blocked = await fresh();
    await blocked.evaluateOnNewDocument(() => {
      const refuse = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
      Object.defineProperty(window, 'localStorage', { configurable: true, get: refuse });
      Object.defineProperty(window, 'sessionStorage', { configurable: true, get: refuse });
      IDBFactory.prototype.open = refuse;
    });
    await blocked.goto(url);
    let end = await outcome(blocked);
    check(end.ready && /Progress is not being saved/.test(await notice(blocked)),
          `blocked site data: the game starts and shows that progress is not being saved (${end.ready ? 'ready' : end.failure})`);
    await blocked.close();

    const noIdb = await fresh();
    await noIdb.evaluateOnNewDocument(() => { delete window.indexedDB; delete window.IDBFactory; });
    await noIdb.goto(url);
    end = await outcome(noIdb);
    check(end.ready && (await notice(noIdb)) === '',
          `no IndexedDB: the game starts and keeps its data in the quick copies, no notice (${end.ready ? 'ready' : end.failure})`);
    await noIdb.close();

    // Full: both stores refuse writes (IndexedDB as a full quota does, by
    // failing the transaction later); once they take them again the notice goes by itself.
    const full = await fresh();
    await full.evaluateOnNewDocument(() => {
      window.storageFull = true;
      const quota = () => new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (...a) { if (window.storageFull) throw quota(); return setItem.apply(this, a); };
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...a) {
        const request = put.apply(this, a);
        if (window.storageFull) this.transaction.abort();
        return request;
      };
    });
    await full.goto(url);
    await ready(full);
    await full.evaluate(() => Module.crumbleworksSaveData());
    await full.waitForFunction(() => document.getElementById('notice').style.display === 'block', { timeout: 5000 }).catch(() => {});
    const fullNotice = await notice(full);
    await full.evaluate(() => { window.storageFull = false; });
    await full.waitForFunction(() => document.getElementById('notice').style.display === 'none', { timeout: 12000 }).catch(() => {});
    check(/Progress is not being saved/.test(fullNotice) && (await notice(full)) === '',
          `full storage: the notice shows while nothing can be written, and goes once a retry stores (${fullNotice ? 'shown' : 'not shown'}, then ${(await notice(full)) ? 'still shown' : 'gone'})`);
    const persisted = await full.evaluate(() => typeof Module.crumbleworksPersisted);
    check(persisted === 'boolean', `the game asks for persistent storage (answer: ${persisted})`);
    await full.close();
  }

  // ---- One game per browser, also where Web Locks are missing (a channel between the tabs) ----
  {
    const noLocks = () => Object.defineProperty(Navigator.prototype, 'locks', { configurable: true, get: () => undefined });
    const a = await fresh();
    await a.evaluateOnNewDocument(noLocks);
    await a.goto(url);
    await ready(a);
    const b = await fresh();
    await b.evaluateOnNewDocument(noLocks);
    await b.goto(url);
    await b.waitForFunction(() => getComputedStyle(document.getElementById('play')).display !== 'none', { timeout: 10000 }).catch(() => {});
    const waiting = await overlayText(b);
    await b.click('#play').catch(() => {});
    const took = await b.waitForFunction('window.crumbleworksReady === true', { timeout: 20000 }).then(() => true, () => false);
    await a.waitForFunction(() => getComputedStyle(document.getElementById('play')).display !== 'none', { timeout: 10000 }).catch(() => {});
    check(/open in another tab/.test(waiting) && took && /open in another tab/.test(await overlayText(a)),
          `without Web Locks the tabs agree on a channel: "${waiting}", then "Play here" moves the game (${took ? 'taken' : 'not taken'})`);
    await a.close();
    await b.close();
  }

  // ---- One game per browser ----
  {
    const first = await fresh();
    const seed = await first.evaluateOnNewDocument((text) => {
      localStorage.clear();
      localStorage.setItem('crumbleworks/crumbleworks', text);
    }, startSave);
    await first.goto(url);
    await first.removeScriptToEvaluateOnNewDocument(seed.identifier);
    await ready(first);
    const second = await fresh();
    await second.goto(url);
    await second.waitForFunction(() => getComputedStyle(document.getElementById('play')).display !== 'none', { timeout: 10000 }).catch(() => {});
    const secondText = await overlayText(second);
    check(/open in another tab/.test(secondText) && !(await second.evaluate(() => window.crumbleworksReady === true)),
          `a second tab runs no second game: "${secondText}"`);
    await first.bringToFront(); // a tab behind gets no animation frames
    const before = await state(first);
    await second.bringToFront();
    await second.click('#play');
    await ready(second);
    await first.waitForFunction(() => getComputedStyle(document.getElementById('play')).display !== 'none', { timeout: 10000 }).catch(() => {});
    const firstText = await overlayText(first);
    const took = await state(second);
    check(/open in another tab/.test(firstText) && before.balance >= 1000 && took.level === before.level &&
          took.balance >= before.balance,
          `"Play here" takes over: the first tab saved and stopped ("${firstText}"), the second plays on from its save ` +
          `(balance ${before.balance} -> ${took.balance}, level ${took.level})`);
    await first.close();

    const page = second;
    // ---- The back key: Escape, Backspace and the history's back ----
    const exitShown = async () => (await state(page)).exitDialog;
    const closed = await exitShown();
    await page.keyboard.press('Escape');
    await pause(100);
    const afterEscape = await exitShown();
    await page.keyboard.press('Backspace');
    await pause(100);
    const afterBackspace = await exitShown();
    const length = await page.evaluate(() => history.length);
    await page.evaluate(() => history.back());
    await page.waitForFunction(() => Module.crumbleworksState().exitDialog === true, { timeout: 3000 }).catch(() => {});
    const afterHistory = await exitShown();
    const stillHere = await page.evaluate(() => [location.href, history.length, window.crumbleworksReady === true]);
    check(!closed && afterEscape && !afterBackspace && afterHistory && stillHere[2] && stillHere[1] >= length,
          `Escape opens the exit dialog, Backspace closes it, history back opens it and the page stays ` +
          `(${closed}, ${afterEscape}, ${afterBackspace}, ${afterHistory}; ${stillHere[0]})`);
    await page.keyboard.press('Escape');
    await pause(100);

    // ---- A hidden page is a paused game: music off, offline income for the time away ----
    const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height * 0.45]; });
    await page.mouse.click(box[0], box[1]); // unlocks the sound
    await page.waitForFunction(() => CrumbleworksAudio.status().state === 'running', { timeout: 5000 }).catch(() => {});
    await setHidden(page, true);
    await pause(200);
    const audioHidden = await page.evaluate(() => CrumbleworksAudio.status().state);
    // Three minutes away on the wall clock (the game's calendar); the page's own clock goes on.
    await page.evaluate(() => { const now = Date.now.bind(Date); Date.now = () => now() + 180000; });
    // No frame for 1.5 s, as when a phone gives a page in the background none.
    const client = await page.createCDPSession();
    const timeBefore = (await state(page)).gameTime;
    const t0 = Date.now();
    await page.evaluate(() => { const end = performance.now() + 1500; while (performance.now() < end); });
    await setHidden(page, false);
    await page.waitForFunction(() => Module.crumbleworksState().offlineOffer > 0, { timeout: 5000 }).catch(() => {});
    const back = await state(page);
    const jump = back.gameTime - timeBefore - ((Date.now() - t0) / 1000 - 1.5); // game time beyond the time not frozen
    const audioBack = await page.evaluate(() => CrumbleworksAudio.status().state);
    check(audioHidden === 'suspended' && audioBack === 'running', `the sound pauses while the page is hidden (${audioHidden}, then ${audioBack})`);
    check(back.offlineOffer > 0, `back after three minutes, the offline income is offered (${back.offlineOffer} coins)`);
    check(jump < 0.5, `no jump of the game's time on return (${jump.toFixed(3)} s beyond the time the page ran)`);

    // ---- A lost GL context comes back with its picture ----
    // The picture as shown on the screen (the game draws only what changes, so
    // the canvas' own buffer may be empty between its drawings): a blank
    // screen compresses to a small fraction of the scene's PNG.
    const shown = async () => (await page.screenshot({ type: 'png' })).length;
    const shownBefore = await shown();
    const lost = await page.evaluate(async () => {
      const gl = document.getElementById('canvas').getContext('webgl2');
      const extension = gl.getExtension('WEBGL_lose_context');
      extension.loseContext();
      await new Promise((r) => setTimeout(r, 300));
      const during = Module.crumbleworksState().frames;
      extension.restoreContext();
      await new Promise((r) => setTimeout(r, 800));
      return { during, after: Module.crumbleworksState().frames, lostNow: gl.isContextLost() };
    });
    const shownAfter = await shown();
    check(!lost.lostNow && lost.after > lost.during && shownAfter > 0.5 * shownBefore,
          `after a lost and restored GL context the game draws its scene again (screen PNG ${shownBefore} -> ${shownAfter} bytes)`);

    // ---- Installable, and an offline reload plays ----
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 10000 }).catch(() => {});
    const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
    const errors = installabilityErrors.map((e) => e.errorId);
    goal('web_installable', errors.length === 0, `${errors.length} errors${errors.length ? ' (' + errors.join(', ') + ')' : ''} (goal 0)`);
    const manifest = JSON.parse(readFileSync(join(folder, 'manifest.webmanifest'), 'utf8'));
    const sizes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).join(', ');
    check(/192x192 any/.test(sizes) && /512x512 any/.test(sizes) && /512x512 maskable/.test(sizes) &&
          manifest.display === 'standalone' && manifest.orientation === 'portrait',
          `the manifest: standalone, portrait, icons ${sizes}`);

    await page.setOfflineMode(true);
    await page.setCacheEnabled(false);
    await page.reload();
    const offline = await outcome(page);
    let played = false;
    if (offline.ready) {
      const a = (await state(page)).frames;
      await pause(500);
      played = (await state(page)).frames > a;
    }
    goal('web_offline_start', offline.ready && played, `${offline.ready ? 'the game started' : 'no start'} offline` +
      `${played ? ' and plays' : ''}${offline.failure ? ': ' + offline.failure : ''}`);
    await page.setOfflineMode(false);

    // ---- The exit dialog's Exit saves, and a tab that cannot close says so ----
    // (The back key first takes an offer of offline income, if one is up.)
    for (let i = 0; i < 3 && (await state(page)).offlineOffer > 0; i++) {
      await page.keyboard.press('Escape');
      await pause(300);
    }
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => Module.crumbleworksState().exitButton !== undefined, { timeout: 3000 }).catch(() => {});
    const exit = (await state(page)).exitButton;
    let exitText = '';
    if (exit) {
      const at = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return [r.left, r.top]; });
      await page.mouse.click(at[0] + exit.x + exit.w / 2, at[1] + exit.y + exit.h / 2);
      await page.waitForFunction(() => document.getElementById('overlay').style.display === 'flex', { timeout: 5000 }).catch(() => {});
      exitText = await overlayText(page);
    }
    const savedAtExit = await page.evaluate(() => localStorage.getItem('crumbleworks/crumbleworks') !== null);
    check(exitText === 'Saved. You can close this tab.' && savedAtExit, `Exit in the exit dialog saves and says "${exitText}"`);
    await page.close();
  }
} finally {
  await browser.close();
  server.kill();
}
finish();
