// Playing the browser build as a player does: the tap, the scene flow read through the page's
// state hook, touches through Chromium's input (several fingers, real touch events).
"use strict";

const { waitFor } = require("./browser.js");

// The names a menu's play button goes by; the first the page finds is tapped.
const playButtons = ["playButton", "PlayButton", "Play", "PLAY"];

async function state(page) {
  return page.evaluate(() => window.spudrun.state());
}

// Opens the page and taps "Tap to play". Collects what the console reports as errors.
async function open(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(e.message));
  await page.goto(url);
  await waitFor(page, '"Tap to play"', () => window.spudrun && window.spudrun.ready);
  return { page, errors };
}

async function tapToPlay(page) {
  await page.tap("#cover");
  await waitFor(page, "the first drawn frame", () => window.spudrun.frames() > 0);
}

// A world is the scene whose state has a runner (elsewhere its section is null).
function inWorld(s) {
  return s != null && s.runner != null;
}

// Follows the scene flow from wherever it is (a logo waits, a menu's play button is tapped) until
// a world runs, and returns at its first frame with the scenes passed on the way, in order.
// `arrived(scene)` runs once in each scene before the world, after its first frames.
async function enterWorld(page, { timeoutMs = 60000, arrived = async () => {} } = {}) {
  const seen = [];
  let tappedAt = -Infinity;
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const s = await state(page);
    const fresh = s && seen[seen.length - 1] !== s.scene;
    if (fresh) seen.push(s.scene);
    if (inWorld(s)) return seen;
    if (fresh) {
      await waitFor(page, `the first frames of ${s.scene}`, (f) => window.spudrun.state().frame > f + 30, s.frame);
      await arrived(s.scene);
      continue;  // the scene may have moved on meanwhile
    }
    const button = await page.evaluate((names) => {
      for (const n of names) {
        const at = window.spudrun.locate(n);
        if (at) return at;
      }
      return null;
    }, playButtons);
    // One tap, then time for the world to load behind its loading bar before another.
    if (button && s.frame - tappedAt > 120) {
      await page.touchscreen.tap(button.x, button.y);
      tappedAt = s.frame;
    }
    const frame = s ? s.frame : 0;
    await waitFor(page, "the next frames", (f) => window.spudrun.state().frame > f + 5, frame);
  }
  throw new Error(`no world within ${timeoutMs} ms; scenes seen: ${seen.join(" -> ")}`);
}

// A swipe with real touch events: down, moves over several frames, up.
async function swipe(context, page, from, to) {
  const cdp = await context.newCDPSession(page);
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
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

module.exports = { open, tapToPlay, enterWorld, swipe, state, inWorld, pixelAt, playButtons };
