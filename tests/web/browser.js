// The browser tests' harness: Debian's chromium (or $CHROMIUM) driven by playwright-core, in phone
// emulation, against the build served from this machine only.
"use strict";

const { chromium } = require("playwright-core");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { serve } = require("../../scripts/serve-web.js");

const root = path.resolve(__dirname, "../..");
const site = process.env.SPUDRUN_WEB_SITE || path.join(root, "build/web");

// A phone: 390 x 844 CSS pixels at a device pixel ratio of 3, touch, a mobile browser.
// SPUDRUN_WEB_DPR draws fewer pixels (1: the game as fast as this machine draws it), to try the
// tests at another pace.
const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: Number(process.env.SPUDRUN_WEB_DPR || 3),
  isMobile: true,
  hasTouch: true,
  userAgent:
    "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
    "Chrome/156.0.0.0 Mobile Safari/537.36",
};

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH: install Debian's chromium or set CHROMIUM");
}

// A browser with a profile of its own, kept across reloads and new pages of one test. `from`
// serves another copy of the site; `viewport` turns the phone (landscape); `games` is the games
// service the page is pointed at (none unless a test starts one: the build's address is left
// alone). `port` serves the site on that port (0: a free one).
async function launch({ from = site, viewport = phone.viewport, games = "", port = 0 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "spudrun-chromium-"));
  const server = await serve(from, "127.0.0.1", port);
  // One seed: the same worlds and tracks in every run of the tests, as the desktop's --seed.
  const url =
    `http://127.0.0.1:${server.address().port}/?seed=1&server=` + encodeURIComponent(games);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    // The machine's network is closed: nothing may reach out past the page's own server.
    args: [
      "--disable-gpu",
      "--use-gl=angle",
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--autoplay-policy=user-gesture-required",
    ],
    ...phone,
    viewport,
  });
  const close = async () => {
    await context.close();
    server.close();
    server.closeAllConnections();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, url, close, server };
}

// A new page of the game's context. SPUDRUN_WEB_CPU_THROTTLE=4 slows its processor four times, as
// a slow phone's.
async function newPage(context) {
  const page = await context.newPage();
  const throttle = Number(process.env.SPUDRUN_WEB_CPU_THROTTLE || 1);
  if (throttle > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  }
  return page;
}

// Waits for a condition on the page, failing with what was awaited.
async function waitFor(page, what, fn, arg, timeoutMs = 30000) {
  try {
    return await page.waitForFunction(fn, arg, { timeout: timeoutMs, polling: 50 });
  } catch (e) {
    throw new Error(`waited ${timeoutMs} ms for ${what}: ${e.message.split("\n")[0]}`);
  }
}

// page.evaluate for a call that may never answer (a service worker's promise): fails after
// `timeoutMs`, naming what it asked.
async function evaluateWithin(page, what, fn, arg, timeoutMs = 30000) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`no answer in ${timeoutMs} ms for ${what}`)), timeoutMs);
  });
  try {
    return await Promise.race([page.evaluate(fn, arg), late]);
  } finally {
    clearTimeout(timer);
  }
}

// The same for a condition that only an asynchronous call can tell (a promise's answer): polled
// until it answers true, failing with what was awaited.
async function waitForAnswer(page, what, fn, arg, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    if (await evaluateWithin(page, what, fn, arg, Math.max(1, end - Date.now()))) return;
    if (Date.now() > end) throw new Error(`waited ${timeoutMs} ms for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

module.exports = { launch, newPage, waitFor, waitForAnswer, evaluateWithin, phone, site, root };
