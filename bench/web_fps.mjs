// Level 1 with the autopilot at 1280x720: frames per second of the page in
// headless Chromium (WebGL2 on SwiftShader) against the native game in a
// window on Xvfb (Mesa's llvmpipe), in interleaved rounds, and the time from
// opening the page to its first interactive frame (the title screen).
//   node bench/web_fps.mjs [ROUNDS] [SECONDS]
// Needs build/web/page (cmake --build --preset web --target skidpad_page),
// build/release/skidpad, Xvfb, chromium and tests/web's node modules
// (npm ci in tests/web). Display :26 unless SKIDPAD_BENCH_DISPLAY says.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const require = createRequire(join(root, 'tests/web/package.json'));
const puppeteer = require('puppeteer-core');
const { serve } = await import(join(root, 'tests/web/serve.mjs'));

const rounds = Number(process.argv[2] || 3);
const seconds = Number(process.argv[3] || 10);
const warmUp = 3;  // seconds after the level appears, before counting frames
const display = process.env.SKIDPAD_BENCH_DISPLAY || ':26';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Chromium's frames are not held to the display's rate, as the native window's
// are not on Xvfb.
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--disable-gpu-vsync', '--disable-frame-rate-limit', '--autoplay-policy=no-user-gesture-required'],
});
const server = await serve(join(root, 'build/web/page'));
const base = `http://127.0.0.1:${server.address().port}/`;
const carPosition = () => JSON.parse(Module.ccall('skidpad_watch', 'string', ['string'], ['Car/Object.position']));

async function openPage(url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
  const started = performance.now();
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('loading').style.display === 'none', { timeout: 120000, polling: 10 });
  return { page, ms: performance.now() - started };
}

// Frames the page draws in `seconds` of level 1, counted by the browser's
// animation frames (the game draws one per animation frame).
async function webFps() {
  const { page } = await openPage(`${base}?--scene=1&--autopilot`);
  await page.waitForFunction(carPosition, { timeout: 60000, polling: 100 });
  await sleep(warmUp * 1000);
  const fps = await page.evaluate((s) => new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => {
      if (now - start >= s * 1000) return done(frames / ((now - start) / 1000));
      frames++;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }), seconds);
  await page.close();
  return fps;
}

// The native window's frames, from the steps of its recording: those after
// the first `warmUp` seconds of the level's own time.
async function nativeFps() {
  const dir = mkdtempSync(join(tmpdir(), 'skidpad-fps-'));
  const record = join(dir, 'run.json');
  const game = spawn(join(root, 'build/release/skidpad'),
                     ['--scene', '1', '--autopilot', '--quiet', '--prefs', join(dir, 'prefs'), '--record', record],
                     { env: { ...process.env, DISPLAY: display, LIBGL_ALWAYS_SOFTWARE: '1' }, stdio: 'ignore' });
  const ended = new Promise((done) => game.on('exit', done));
  await sleep((warmUp + seconds + 2) * 1000);
  game.kill('SIGTERM');  // SDL turns it into a quit; the recording is written
  await ended;
  const steps = [];
  for (const s of JSON.parse(readFileSync(record, 'utf8')).steps)
    if (Array.isArray(s)) for (let i = 0; i < s[0]; i++) steps.push(s[1]); else steps.push(s);
  rmSync(dir, { recursive: true });
  let time = 0, counted = 0, frames = 0;
  for (const dt of steps) {
    time += dt;
    if (time <= warmUp + 1) continue;  // loading and the first second
    counted += dt;
    frames++;
  }
  return frames / counted;
}

const xvfb = spawn('Xvfb', [display, '-screen', '0', '1280x720x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
await sleep(1000);
const results = { web: [], native: [], ratio: [], firstFrameMs: [] };
try {
  for (let round = 0; round < rounds; round++) {
    const { page, ms } = await openPage(base);
    await page.close();
    const web = await webFps();
    const native = await nativeFps();
    results.firstFrameMs.push(ms);
    results.web.push(web);
    results.native.push(native);
    results.ratio.push(web / native);
    console.log(`round ${round + 1}: web ${web.toFixed(1)} fps, native ${native.toFixed(1)} fps, ` +
                `ratio ${(web / native).toFixed(3)}, first frame ${ms.toFixed(0)} ms`);
  }
  console.log(`median: web ${median(results.web).toFixed(1)} fps, native ${median(results.native).toFixed(1)} fps, ` +
              `web/native ${median(results.ratio).toFixed(3)}, page to first interactive frame ${median(results.firstFrameMs).toFixed(0)} ms`);
} finally {
  await browser.close();
  server.close();
  xvfb.kill();
}
