// What the browser tests and the web benchmark share: a static server for build/web, Debian's
// Chromium driven by puppeteer-core with a phone's touch screen, real touch input, and read-only
// looks at the game's state through the page's bridge.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '..', '..');
const WEB_DIR = process.env.SOULSPIRE_WEB_DIR || path.join(ROOT, 'build', 'web');

// A phone held sideways: 873x393 CSS pixels at 2.75 device pixels each is 2400x1080.
const PHONE = { width: 873, height: 393, deviceScaleFactor: 2.75, isMobile: true, hasTouch: true, isLandscape: true };
const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
  'Chrome/156.0.0.0 Mobile Safari/537.36';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// Serves the build folder (or options.dir) on 127.0.0.1 at a free port; options.missing lists
// files to answer with 404.
function serve(options = {}) {
  const root = options.dir || WEB_DIR;
  const missing = new Set(options.missing || []);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || missing.has(name) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (e) { /* not this one */ }
  }
  throw new Error('no Chromium on PATH (bash scripts/setup installs it; or set CHROMIUM)');
}

// A fresh browser with a profile of its own (removed by close()).
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'soulspire-chromium-'));
  const args = ['--headless', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-quic', `--user-data-dir=${profile}`,
    // WebGL on the CPU: the machines that run the tests have no graphics card.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile,
    defaultViewport: null, protocolTimeout: 300000 });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

async function phonePage(browser, viewport = PHONE) {
  const page = await browser.newPage();
  await page.emulate({ viewport, userAgent: PHONE_AGENT });
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
  page.soulspireLog = log;
  return page;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until fn() (run in node) gives a truthy value; fails with `what` after `seconds`. Errors
// of fn count as "not yet" (the page may be between documents) unless they are marked fatal.
async function waitFor(what, fn, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let lastError = null;
  for (;;) {
    let value = null;
    try {
      value = await fn();
    } catch (e) {
      if (e.fatal) throw e;
      lastError = e;
    }
    if (value) return value;
    if (Date.now() > end) {
      throw new Error(`timed out after ${seconds} s waiting for ${what}${lastError ? ` (last error: ${lastError.message})` : ''}`);
    }
    await sleep(100);
  }
}

// The page's own account of itself: frames drawn, first frame time, a failure message.
// Null while the page is between documents (a reload).
async function pageStatus(page) {
  return page.evaluate(() => {
    const p = window.soulspirePage;
    const message = document.getElementById('message');
    return p ? { frames: p.frames, firstFrameMs: p.firstFrameMs, startMs: p.startMs, failed: p.failed,
      message: message ? message.innerText : '' } : null;
  }).catch(() => null);
}

async function waitForFirstFrame(page, seconds = 90) {
  return waitFor('the first frame', async () => {
    const s = await pageStatus(page);
    if (s && s.failed) {
      const e = new Error(`the page shows a failure: ${s.message}\n${page.soulspireLog.join('\n')}`);
      e.fatal = true;
      throw e;
    }
    return s && s.firstFrameMs !== null ? s : null;
  }, seconds);
}

async function waitFrames(page, count) {
  const start = ((await pageStatus(page)) || { frames: 0 }).frames;
  await waitFor(`${count} frames`, async () => ((await pageStatus(page)) || { frames: -1 }).frames >= start + count, 60);
}

// The console's snapshot, read through the page's bridge.
async function state(page) {
  return page.evaluate(() => JSON.parse(Module.ccall('soulspire_snapshot', 'string', [], [])));
}

async function preference(page, key) {
  return page.evaluate((k) => JSON.parse(Module.ccall('soulspire_preference', 'string', ['string'], [k])), key);
}

// Page (CSS) coordinates of a world point, a reference-canvas point or a named control.
async function pointOnPage(page, what) {
  return page.evaluate((w) => {
    const canvas = document.getElementById('canvas');
    const answer = w.control !== undefined
      ? Module.ccall('soulspire_control_on_canvas', 'string', ['string', 'number', 'number'], [w.control, canvas.width, canvas.height])
      : Module.ccall('soulspire_point_on_canvas', 'string', ['number', 'number', 'number', 'number', 'number'],
        [w.x, w.y, w.world ? 1 : 0, canvas.width, canvas.height]);
    const at = JSON.parse(answer);
    if (!at) return null;
    const rect = canvas.getBoundingClientRect();
    const sx = rect.width / canvas.width;
    const sy = rect.height / canvas.height;
    return { x: rect.left + at[0] * sx, y: rect.top + at[1] * sy, width: at[2] * sx, height: at[3] * sy };
  }, what);
}

const world = (pos) => ({ x: pos[0], y: pos[1], world: true });

// A finger's tap on a named control (it must be shown).
async function tapControl(page, name) {
  const at = await waitFor(`the control ${name}`, () => pointOnPage(page, { control: name }), 30);
  await page.touchscreen.tap(at.x, at.y);
  return at;
}

// A finger pressed at `from`, moved in steps a frame or two apart, lifted at `to` (page points).
async function drag(page, from, to, steps = 8) {
  await page.touchscreen.touchStart(from.x, from.y);
  await waitFrames(page, 2);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await waitFrames(page, 1);
  }
  await waitFrames(page, 2);
  await page.touchscreen.touchEnd();
}

// Serves the game and runs the body on a phone page of a fresh browser. On a failure, onFailure
// (say, a screenshot) runs and the game's last log lines are printed; browser and server always close.
async function onPhone(body, onFailure = async () => {}) {
  const { server, url } = await serve();
  const { browser, close } = await launch();
  const page = await phonePage(browser);
  try {
    await body(page, url);
  } catch (e) {
    await onFailure(page).catch(() => {});
    console.error(page.soulspireLog.slice(-30).join('\n'));
    throw e;
  } finally {
    await close();
    server.close();
  }
}

// Runs a test's main function; a failure is printed under the test's name and ends the process with 1.
function run(name, main) {
  main().catch((e) => {
    console.error(`${name}: FAILED: ${e.stack || e}`);
    process.exit(1);
  });
}

module.exports = { PHONE, WEB_DIR, serve, launch, phonePage, onPhone, run, sleep, waitFor, pageStatus, waitForFirstFrame,
  waitFrames, state, preference, pointOnPage, world, tapControl, drag };
