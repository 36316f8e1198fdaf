// Playing the browser build as a player does: the tap, the scene flow read through the page's
// state hook, touches through Chromium's input (several fingers, real touch events). Every wait
// here is for the game's own state (its scene, its panels), never for wall time or a count of
// frames from an earlier event, so the tests mean the same on a fast machine and a loaded one.
"use strict";

const { newPage, waitFor } = require("./browser.js");

async function state(page) {
  return page.evaluate(() => window.spudrun.state());
}

// Opens the page and waits for "Tap to play" (unless `ready` is false: a tab that does not hold
// the store never loads the game). Collects what the console reports as errors and as warnings.
async function open(context, url, { ready = true } = {}) {
  const page = await newPage(context);
  const errors = [];
  const warnings = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
    if (m.type() === "warning") warnings.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url);
  if (ready) await waitFor(page, '"Tap to play"', () => window.spudrun && window.spudrun.ready);
  return { page, errors, warnings };
}

async function tapToPlay(page) {
  await page.tap("#cover");
  await waitFor(page, "the first drawn frame", () => window.spudrun.frames() > 0);
}

// A world is the scene whose state has a runner (elsewhere its section is null).
function inWorld(s) {
  return s != null && s.runner != null;
}

// Waits until the game's state satisfies `test` (a function run in the page on the state dump,
// with `arg`), and returns that state.
async function waitForState(page, what, test, arg, timeoutMs) {
  const handle = await waitFor(
    page,
    what,
    ([source, a]) => {
      const s = window.spudrun.state();
      // eslint-disable-next-line no-new-func
      return s && new Function("s", "arg", `return (${source})(s, arg);`)(s, a) ? s : null;
    },
    [test.toString(), arg === undefined ? null : arg],
    timeoutMs,
  );
  return handle.jsonValue();
}

// Waits until the page has drawn `count` more frames while the state still satisfies `test`,
// so a screenshot shows that scene as drawn, not the one before it.
async function waitDrawn(page, what, test, count = 3, timeoutMs) {
  const from = await page.evaluate(() => window.spudrun.frames());
  await waitFor(
    page,
    `${count} frames drawn of ${what}`,
    ([source, n]) => {
      const s = window.spudrun.state();
      const still = s && new Function("s", `return (${source})(s);`)(s);
      if (!still) throw new Error(`the game left ${source} while it was drawn`);
      return window.spudrun.frames() >= n;
    },
    [test.toString(), from + count],
    timeoutMs,
  );
}

// The menu with its main panel up and its PLAY button where a finger can reach it.
const menuShown = (s) => s.scene === "menu" && s.menu != null && s.menu.panels.main;

async function reachMenu(page) {
  await waitForState(page, "the menu's main panel", menuShown, undefined, 60000);
  await waitFor(page, "the menu's PLAY button placed", () => window.spudrun.locate("PlayButton") != null);
  await waitDrawn(page, "the menu", menuShown);
  return page.evaluate(() => window.spudrun.locate("PlayButton"));
}

// Follows the scene flow from wherever it is (a logo waits, the menu's PLAY is tapped) until a
// world runs, and returns the scenes passed on the way, in order. `arrived("menu")` runs once the
// menu has been drawn, before the tap.
async function enterWorld(page, { arrived = async () => {} } = {}) {
  const first = await state(page);
  const seen = [first.scene];
  if (inWorld(first)) return seen;
  if (first.scene !== "menu") {
    await waitForState(page, `the scene after ${first.scene}`, (s, from) => s.scene !== from, first.scene, 60000);
  }
  const play = await reachMenu(page);
  if (seen[seen.length - 1] !== "menu") seen.push("menu");
  await arrived("menu");
  await page.touchscreen.tap(play.x, play.y);
  await waitForState(page, "the loading bar or a world after tapping PLAY",
    (s) => s.runner != null || (s.menu != null && s.menu.panels.loadingBar));
  const world = await waitForState(page, "a world behind the loading bar", (s) => s.runner != null, undefined, 60000);
  seen.push(world.scene);
  return seen;
}

// A swipe with real touch events: down, moves over several frames, up.
async function swipe(context, page, from, to) {
  const cdp = await context.newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  // Each step of the finger in a frame of its own, as a real swipe spans several frames.
  const nextFrame = async () => {
    const f = await page.evaluate(() => window.spudrun.frames());
    await waitFor(page, "a frame during the swipe", (n) => window.spudrun.frames() > n, f);
  };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  await nextFrame();
  const middle = { x: (from.x + to.x) / 2, y: (from.y + to.y) / 2 };
  for (const p of [middle, to]) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
    await nextFrame();
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await nextFrame();
  await cdp.detach();
}

// The page pixel at a CSS position of a screenshot taken at the phone's pixel ratio.
function pixelAt(image, at, ratio) {
  const i = (Math.round(at.y * ratio) * image.width + Math.round(at.x * ratio)) * 4;
  return { r: image.pixels[i], g: image.pixels[i + 1], b: image.pixels[i + 2] };
}

module.exports = { open, tapToPlay, enterWorld, reachMenu, swipe, state, inWorld, pixelAt, waitForState, waitDrawn, menuShown };
