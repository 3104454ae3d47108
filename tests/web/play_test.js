// Plays the web build on a phone's touch screen in headless Chromium: taps Play, enters level 0
// from the map, drags a tower from the build bar onto a spot, calls the first wave, sees an enemy
// die and gold rise, checks the HUD on screenshots, drags a second tower while another finger
// touches the field, then reloads and finds the gems and the stored stars unchanged. Every tap and drag is a real touch; the game's state is only read.
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const b = require('./browser');
const { decodePng, describeArea } = require('./png');

const SHOTS = process.env.SOULSPIRE_SHOTS || path.join(b.WEB_DIR, 'test-shots');

function step(text) {
  console.log(`web play: ${text}`);
}

// The HUD's banners must be on the screenshot, inside the picture and drawn (not blank).
async function checkHud(page, file, viewport = b.PHONE) {
  const image = decodePng(fs.readFileSync(file));
  const ratio = image.width / viewport.width;
  for (const name of ['GoldBanner', 'HealthBanner', 'WaveBanner']) {
    const at = await b.pointOnPage(page, { control: name });
    assert(at, `the HUD's ${name} is not shown`);
    const rect = { x: (at.x - at.width / 2) * ratio, y: (at.y - at.height / 2) * ratio, width: at.width * ratio, height: at.height * ratio };
    assert(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= image.width + 1 && rect.y + rect.height <= image.height + 1,
      `the HUD's ${name} is off the screen: ${JSON.stringify(rect)}`);
    const area = describeArea(image, rect);
    assert(area.colours >= 8 && area.contrast >= 80, `the HUD's ${name} looks blank on ${file}: ${JSON.stringify(area)}`);
  }
}

async function shoot(page, name) {
  const file = path.join(SHOTS, `${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

// Headless Chromium lets sound start without a touch; a phone's browser does not. This stands in
// for the phone's rule: every audio context starts suspended and resumes only from a touch.
function phoneAudioRule() {
  const Real = window.AudioContext || window.webkitAudioContext;
  class PhoneAudioContext extends Real {
    constructor(...args) {
      super(...args);
      super.suspend();
    }
    resume() {
      return navigator.userActivation.isActive ? super.resume() : Promise.resolve();
    }
  }
  window.AudioContext = PhoneAudioContext;
  window.webkitAudioContext = PhoneAudioContext;
}

// The state of the game's audio context (SDL's), which browsers start only after a touch.
async function audioState(page) {
  return page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
}

async function enterLevelZero(page) {
  await b.waitFor('the main menu', async () => (await b.state(page)).scene === 0);
  await shoot(page, 'menu');
  const soundBefore = await audioState(page);
  assert.strictEqual(soundBefore, 'suspended', 'the game has opened its sound, which waits for a touch');
  step(`tap Play (the audio context before the first touch: ${soundBefore})`);
  await b.tapControl(page, 'Play');
  await b.waitFor('sound to start on the first touch', async () => (await audioState(page)) === 'running', 10);
  await b.waitFor('the page to go full screen on the first touch',
    () => page.evaluate(() => document.fullscreenElement !== null), 10);
  await b.waitFor('the level map', async () => {
    const s = await b.state(page);
    return s.scene === 1 && s.levelMap.shown;
  });
  await b.waitFrames(page, 10);
  const gemsBefore = (await b.state(page)).gem;
  await shoot(page, 'map');
  step(`tap level 0 on the map (gems ${gemsBefore})`);
  await b.tapControl(page, 'Level1');
  await b.waitFor('level 0 to start', async () => {
    const s = await b.state(page);
    return s.scene === 6 && s.level && s.level.money > 0 && s.buildButtons.length > 0;
  });
  // The level's own starting gold replaces the default a frame or two after the scene is up.
  let last = null;
  const level = await b.waitFor('the level to settle', async () => {
    await b.waitFrames(page, 10);
    const s = await b.state(page);
    const settled = last && s.level.money === last.level.money && s.hud.gold === String(Math.floor(s.level.money));
    last = s;
    return settled ? s : null;
  }, 30);
  assert.strictEqual(level.gem, gemsBefore - 10, 'entering a level costs 10 gems');
  return level;
}

async function buildTower(page, level) {
  const button = level.buildButtons.find((bb) => bb.canBuild);
  const spot = level.placeHolders.find((p) => p.active);
  assert(button && spot, 'level 0 has a tower to build and a spot for it');
  step(`drag a ${button.towerTypes} tower from the build bar onto the spot at ${spot.pos}`);
  const from = await b.pointOnPage(page, b.world(button.pos));
  const to = await b.pointOnPage(page, b.world(spot.pos));
  await b.drag(page, from, to);
  return b.waitFor('the tower to stand', async () => {
    const s = await b.state(page);
    return s.towers.length === 1 && s.level.money < level.level.money ? s : null;
  }, 20);
}

async function playFirstWave(page, built) {
  await b.waitFor('the offer to call the first wave', async () => (await b.state(page)).hud.reward !== null, 30);
  step('tap the wave button to call the first wave');
  await b.tapControl(page, 'WaveReward');
  const goldAfterBuild = built.level.money;
  let sawEnemy = false;
  let sawDeath = false;
  const after = await b.waitFor('an enemy to die and gold to rise', async () => {
    const s = await b.state(page);
    if (s.enemies.length > 0) sawEnemy = true;
    if (s.enemies.some((e) => e.state === 'Die' || e.health <= 0)) sawDeath = true;
    return sawEnemy && s.level.money > goldAfterBuild && (sawDeath || s.level.enemiesRemainAlive < s.enemies.length) ? s : null;
  }, 120);
  step(`an enemy died; gold ${goldAfterBuild} -> ${after.level.money}`);
  // The HUD's label follows the gold by a frame, and gold may rise again meanwhile.
  return b.waitFor('the HUD to show the gold', async () => {
    const s = await b.state(page);
    return s.hud.gold === String(Math.floor(s.level.money)) ? s : null;
  }, 10);
}

// A second finger lands, wanders and lifts while the first drags a tower: the first finger's drag
// goes on undisturbed and builds on the spot it is lifted over.
async function buildWithTwoFingers(page) {
  const s = await b.waitFor('gold for a second tower', async () => {
    const now = await b.state(page);
    return now.buildButtons.some((bb) => bb.canBuild) ? now : null;
  }, 120);
  const button = s.buildButtons.find((bb) => bb.canBuild);
  const spot = s.placeHolders.filter((p) => p.active)[1] || s.placeHolders.find((p) => p.active);
  step(`drag a second tower with one finger while another touches the field (to ${spot.pos})`);
  const from = await b.pointOnPage(page, b.world(button.pos));
  const to = await b.pointOnPage(page, b.world(spot.pos));
  const first = await page.touchscreen.touchStart(from.x, from.y);
  await b.waitFrames(page, 2);
  const second = await page.touchscreen.touchStart(b.PHONE.width * 0.5, b.PHONE.height * 0.3);
  for (let i = 1; i <= 6; i++) {
    await first.move(from.x + ((to.x - from.x) * i) / 12, from.y + ((to.y - from.y) * i) / 12);
    await second.move(b.PHONE.width * (0.5 + i * 0.03), b.PHONE.height * 0.3);
    await b.waitFrames(page, 1);
  }
  await second.end();
  for (let i = 7; i <= 12; i++) {
    await first.move(from.x + ((to.x - from.x) * i) / 12, from.y + ((to.y - from.y) * i) / 12);
    await b.waitFrames(page, 1);
  }
  await b.waitFrames(page, 2);
  await first.end();
  await b.waitFor('the second tower on its spot', async () => {
    const now = await b.state(page);
    return now.towers.length === 2 && now.towers.some((t) => Math.hypot(t.pos[0] - spot.pos[0], t.pos[1] - spot.pos[1]) < 0.5);
  }, 20);
}

async function main() {
  fs.mkdirSync(SHOTS, { recursive: true });
  await b.onPhone(async (page, url) => {
    step(`open ${url} as a phone in landscape (${b.PHONE.width}x${b.PHONE.height} at ${b.PHONE.deviceScaleFactor})`);
    await page.evaluateOnNewDocument(phoneAudioRule);
    await page.goto(url);
    await b.waitForFirstFrame(page);
    const level = await enterLevelZero(page);
    await checkHud(page, await shoot(page, 'level'));
    const built = await buildTower(page, level);
    await playFirstWave(page, built);
    await checkHud(page, await shoot(page, 'battle'));
    await buildWithTwoFingers(page);
    // A phone of another shape (2340x1080 device pixels): the page follows the new size.
    const narrower = { ...b.PHONE, width: 851 };
    await page.setViewport(narrower);
    await b.waitFrames(page, 10);
    await checkHud(page, await shoot(page, 'battle-2340x1080'), narrower);
    await page.setViewport(b.PHONE);

    const gems = await b.preference(page, 'GemCount');
    const stars = await b.preference(page, 'LevelStarData');
    assert(typeof gems === 'number' && typeof stars === 'string', `stored gems ${gems} and stars ${stars}`);
    step(`reload (stored gems ${gems}, stars ${stars.slice(0, 8)}...)`);
    await page.reload();
    await b.waitForFirstFrame(page);
    await b.waitFor('the main menu after the reload', async () => (await b.state(page)).scene === 0);
    assert.strictEqual(await b.preference(page, 'GemCount'), gems, 'the gems survive the reload');
    assert.strictEqual(await b.preference(page, 'LevelStarData'), stars, 'the stars survive the reload');
    step('passed');
  }, (page) => shoot(page, 'failure'));
}

b.run('web play', main);
