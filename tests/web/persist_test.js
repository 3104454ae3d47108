// Saves survive a reload made right after a write, on a slow phone: with the CPU slowed 4x, 30
// times a finger flips the sound switch or (every third time, while gems last) enters level 0,
// which spends gems; each write is followed at once by a reload, and after each reload the store
// and the game hold the value written.
'use strict';

const assert = require('assert');
const b = require('./browser');

const RELOADS = Number(process.env.SOULSPIRE_RELOADS || 30);
const THROTTLE = 4;

async function throttle(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
}

// A control is ready for a finger once it stands still inside the screen (dialogs slide in).
async function settledControl(page, name) {
  let last = null;
  return b.waitFor(`${name} to settle on the screen`, async () => {
    const at = await b.pointOnPage(page, { control: name });
    const inside = at && at.x > 0 && at.y > 0 && at.x < b.PHONE.width && at.y < b.PHONE.height;
    const still = inside && last && Math.abs(at.x - last.x) < 0.5 && Math.abs(at.y - last.y) < 0.5;
    last = at;
    if (!still) await b.waitFrames(page, 3);
    return still ? at : null;
  }, 60);
}

// Reloads the moment `changed(state)` shows the write that the taps before it made.
async function reloadOnceWritten(page, changed, key) {
  const end = Date.now() + 30000;
  for (;;) {
    const s = await b.state(page).catch(() => null);
    if (s && changed(s)) {
      const stored = await b.preference(page, key);
      await page.reload({ waitUntil: 'domcontentloaded' });
      return { state: s, stored };
    }
    if (Date.now() > end) throw new Error(`the write of ${key} did not show`);
  }
}

async function atMainMenu(page) {
  await b.waitForFirstFrame(page, 120);
  return b.waitFor('the main menu', async () => {
    const s = await b.state(page);
    return s.scene === 0 ? s : null;
  }, 120);
}

// A setting: the sound switch, flipped with a finger in the settings dialog.
async function flipSound(page, before) {
  await b.tapControl(page, 'Settings');
  const tick = await settledControl(page, 'SoundTick');
  await page.touchscreen.tap(tick.x, tick.y);
  const { stored } = await reloadOnceWritten(page, (s) => s.sound !== before.sound, 'SoundSetting');
  return { what: 'sound', key: 'SoundSetting', value: !before.sound, stored, inGame: (s) => s.sound };
}

// Gems: entering level 0 from the map spends them.
async function spendGems(page) {
  await b.tapControl(page, 'Play');
  const map = await b.waitFor('the level map', async () => {
    const s = await b.state(page);
    // The map's gem count reads 0 for a frame or two while the map sets up.
    return s.scene === 1 && s.levelMap.shown && s.gem >= 10 ? s : null;
  }, 120);
  // The map may not take the first tap while it settles (the daily bonus pays out there): tap
  // again every few seconds until level 0 starts loading.
  const tile = await settledControl(page, 'Level1');
  await page.touchscreen.tap(tile.x, tile.y);
  let lastTap = Date.now();
  await b.waitFor('level 0 to start', async () => {
    const s = await b.state(page);
    if (s.scene !== 1) return true;
    const again = Date.now() - lastTap > 5000 ? await b.pointOnPage(page, { control: 'Level1' }) : null;
    if (again) {
      await page.touchscreen.tap(again.x, again.y);
      lastTap = Date.now();
    }
    return false;
  }, 90);
  const { state, stored } = await reloadOnceWritten(page, (s) => s.scene === 6 && s.gem < map.gem, 'GemCount');
  // The main menu shows no gems, so after the reload only the store is read back.
  return { what: 'gems', key: 'GemCount', value: state.gem, stored, inGame: null };
}

async function main() {
  await b.onPhone(async (page, url) => {
    await throttle(page);
    await page.goto(url);
    let lost = 0;
    for (let i = 1; i <= RELOADS; i++) {
      const before = await atMainMenu(page);
      // A fresh store has no gem count yet: the game starts the player with 50.
      const gems = await b.preference(page, 'GemCount');
      const canSpend = gems === null || gems >= 10;
      const wrote = i % 3 === 0 && canSpend ? await spendGems(page) : await flipSound(page, before);
      const s = await atMainMenu(page);
      const stored = await b.preference(page, wrote.key);
      const shown = wrote.inGame ? wrote.inGame(s) : wrote.value;
      const kept = shown === wrote.value && stored === wrote.stored;
      if (!kept) lost += 1;
      console.log(`web persist: reload ${i}/${RELOADS}: wrote ${wrote.what} ${wrote.value} (stored ${wrote.stored}), ` +
        `found ${shown} (stored ${stored})${kept ? '' : '  LOST'}`);
    }
    assert.strictEqual(lost, 0, `${lost} of ${RELOADS} writes were lost on a reload`);
    console.log(`web persist: passed (${RELOADS} reloads at ${THROTTLE}x CPU throttling, nothing lost)`);
  });
}

b.run('web persist', main);
