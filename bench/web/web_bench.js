// Figures of the web build in headless Chromium on this machine: the sizes of what a phone
// downloads (raw and gzipped), the time to the first frame on a first load (a fresh browser, an
// empty cache) and on a reload, and frames per second on a busy battlefield, as medians.
// Usage: node bench/web/web_bench.js [runs]   (bash scripts/web/bench builds first)
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const b = require('../../tests/web/browser');

const RUNS = Number(process.argv[2] || 5);
const BUSY_ENEMIES = 12;

const median = (xs) => {
  const s = [...xs].sort((x, y) => x - y);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const mb = (n) => `${(n / 1048576).toFixed(2)} MB`;

function sizes() {
  let raw = 0;
  let gz = 0;
  const rows = [];
  for (const f of ['soulspire.wasm', 'soulspire.data', 'soulspire.js', 'index.html', 'page.js']) {
    const data = fs.readFileSync(path.join(b.WEB_DIR, f));
    const packed = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length;
    gz += packed;
    rows.push(`  ${f.padEnd(16)} ${mb(data.length).padStart(9)}  gzipped ${mb(packed).padStart(9)}`);
  }
  rows.push(`  ${'total'.padEnd(16)} ${mb(raw).padStart(9)}  gzipped ${mb(gz).padStart(9)}  (target: under 4 MB gzipped)`);
  return { rows, gz };
}

async function firstFrame(page) {
  const s = await b.waitForFirstFrame(page, 120);
  return s.firstFrameMs;
}

async function firstLoads(url) {
  const times = [];
  for (let i = 0; i < RUNS; i++) {
    const { browser, close } = await b.launch();
    try {
      const page = await b.phonePage(browser);
      await page.goto(url);
      times.push(await firstFrame(page));
    } finally {
      await close();
    }
  }
  return times;
}

async function reloads(url) {
  const { browser, close } = await b.launch();
  const times = [];
  try {
    const page = await b.phonePage(browser);
    await page.goto(url);
    await firstFrame(page);
    for (let i = 0; i < RUNS; i++) {
      await page.reload();
      times.push(await firstFrame(page));
    }
  } finally {
    await close();
  }
  return times;
}

// Enters level 0 the player's way (a level started by ?scene= has no HUD nor waves), then calls
// every wave early with the wave button until the field is busy, then counts frames.
async function busyFps(url) {
  const { browser, close } = await b.launch();
  try {
    const page = await b.phonePage(browser);
    await page.goto(url);
    await b.waitForFirstFrame(page, 120);
    await b.waitFor('the main menu', async () => (await b.state(page)).scene === 0, 60);
    await b.tapControl(page, 'Play');
    await b.waitFor('the level map', async () => (await b.state(page)).levelMap?.shown, 60);
    await b.waitFrames(page, 20);
    await b.tapControl(page, 'Level1');
    await b.waitFor('level 0', async () => (await b.state(page)).hud.gold !== null, 60);
    const end = Date.now() + 120000;
    let s = null;
    while (Date.now() < end) {
      s = await b.state(page);
      if (s.enemies.length >= BUSY_ENEMIES) break;
      if (s.hud.reward !== null) {
        const at = await b.pointOnPage(page, { control: 'WaveReward' });
        if (at) await page.touchscreen.tap(at.x, at.y);
      }
      await b.sleep(500);
    }
    const windows = [];
    const counts = [];
    for (let i = 0; i < RUNS; i++) {
      const start = await b.pageStatus(page);
      const t0 = Date.now();
      await b.sleep(2000);
      const stop = await b.pageStatus(page);
      windows.push(((stop.frames - start.frames) * 1000) / (Date.now() - t0));
      counts.push((await b.state(page)).enemies.length);
    }
    return { windows, enemies: median(counts) };
  } finally {
    await close();
  }
}

async function main() {
  const { rows } = sizes();
  console.log('web bench: sizes');
  rows.forEach((r) => console.log(r));
  const { server, url } = await b.serve();
  try {
    const first = await firstLoads(url);
    console.log(`web bench: first frame, first load (fresh browser, empty cache), ${RUNS} runs: median ${median(first).toFixed(0)} ms ` +
      `[${first.map((t) => t.toFixed(0)).join(', ')}] (target: within 3000 ms)`);
    const again = await reloads(url);
    console.log(`web bench: first frame, reload, ${RUNS} runs: median ${median(again).toFixed(0)} ms [${again.map((t) => t.toFixed(0)).join(', ')}]`);
    const busy = await busyFps(url);
    console.log(`web bench: frames per second on a busy battlefield (level 0, every wave called early, ${busy.enemies} enemies, ` +
      `2400x1080 device pixels, WebGL on SwiftShader): median ${median(busy.windows).toFixed(1)} ` +
      `[${busy.windows.map((f) => f.toFixed(1)).join(', ')}]`);
  } finally {
    server.close();
  }
}

main().catch((e) => {
  console.error(`web bench: FAILED: ${e.stack || e}`);
  process.exit(1);
});
