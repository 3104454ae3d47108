// The page never stays blank: a browser without WebAssembly or WebGL, a page opened from a file,
// a game file that does not arrive or arrives damaged, and a store that IndexedDB refuses each
// end in a clear message on the page (a refused or damaged store only in a notice, as the game
// still runs).
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const b = require('./browser');

async function messageOf(page, seconds = 60) {
  return b.waitFor('a message on the page', async () => {
    const s = await b.pageStatus(page);
    return s && s.failed ? s.message : null;
  }, seconds);
}

// Each case gets a page of its own; `prepare` runs before the page's scripts.
const CASES = [
  {
    name: 'no WebAssembly',
    prepare: () => { delete window.WebAssembly; },
    expect: /cannot run Soulspire[\s\S]*WebAssembly/,
  },
  {
    name: 'no WebGL',
    prepare: () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
      };
    },
    expect: /cannot draw Soulspire[\s\S]*WebGL/,
  },
  { name: 'the data package missing', missing: ['soulspire.data'], expect: /could not load[\s\S]*game file/ },
  { name: 'the program missing', missing: ['soulspire.js'], expect: /could not load[\s\S]*soulspire\.js/ },
  { name: 'a damaged data package', damaged: 'soulspire.data', expect: /stopped[\s\S]*missing or damaged|could not load/ },
];

async function runCase(browser, c) {
  const options = { missing: c.missing };
  let dir = null;
  if (c.damaged) {
    // Half of the package: the files at its end arrive empty.
    dir = fs.mkdtempSync(path.join(require('os').tmpdir(), 'soulspire-damaged-'));
    for (const f of fs.readdirSync(b.WEB_DIR)) {
      const from = path.join(b.WEB_DIR, f);
      if (fs.statSync(from).isFile()) fs.copyFileSync(from, path.join(dir, f));
    }
    const data = fs.readFileSync(path.join(b.WEB_DIR, c.damaged));
    fs.writeFileSync(path.join(dir, c.damaged), Buffer.concat([data.subarray(0, data.length >> 1), Buffer.alloc(data.length - (data.length >> 1))]));
    options.dir = dir;
  }
  const { server, url } = await b.serve(options);
  const page = await b.phonePage(browser);
  try {
    if (c.prepare) await page.evaluateOnNewDocument(c.prepare);
    await page.goto(url);
    const text = await messageOf(page);
    assert.match(text, c.expect, `${c.name}: the page says "${text}"`);
    console.log(`web faults: ${c.name}: "${text.replace(/\s+/g, ' ').slice(0, 110)}"`);
  } finally {
    await page.close();
    server.close();
    if (dir) fs.rmSync(dir, { recursive: true, force: true });
  }
}

async function fileUrlCase(browser) {
  const page = await b.phonePage(browser);
  try {
    await page.goto(`file://${path.join(b.WEB_DIR, 'index.html')}`);
    const text = await messageOf(page, 20);
    assert.match(text, /cannot start from a file[\s\S]*scripts\/play --web/);
    console.log(`web faults: opened from a file: "${text.replace(/\s+/g, ' ').slice(0, 110)}"`);
  } finally {
    await page.close();
  }
}

// IndexedDB refuses (as in some private windows): the game still starts, with a notice.
async function refusedStoreCase(browser) {
  const { server, url } = await b.serve();
  const page = await b.phonePage(browser);
  try {
    await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function () { throw new DOMException('refused for the test', 'SecurityError'); };
    });
    await page.goto(url);
    await b.waitForFirstFrame(page);
    const notice = await b.waitFor('the notice', () => page.evaluate(() => {
      const n = document.getElementById('notice');
      return n.style.display === 'block' ? n.innerText : null;
    }), 20);
    assert.match(notice, /refuses to keep saved games/);
    console.log(`web faults: IndexedDB refused: the game runs, with "${notice.slice(0, 110)}"`);
  } finally {
    await page.close();
    server.close();
  }
}

// A damaged store in IndexedDB is set aside at the next start, with a notice, as on the desktop.
async function damagedStoreCase(browser) {
  const { server, url } = await b.serve();
  const page = await b.phonePage(browser);
  try {
    await page.goto(url);
    await b.waitForFirstFrame(page);
    await page.evaluate(() => new Promise((resolve, reject) => {
      // The write-ahead log alone could restore the pages, so it goes too.
      for (const f of Module.FS.readdir('/data')) if (/-(wal|shm)$/.test(f)) Module.FS.unlink(`/data/${f}`);
      Module.FS.writeFile('/data/prefs.sqlite3', 'this is not a database '.repeat(200));
      Module.FS.syncfs(false, (e) => (e ? reject(e) : resolve()));
    }));
    await page.reload();
    await b.waitForFirstFrame(page);
    const notice = await b.waitFor('the notice', () => page.evaluate(() => {
      const n = document.getElementById('notice');
      return n.style.display === 'block' ? n.innerText : null;
    }), 20);
    assert.match(notice, /damaged and has been set aside/);
    const moved = await page.evaluate(() => Module.FS.readdir('/data').filter((f) => f.includes('damaged')));
    assert(moved.length > 0, 'the damaged file is kept beside the new store');
    console.log(`web faults: damaged store: set aside as ${moved[0]}, with "${notice.slice(0, 90)}"`);
  } finally {
    await page.close();
    server.close();
  }
}

async function main() {
  const { browser, close } = await b.launch();
  try {
    for (const c of CASES) await runCase(browser, c);
    await fileUrlCase(browser);
    await refusedStoreCase(browser);
    await damagedStoreCase(browser);
    console.log('web faults: passed');
  } finally {
    await close();
  }
}

b.run('web faults', main);
