import puppeteer from 'puppeteer-core';
const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--window-size=540,960']});
const page = await browser.newPage();
await page.setViewport({width: 540, height: 960});
page.on('console', m => console.log('console.' + m.type() + ': ' + m.text()));
page.on('pageerror', e => console.log('pageerror: ' + e.message));
const t0 = Date.now();
await page.goto(process.argv[2]);
try { await page.waitForFunction('window.crumbleworksReady === true', {timeout: 15000}); console.log('ready after', Date.now() - t0, 'ms'); } catch (e) { console.log('not ready'); }
await new Promise(r => setTimeout(r, 1000));
await page.screenshot({path: '/tmp/web_shot.png'});
await browser.close();
