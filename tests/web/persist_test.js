// Saves survive a reload made right after a write, on a slow phone: with the CPU slowed 4x, the
// sound switch is flipped with a finger 30 times, each time followed at once by a reload, and
// after each reload the store and the game hold the last value.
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

async function flipSoundAndReload(page) {
  await b.waitForFirstFrame(page, 120);
  await b.waitFor('the main menu', async () => (await b.state(page)).scene === 0, 120);
  const before = await b.state(page);
  await b.tapControl(page, 'Settings');
  const tick = await settledControl(page, 'SoundTick');
  await page.touchscreen.tap(tick.x, tick.y);
  // The write happens in the frame that handles the tap; reload the moment it shows.
  const end = Date.now() + 30000;
  let stored;
  for (;;) {
    const s = await b.state(page).catch(() => null);
    if (s && s.sound !== before.sound) {
      stored = await b.preference(page, 'SoundSetting');
      break;
    }
    if (Date.now() > end) throw new Error('the sound switch did not flip');
  }
  await page.reload({ waitUntil: 'domcontentloaded' });
  return { sound: !before.sound, stored };
}

async function main() {
  const { server, url } = await b.serve();
  const { browser, close } = await b.launch();
  const page = await b.phonePage(browser);
  try {
    await throttle(page);
    await page.goto(url);
    let lost = 0;
    for (let i = 1; i <= RELOADS; i++) {
      const wrote = await flipSoundAndReload(page);
      await b.waitForFirstFrame(page, 120);
      const s = await b.state(page);
      const stored = await b.preference(page, 'SoundSetting');
      const kept = s.sound === wrote.sound && stored === wrote.stored;
      if (!kept) lost += 1;
      console.log(`web persist: reload ${i}/${RELOADS}: wrote sound ${wrote.sound} (${wrote.stored}), ` +
        `found ${s.sound} (${stored})${kept ? '' : '  LOST'}`);
    }
    assert.strictEqual(lost, 0, `${lost} of ${RELOADS} writes were lost on a reload`);
    console.log(`web persist: passed (${RELOADS} reloads at ${THROTTLE}x CPU throttling, nothing lost)`);
  } catch (e) {
    console.error(page.soulspireLog.slice(-30).join('\n'));
    throw e;
  } finally {
    await close();
    server.close();
  }
}

main().catch((e) => {
  console.error(`web persist: FAILED: ${e.stack || e}`);
  process.exit(1);
});
