// The browser build in Chromium, in phone emulation (390 x 844, touch, device pixel ratio 3).
// Every wait is for the game's state (window.spudrun.state()): its scene and the panel a step
// needs, so a fast machine and a loaded one see the same test.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { launch, waitFor, phone } = require("./browser.js");
const { open, tapToPlay, enterWorld, reachMenu, swipe, state, pixelAt, waitForState, waitDrawn, menuShown } =
  require("./play.js");
const { decodePng } = require("./png.js");
const { desktopEntries } = require("./desktop.js");

const ratio = phone.deviceScaleFactor;
const inWorld = (s) => s.runner != null;

// What a drawn game screen is made of, whatever the scene: the whole panel at the device's
// resolution, many colours, and no single colour over nearly all of it (a blank or one-colour
// canvas fails; a snowfield does not).
function checkScreen(png, what) {
  const { width, height, pixels } = decodePng(png);
  assert.equal(width, 390 * ratio, `${what}: screenshot width`);
  assert.equal(height, 844 * ratio, `${what}: screenshot height`);
  const counts = new Map();
  for (let i = 0; i < pixels.length; i += 4 * 7) {
    const key = (pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  const samples = pixels.length / (4 * 7);
  const top = Math.max(...counts.values());
  assert.ok(counts.size >= 40, `${what}: only ${counts.size} colours drawn`);
  assert.ok(top < samples * 0.85, `${what}: one colour covers ${Math.round((100 * top) / samples)} %`);
  return decodePng(png);
}

// The menu's PLAY button is drawn green where the interface says it is.
async function checkMenu(page, what) {
  const image = checkScreen(await page.screenshot(), what);
  const play = await page.evaluate(() => window.spudrun.locate("PlayButton"));
  assert.ok(play, `${what}: the menu has a PLAY button`);
  const { r, g, b } = pixelAt(image, play, ratio);
  assert.ok(g > r + 40 && g > b + 40, `${what}: the PLAY button is drawn green (${r}, ${g}, ${b})`);
}

test("loads without console errors, and the tap starts the first scenes and a world", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  const loadStart = Date.now();
  const { page, errors } = await open(context, url);
  const cover = await page.textContent("#cover-line");
  assert.equal(cover, "Tap to play");
  const readyMs = await page.evaluate(() => window.spudrun.readyMs());
  const tapAt = Date.now();
  await tapToPlay(page);
  const firstFrameMs = Date.now() - tapAt;
  const first = await state(page);
  assert.equal(first.scene, "Logo", "the first scene");
  // The tap is the gesture that lets the page's sound start.
  await waitFor(page, "Web Audio running after the tap", () =>
    Object.values(Module.spudrunAudio.contexts).some((c) => c.ctx.state === "running"));
  // The menu and the world it leads to are drawn in full.
  const scenes = await enterWorld(page, { arrived: () => checkMenu(page, "the menu") });
  assert.deepEqual(scenes.slice(0, 2), ["Logo", "menu"], "the scenes before the world");
  await waitDrawn(page, "the world", inWorld);
  checkScreen(await page.screenshot(), `the world (${scenes[scenes.length - 1]})`);
  const report =
    `web: scenes ${scenes.join(" -> ")}; load to "Tap to play" ${Math.round(readyMs)} ms ` +
    `(${Date.now() - loadStart} ms in all); tap to first frame ${firstFrameMs} ms`;
  t.diagnostic(report);
  assert.deepEqual(errors, [], "console errors");
});

test("a swipe with touch events changes lane, either way", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  const { page, errors } = await open(context, url);
  // Each way in a fresh world, at its start, before the track can end the run.
  const ways = [
    { name: "right", from: { x: 120, y: 600 }, to: { x: 300, y: 600 }, moved: (l, start) => l > start },
    { name: "left", from: { x: 300, y: 600 }, to: { x: 120, y: 600 }, moved: (l, start) => l < start },
  ];
  for (const way of ways) {
    await page.reload();
    await waitFor(page, '"Tap to play"', () => window.spudrun && window.spudrun.ready);
    await tapToPlay(page);
    await enterWorld(page);
    const start = (await state(page)).runner.curPosition;
    await swipe(context, page, way.from, way.to);
    await waitFor(page, `the runner's lane to change on a swipe ${way.name}`,
      (l) => window.spudrun.state().runner.curPosition !== l, start, 10000);
    const lane = (await state(page)).runner.curPosition;
    assert.ok(way.moved(lane, start), `a swipe ${way.name} moved the runner from ${start} to ${lane}`);
  }
  assert.deepEqual(errors, [], "console errors");
});

test("a reload keeps the coins earned, stored as the desktop stores them", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  let { page } = await open(context, url);
  await tapToPlay(page);
  await enterWorld(page);
  // Left to run, the runner meets the track and the game over banks the run's coins and puts the
  // run on the board (the menu's daily gift has paid coins already, so the board tells).
  await waitFor(page, "a game over", () => (window.spudrun.state().leaders || []).length > 0, null, 120000);
  // The coins were heard: the mixer's sound reached Web Audio.
  await waitFor(page, "sound through Web Audio", () =>
    Object.values(Module.spudrunAudio.contexts).some((c) => c.peak > 0.01));
  const before = await state(page);
  const progress = before.progress;
  const stored = await page.evaluate(() => window.spudrun.storedEntries());
  const device = await page.evaluate(() => window.localStorage.getItem("spudrun.device"));
  await page.close();

  ({ page } = await open(context, url));
  await tapToPlay(page);
  const after = await state(page);
  assert.equal(after.progress.Coins, progress.Coins, "Coins after the reload");
  assert.ok(before.leaders.length > 0, "the game over put the run on the board");
  assert.deepEqual(after.leaders, before.leaders, "the board after the reload");

  // The same keys and values under the same device id make the same entries on the desktop.
  const sets = Object.entries(progress).map(([k, v]) => `${k}=${v}`);
  const desktop = desktopEntries(device, sets);
  for (const [name, entry] of Object.entries(desktop)) {
    if (!/^[0-9a-f]{32}$/.test(name)) continue;  // plain entries are the scenes' own
    assert.deepEqual(stored[name], entry, `the browser's entry ${name}`);
  }
});

test("the browser writes the desktop's entry for the same key, value and device id", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  const { page } = await open(context, url);
  const cases = [
    { device: "abc", sets: ["Coins=1500"] },
    { device: "abc", sets: ["Coins=-5"] },
    { device: "abc", sets: ["Potatos=2147483647", "m_LvL=5"] },
    { device: "0123456789abcdef0123456789abcdef01234567", sets: ["HighScore=123.5"] },
    { device: "abc", sets: ["HighScore=6.4680233"] },
    { device: "gerät-ü", sets: ["HighScore=1e+20"] },
    { device: "abc", sets: ["HighScore=0.000123"] },
    { device: "abc", sets: ["HighScore=16777217"] },
    { device: "abc", sets: ["HighScore=100000000"] },
    { device: "abc", sets: ["HighScore=1.5e-07"] },
    { device: "abc", sets: ["HighScore=-2.5"] },
    { device: "abc", sets: ["LastGiftDateTime=Friday, January 5, 2024"] },
    { device: "abc", sets: ["LastGiftDateTime=Freitag, 5. Januar 2024 – ünïcödé 日本 𝄞"] },
    { device: "abc", sets: ["LastGiftDateTime="] },
  ];
  for (const c of cases) {
    const browser = await page.evaluate(([d, s]) => window.spudrun.probeEntries(d, s), [c.device, c.sets]);
    const desktop = desktopEntries(c.device, c.sets);
    for (const [name, entry] of Object.entries(browser))
      assert.deepEqual(desktop[name], entry, `${c.sets.join(", ")} on device ${c.device}: entry ${name}`);
    assert.ok(Object.keys(browser).length > 0, `${c.sets.join(", ")}: no entry written`);
  }
});

test("a stored text that cannot be read is kept aside and the game starts afresh", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  const { page } = await open(context, url);
  await page.evaluate(() => window.localStorage.setItem("spudrun.prefs", "spudrun prefs 1\ni 5 1\nCoi"));
  await page.reload();
  await waitFor(page, '"Tap to play" after the reload', () => window.spudrun && window.spudrun.ready);
  await tapToPlay(page);
  const kept = await page.evaluate(() =>
    Object.keys(window.localStorage).filter((k) => k.startsWith("spudrun.prefs.broken-")).map((k) => window.localStorage.getItem(k)));
  assert.deepEqual(kept, ["spudrun prefs 1\ni 5 1\nCoi"]);
  // The fresh store takes the first start's writes again.
  await waitFor(page, "a readable store again", () => window.spudrun.storedEntries() !== null);
});

test("a lost WebGL context comes back and the game draws again", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  const { page, errors } = await open(context, url);
  await tapToPlay(page);
  await reachMenu(page);
  await checkMenu(page, "the menu before the loss");
  await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const lose = canvas.getContext("webgl2").getExtension("WEBGL_lose_context");
    // The restore may come only once the loss has been told.
    canvas.addEventListener("webglcontextlost", () => setTimeout(() => lose.restoreContext(), 0), { once: true });
    lose.loseContext();
  });
  await waitFor(page, "the context back", () => !document.getElementById("canvas").getContext("webgl2").isContextLost());
  // The same menu, drawn again on the new context.
  await waitDrawn(page, "the menu on the restored context", menuShown);
  await checkMenu(page, "the menu after the context came back");
  assert.deepEqual(errors, [], "console errors");
});

test("a hidden page pauses the game and its sound, and a shown one goes on", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  const { page, errors } = await open(context, url);
  await tapToPlay(page);
  await reachMenu(page);
  // What the browser does when the player switches away: document.hidden, then the event.
  const setHidden = (hidden) =>
    page.evaluate((h) => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
  await setHidden(true);
  await waitFor(page, "the sound suspended", () =>
    Object.values(Module.spudrunAudio.contexts).every((c) => c.ctx.state === "suspended"));
  const frames = await page.evaluate(() => window.spudrun.frames());
  // Ten of the browser's own animation frames pass without a game frame.
  await page.evaluate(
    () => new Promise((done) => {
      let left = 10;
      const tick = () => (--left ? requestAnimationFrame(tick) : done());
      requestAnimationFrame(tick);
    }),
  );
  assert.equal(await page.evaluate(() => window.spudrun.frames()), frames, "game frames while hidden");
  await setHidden(false);
  await waitFor(page, "a game frame after showing", (n) => window.spudrun.frames() > n, frames);
  await waitFor(page, "the sound running again", () =>
    Object.values(Module.spudrunAudio.contexts).some((c) => c.ctx.state === "running"));
  assert.deepEqual(errors, [], "console errors");
});

test("long dates in the browser read and write as the desktop's do", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  const { page } = await open(context, url);
  const write = (locale, y, m, d) => page.evaluate((a) => window.spudrun.longDate(...a), [locale, y, m, d]);
  const read = (locale, text) => page.evaluate((a) => window.spudrun.parseLongDate(...a), [locale, text]);
  // The desktop's ICU texts for the same dates (tests/platform/services/test_clock.cpp).
  assert.equal(await write("en_US", 2024, 1, 5), "Friday, January 5, 2024");
  assert.equal(await write("de_DE", 2024, 1, 5), "Freitag, 5. Januar 2024");
  const dates = [[2024, 1, 5], [2023, 12, 31], [2024, 2, 29], [1999, 7, 4], [2038, 1, 19], [1, 1, 1]];
  for (const locale of ["en_US", "de_DE", "ja_JP", "ar_EG", "hi_IN"])
    for (const [y, m, d] of dates) {
      const text = await write(locale, y, m, d);
      assert.equal(await read(locale, text), `${y}-${m}-${d}`, `${locale}: "${text}"`);
    }
  for (const text of ["", "   ", "not a date", "Friday, January 5, 2024 and more", "Freitag, 5. Januar 2024", "31"])
    assert.equal(await read("en_US", text), "", `"${text}" names no date`);
  // The shorter forms of the same language are still understood.
  assert.equal(await read("en_US", "January 5, 2024"), "2024-1-5");
  assert.equal(await read("en_US", "1/5/24"), "2024-1-5");
});
