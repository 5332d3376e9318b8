// The save code moves progress between the desktop and the browser, by taps
// on the page: a code made by the desktop program is pasted into a fresh
// page and imported (balance and level as in the code); the page's own code,
// copied with the Copy button, opens in the desktop program; and the page's
// code brings the progress back into a browser profile with empty storage.
// Usage: node SaveCodeTest.mjs BUILD_WEB_FOLDER DESKTOP_PROGRAM
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, finish, launch, pause, serve } from './WebTestKit.mjs';

const [folder, desktop] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));
const port = Number(process.env.CW_WEB_SAVE_CODE_TEST_PORT || 8773);
const url = `http://127.0.0.1:${port}/`;

// The desktop's code: the save file the desktop program writes (1000 coins,
// level 3 of the first world), which is what its Copy button gives.
const scratch = mkdtempSync(join(tmpdir(), 'crumbleworks-code-'));
execFileSync(desktop, ['--import-save', join(here, 'RichSave.json'), '--data-dir', join(scratch, 'desktop')], { stdio: 'ignore' });
const desktopCode = readFileSync(join(scratch, 'desktop', 'crumbleworks'), 'utf8');

const server = await serve(folder, port);
const browser = await launch();
try {
  const errors = [];
  // A page on a fresh profile (its storage empty), `pasted` answering the paste prompt.
  async function open(context) {
    const page = await context.newPage();
    await page.setViewport({ width: 540, height: 960 });
    page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('dialog', (d) => d.accept(page.pasted ?? ''));
    await page.goto(url);
    await page.waitForFunction('window.crumbleworksReady === true', { timeout: 20000 });
    return page;
  }
  const state = (page) => page.evaluate(() => new Promise((resolve) =>
    requestAnimationFrame(() => resolve(Module.crumbleworksState()))));
  async function tap(page, name) {
    const rect = (await state(page)).saveCode.buttons[name];
    const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return { left: r.left, top: r.top }; });
    await page.touchscreen.tap(box.left + rect.x + rect.w / 2, box.top + rect.y + rect.h / 2);
    await pause(300);
  }
  const until = (page, test) => page.waitForFunction(test, { timeout: 5000 }).then(() => true, () => false);
  async function openPanel(page) {
    await tap(page, 'gear');
    await pause(400); // the menu rolls down
    await tap(page, 'row');
    return until(page, () => Module.crumbleworksState().saveCode.shown);
  }
  async function importCode(page, code) {
    page.pasted = code;
    await tap(page, 'paste');
    await tap(page, 'import');
    const asked = await until(page, () => Module.crumbleworksState().saveCode.asking);
    await tap(page, 'yes');
    const closed = await until(page, () => !Module.crumbleworksState().saveCode.shown);
    return asked && closed;
  }

  // Desktop -> browser.
  const context = browser.defaultBrowserContext();
  await context.overridePermissions(url, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = await open(context);
  const fresh = await state(page);
  check(fresh.balance === 0 && fresh.level === 1, `a fresh page starts a new game (balance ${fresh.balance}, level ${fresh.level})`);
  check(await openPanel(page), 'the settings menu\'s Save code row opens the panel');
  page.pasted = 'my save, I think!';
  await tap(page, 'paste');
  await tap(page, 'import');
  const refused = await state(page);
  check(refused.saveCode.message.startsWith('This is not a save code') && !refused.saveCode.asking && refused.balance === 0,
        `a bad code is refused with its reason ("${refused.saveCode.message}")`);
  check(await importCode(page, desktopCode), 'the desktop\'s code is asked about, then imported');
  await pause(500);
  const imported = await state(page);
  check(imported.balance >= 1000 && imported.level === 3,
        `the desktop's progress plays on in the page (balance ${imported.balance}, level ${imported.level})`);

  // Browser -> desktop: the code the Copy button gives.
  check(await openPanel(page), 'the panel opens again');
  await tap(page, 'copy');
  await pause(300);
  const copied = await page.evaluate(async () => {
    try { return { via: 'clipboard', text: await navigator.clipboard.readText() }; } catch {}
    const box = document.querySelector('#cw-copy-box textarea');
    return { via: 'copy box', text: box ? box.value : '' };
  });
  const browserCode = copied.text;
  writeFileSync(join(scratch, 'code'), browserCode);
  execFileSync('mkdir', ['-p', join(scratch, 'from-browser')]);
  writeFileSync(join(scratch, 'from-browser', 'crumbleworks'), browserCode);
  let exported = null;
  try {
    execFileSync(desktop, ['--export-save', join(scratch, 'out.json'), '--data-dir', join(scratch, 'from-browser')], { stdio: 'ignore' });
    exported = JSON.parse(readFileSync(join(scratch, 'out.json'), 'utf8'));
  } catch {}
  check(exported !== null && exported.CoinsSystem.Coins >= 1000 && exported.LevelsSystem.WorldsState[0].CurrentLevelIndex === 2,
        `the page's code (through the ${copied.via}) opens in the desktop program (${exported ? exported.CoinsSystem.Coins + ' coins' : 'refused'})`);
  await tap(page, 'close');
  check(await until(page, () => !Module.crumbleworksState().saveCode.shown), 'the close cross closes the panel');

  // Storage cleared (a profile of its own): the code brings the progress back.
  const empty = await browser.createBrowserContext();
  const again = await open(empty);
  const blank = await state(again);
  check(blank.balance === 0 && blank.level === 1, `with storage cleared the page starts over (balance ${blank.balance}, level ${blank.level})`);
  check(await openPanel(again) && await importCode(again, browserCode), 'the page\'s code is imported there');
  await pause(500);
  const back = await state(again);
  check(back.balance >= exported?.CoinsSystem.Coins && back.level === 3,
        `the progress is back (balance ${back.balance}, level ${back.level})`);
  await again.reload();
  await again.waitForFunction('window.crumbleworksReady === true', { timeout: 20000 });
  const reloaded = await state(again);
  check(reloaded.level === 3 && reloaded.balance >= 1000,
        `the imported progress is kept across a reload (balance ${reloaded.balance}, level ${reloaded.level})`);
  check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.kill();
  rmSync(scratch, { recursive: true, force: true });
}
finish();
