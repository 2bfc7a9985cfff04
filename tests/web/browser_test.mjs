// Plays the page in headless Chromium on SwiftShader like a phone: the title
// offers no QUIT (a page cannot close itself), PLAY and then level 1 are
// tapped; GAS and steer right are held with two fingers on level 1, and the
// test checks through the page's watch function that the car moved and turned,
// and that a screenshot of the canvas is not blank; the next-level button of
// level 1's end screen releases level 2, which is still released after the
// page is opened again (progress in IndexedDB); a damaged stored file is kept
// aside and the page starts all the same.
//   node browser_test.mjs PAGE_DIR OUT_DIR
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const [pageDir, outDir = '.'] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// A phone held sideways: 640x360 CSS pixels at twice the density, so the game
// sees 1280x720.
const phone = { width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const css = (x, y) => ({ x: x / phone.deviceScaleFactor, y: y / phone.deviceScaleFactor });

function fail(message) {
  console.error('browser test: ' + message);
  process.exit(1);
}

const server = await serve(pageDir);
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
const timer = setTimeout(() => fail('timed out'), 300000);
try {
  const page = await browser.newPage();
  await page.setViewport(phone);
  const errors = [];
  page.on('console', (m) => {
    if (process.env.SKIDPAD_TEST_VERBOSE) console.log('  page: ' + m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const open = async (query) => {
    const started = Date.now();
    await page.goto(base + query);
    await page.waitForFunction(() => document.getElementById('loading').style.display === 'none', { timeout: 120000 })
      .catch(() => fail('no first frame:\n' + errors.join('\n')));
    return Date.now() - started;
  };
  const read = (path) => page.evaluate((p) => JSON.parse(Module.ccall('skidpad_watch', 'string', ['string'], [p])), path);
  const waitFor = (path, what) => page.waitForFunction(
    (p) => JSON.parse(Module.ccall('skidpad_watch', 'string', ['string'], [p])) !== null,
    { timeout: 60000, polling: 250 }, path).catch(() => fail(`${what}:\n` + errors.join('\n')));
  const cdp = await page.createCDPSession();
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const tap = async (x, y) => {
    await touch('touchStart', [{ ...css(x, y), id: 1 }]);
    await new Promise((r) => setTimeout(r, 150));
    await touch('touchEnd', []);
  };

  // The title (the first scene): no QUIT; PLAY (its centre at 640,445 of 1280x720).
  console.log(`browser test: first frame after ${await open('')} ms`);
  await new Promise((r) => setTimeout(r, 1000));
  await page.screenshot({ path: `${outDir}/web-title.png` });
  if ((await read('Quit/Object.activeSelf')) !== false) fail('the title offers QUIT in the browser');
  if ((await read('ButtonSettings::releasedLevelStatic')) !== 1) fail('a new browser profile starts with progress');
  await tap(640, 445);
  await waitFor('Level 1/Object.position', 'PLAY did not open the level select');

  // The level select: tap level 1 (its button's centre at 178,290).
  await new Promise((r) => setTimeout(r, 1500));
  await page.screenshot({ path: `${outDir}/web-menu.png` });
  await tap(178, 290);
  await waitFor('Car/Object.position', 'the tap did not open level 1');
  console.log('browser test: the tap opened level 1');

  // Level 1 by touch, as on a phone.
  await new Promise((r) => setTimeout(r, 1000));
  const before = await read('Car/Object.position');
  const headingBefore = (await read('Car/Object.eulerAngles'))[1];

  // GAS (1190,620) and steer right (230,630) held together for four seconds.
  const gas = { ...css(1190, 620), id: 2 };
  const right = { ...css(230, 630), id: 3 };
  await touch('touchStart', [gas]);
  await touch('touchStart', [gas, right]);
  await new Promise((r) => setTimeout(r, 4000));
  await page.screenshot({ path: `${outDir}/web-driving.png` });
  await touch('touchEnd', []);
  const after = await read('Car/Object.position');
  const headingAfter = (await read('Car/Object.eulerAngles'))[1];
  const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
  const turned = Math.abs(((headingAfter - headingBefore + 540) % 360) - 180);
  console.log(`browser test: moved ${moved.toFixed(1)} m, turned ${turned.toFixed(1)} degrees`);
  if (!(moved > 3)) fail(`the car moved only ${moved} m`);
  if (!(turned > 5)) fail(`the car turned only ${turned} degrees`);

  // Not blank: the canvas shows many colours, not one.
  const colours = await page.evaluate(() => new Promise((done) => {
    const c = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = 160; copy.height = 90;
    requestAnimationFrame(() => {
      const g = copy.getContext('2d');
      g.drawImage(c, 0, 0, 160, 90);
      const d = g.getImageData(0, 0, 160, 90).data;
      const seen = new Set();
      for (let i = 0; i < d.length; i += 4) seen.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
      done(seen.size);
    });
  }));
  console.log(`browser test: ${colours} colours on the canvas`);
  if (colours < 20) fail(`the canvas looks blank (${colours} colours)`);

  // Level 1's end screen: "Level 2 >" (640,408) releases level 2; once it is
  // stored, the page is opened again and level 2 is still open.
  await open('?--scene=Win');
  await new Promise((r) => setTimeout(r, 1000));
  await tap(640, 408);
  await page.waitForFunction(() => Module.prefsDb.pending === 0 && Module.prefsDb.files.has('prefs.json') &&
                             new TextDecoder().decode(Module.prefsDb.files.get('prefs.json')).includes('levelMenuMo'),
                             { timeout: 30000, polling: 100 }).catch(() => fail('the progress was not stored'));
  await open('?--scene=levelMenuMo');
  const released = await read('ButtonSettings::releasedLevelStatic');
  const level2 = await read('Level 2/UiButton.interactable');
  console.log(`browser test: after a reload level ${released} is released`);
  if (released !== 2 || level2 !== true) fail(`level 2 is not released after a reload (${released}, ${level2})`);

  // A damaged stored file: the page still starts and keeps the file aside.
  await page.evaluate(() => new Promise((done, failed) => {
    const request = indexedDB.open('skidpad', 1);
    request.onerror = () => failed(String(request.error));
    request.onsuccess = () => {
      const transaction = request.result.transaction('files', 'readwrite');
      transaction.objectStore('files').put(new TextEncoder().encode('{"levelMenuMo": '), 'prefs.json');
      transaction.oncomplete = () => done(request.result.close());
      transaction.onerror = () => failed(String(transaction.error));
    };
  }));
  await open('?--scene=levelMenuMo');
  await page.waitForFunction(() => Module.prefsDb.pending === 0, { timeout: 30000, polling: 100 });
  const kept = await page.evaluate(() => [...Module.prefsDb.files.keys()].filter((k) => k.startsWith('prefs.json.corrupt-')));
  console.log(`browser test: a damaged progress file was kept as ${kept.join(', ')}`);
  if (kept.length !== 1) fail('the damaged progress file was not kept aside');
  const unexpected = errors.filter((e) => !e.includes('preferences: corrupt file'));
  if (unexpected.length) fail('errors in the page:\n' + unexpected.join('\n'));

  console.log('browser test: passed');
} finally {
  clearTimeout(timer);
  await browser.close();
  server.close();
}
