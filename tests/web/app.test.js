// The browser build as an app on a phone: installable and offline, one tab at a time on the stored
// progress, touches from the whole screen, storage that refuses, the sound's worklet, a quiet
// console. Every wait is for the game's state or the page's own, never for wall time.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { launch, waitFor, waitForAnswer, evaluateWithin, site, root } = require("./browser.js");
const { open, tapToPlay, enterWorld, reachMenu, swipe, state, waitForState } = require("./play.js");

// For waitForState with the panel's name as its argument.
const menuPanel = (s, panel) => s.scene === "menu" && s.menu != null && s.menu.panels[panel];

// Taps a UI element of the game by name, once it is placed.
async function tapElement(page, name) {
  const at = await waitFor(page, `${name} placed`, (n) => window.spudrun.locate(n), name);
  const { x, y } = await at.jsonValue();
  await page.touchscreen.tap(x, y);
}

// The store's text as the game writes it (platform/web/prefs_text.h), from {name: {type, value}}.
function prefsText(entries) {
  const bytes = (t) => Buffer.byteLength(t, "latin1");
  let out = "spudrun prefs 1\n";
  for (const [k, { type, value }] of Object.entries(entries))
    out += `${type} ${bytes(k)} ${bytes(value)}\n${k}${value}\n`;
  return out + "end\n";
}

// Stores these KEY=VALUE sets as this device's progress, for the next load of the page.
async function storeProgress(page, sets) {
  await page.evaluate((s) => {
    const device = window.localStorage.getItem("spudrun.device");
    window.__entries = window.spudrun.probeEntries(device, s);
  }, sets);
  const entries = await page.evaluate(() => window.__entries);
  await page.evaluate((text) => window.localStorage.setItem("spudrun.prefs", text), prefsText(entries));
}

async function coverLine(page) {
  return page.textContent("#cover-line");
}

test("installable: the manifest names the app, its icons are the game's, the page is a site's", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  const { page, errors } = await open(context, url);
  assert.equal(await page.title(), "Spud Run");
  const head = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    description: document.querySelector('meta[name="description"]').content,
    viewport: document.querySelector('meta[name="viewport"]').content,
    icon: document.querySelector('link[rel="icon"]').href,
    manifest: document.querySelector('link[rel="manifest"]').href,
  }));
  assert.equal(head.lang, "en");
  assert.ok(head.description.length > 20, "a description");
  assert.doesNotMatch(head.viewport, /user-scalable=no|maximum-scale/, "zoom is not forbidden");
  const manifest = await page.evaluate((u) => fetch(u).then((r) => r.json()), head.manifest);
  assert.equal(manifest.name, "Spud Run");
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
  assert.equal(manifest.start_url, "./");
  const want = [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]];
  for (const [sizes, purpose] of want) {
    const icon = manifest.icons.find((i) => i.sizes === sizes && i.purpose === purpose);
    assert.ok(icon, `an icon ${sizes} ${purpose}`);
    // The picture is of the size it says, and drawn (the potato on the logo's yellow).
    const size = await page.evaluate(async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const mid = g.getImageData(img.width / 2, img.height / 2, 1, 1).data;
      const corner = g.getImageData(2, 2, 1, 1).data;
      return { w: img.width, h: img.height, mid: [...mid], corner: [...corner] };
    }, new URL(icon.src, head.manifest).href);
    assert.equal(`${size.w}x${size.h}`, sizes, `${icon.src}: its size`);
    assert.notDeepEqual(size.mid, size.corner, `${icon.src}: a picture, not one colour`);
  }
  const favicon = await page.evaluate((u) => fetch(u).then((r) => r.headers.get("content-type")), head.icon);
  assert.equal(favicon, "image/png");
  // The service worker runs, and the page is its client once it has loaded again.
  await waitForAnswer(page, "the service worker active", () =>
    navigator.serviceWorker.getRegistration().then((r) => r != null && r.active != null));
  await page.reload();
  await waitFor(page, "the page controlled by the service worker", () => navigator.serviceWorker.controller != null);
  assert.deepEqual(errors, [], "console errors");
});

test("offline: a reload with the server gone plays from the cached build", async (t) => {
  const { context, url, close, server } = await launch();
  t.after(close);
  const { page } = await open(context, url);
  await waitForAnswer(page, "the build cached", () =>
    navigator.serviceWorker.getRegistration().then((r) => r != null && r.active != null && r.active.state === "activated"));
  server.close();
  server.closeAllConnections();
  await context.setOffline(true);
  await page.reload();
  await waitFor(page, '"Tap to play" offline', () => window.spudrun && window.spudrun.ready);
  await tapToPlay(page);
  await reachMenu(page);
});

test("a new build replaces the old one whole, at the next visit", async (t) => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "spudrun-site-"));
  fs.cpSync(site, copy, { recursive: true });
  const { context, url, close } = await launch({ from: copy });
  t.after(async () => {
    await close();
    fs.rmSync(copy, { recursive: true, force: true });
  });
  const { page } = await open(context, url);
  await waitForAnswer(page, "the first build controlling the page", async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return r && r.active && r.active.state === "activated";
  });
  const first = await evaluateWithin(page, "the caches", () => caches.keys());
  assert.equal(first.length, 1, "one cache");

  // The next build: one file changed, the service worker stamped again.
  fs.appendFileSync(path.join(copy, "page.css"), "\n/* the next build */\n");
  execFileSync("node", [path.join(root, "src/platform/web/page/stamp-site.js"), copy], { stdio: "ignore" });
  await page.reload();
  await waitFor(page, '"Tap to play" on the old build', () => window.spudrun && window.spudrun.ready);
  // This visit plays the old build throughout; the new one waits, fetched whole.
  await waitForAnswer(page, "the new build installed and waiting", () =>
    navigator.serviceWorker.getRegistration().then((r) => r != null && r.waiting != null));
  const served = await evaluateWithin(page, "page.css on the old build", () => fetch("page.css").then((r) => r.text()));
  assert.doesNotMatch(served, /the next build/, "the old build's files while it runs");

  // The next visit: the tab closed, the browser hands over to the waiting build (no page uses
  // the old one), and the game is opened again.
  const build = fs.readFileSync(path.join(copy, "sw.js"), "utf8").match(/const BUILD = "(\w+)"/)[1];
  await page.close();
  const end = Date.now() + 30000;
  for (let active = false; !active; ) {
    for (const worker of context.serviceWorkers()) {
      const answer = await worker
        .evaluate(() => (self.registration.waiting == null && self.registration.active ? BUILD : null))
        .catch(() => null);
      active ||= answer === build;
    }
    if (!active && Date.now() > end) throw new Error("waited 30000 ms for the new build to be the active one");
    if (!active) await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const next = (await open(context, url)).page;
  const now = await evaluateWithin(next, "page.css on the new build", () => fetch("page.css").then((r) => r.text()));
  assert.match(now, /the next build/, "the new build's files on the next visit");
  const caches = await evaluateWithin(next, "the caches after the new build", () => caches.keys());
  assert.equal(caches.length, 1, "only the new build's cache is kept");
  assert.notEqual(caches[0], first[0]);
});

test("two tabs: the second asks for the store, the first hands it over, no purchase is lost", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  let a = (await open(context, url)).page;
  await storeProgress(a, ["Coins=5000"]);
  await a.reload();
  await waitFor(a, '"Tap to play"', () => window.spudrun && window.spudrun.ready);

  // Tab A buys a magnet level.
  await tapToPlay(a);
  await reachMenu(a);
  await tapElement(a, "StoreButton");
  await waitForState(a, "the store window", menuPanel, "store");
  await tapElement(a, "MagnetUpButton");
  const bought = await waitForState(a, "the magnet bought", (s) => s.progress.m_LvL === 1);
  assert.ok(bought.progress.Coins < 5000 && bought.progress.Coins >= 4000, `coins after the magnet: ${bought.progress.Coins}`);

  // Tab B opens on the other tab's notice and takes over.
  const b = (await open(context, url, { ready: false })).page;
  await waitFor(b, "the other tab's notice in B", () =>
    document.getElementById("cover-line").textContent === "Spud Run is open in another tab" &&
    !document.getElementById("cover-button").hidden);
  assert.equal(await b.evaluate(() => window.spudrun.holdsStore()), false);
  await b.tap("#cover-button");
  await waitFor(a, "A to hand over", () => !window.spudrun.holdsStore());
  assert.equal(await coverLine(a), "Spud Run is open in another tab");
  await waitFor(b, '"Tap to play" in B', () => window.spudrun && window.spudrun.ready);
  await tapToPlay(b);
  await reachMenu(b);
  let s = await state(b);
  assert.equal(s.progress.m_LvL, 1, "B sees A's magnet");
  assert.equal(s.progress.Coins, bought.progress.Coins, "B sees A's coins");
  // B turns the music off and buys boots.
  const music = s.switches.music;
  await tapElement(b, "SettingsButton");
  await waitForState(b, "the settings page", menuPanel, "settings");
  await tapElement(b, "MusicButton");
  await waitForState(b, "the music switched", (st, m) => st.switches.music !== m, music);
  await tapElement(b, "SettingsCloseButton");
  await waitForState(b, "the main panel", menuPanel, "main");
  await tapElement(b, "StoreButton");
  await waitForState(b, "the store window in B", menuPanel, "store");
  await tapElement(b, "ShousUpButton");
  const inB = await waitForState(b, "the boots bought", (st) => st.progress.b_LvL === 1);

  // Back to A: it takes over again and starts from what B stored.
  await a.tap("#cover-button");
  await waitFor(b, "B to hand over", () => !window.spudrun.holdsStore());
  await waitFor(a, '"Tap to play" in A again', () => window.spudrun && window.spudrun.ready && window.spudrun.holdsStore());
  await tapToPlay(a);
  await reachMenu(a);
  s = await state(a);
  assert.equal(s.progress.m_LvL, 1, "A's own magnet");
  assert.equal(s.progress.b_LvL, 1, "B's boots");
  assert.equal(s.progress.Coins, inB.progress.Coins, "the coins after both purchases");
  assert.notEqual(s.switches.music, music, "B's music switch");
});

// Storage that refuses: setItem of the game's store throws while the cookie "full" is set, and
// the storage is refused altogether while "refused" is.
async function faultyStorage(context) {
  await context.addInitScript(() => {
    if (document.cookie.includes("refused=1")) {
      Object.defineProperty(window, "localStorage", {
        get() {
          throw new DOMException("refused", "SecurityError");
        },
      });
      return;
    }
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = function (name, value) {
      if (document.cookie.includes("full=1") && name === "spudrun.prefs")
        throw new DOMException("full", "QuotaExceededError");
      return setItem.call(this, name, value);
    };
  });
}

async function setCookie(context, url, name, value) {
  await context.addCookies([{ name, value, url }]);
}

const noticeShown = () => window.spudrun.locate("SaveNoticeBanner") != null;

test("full storage: the notice shows, the coins wait for the next visit and reach storage later", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  await faultyStorage(context);
  let { page } = await open(context, url);
  await setCookie(context, url, "full", "1");
  await page.reload();
  await waitFor(page, '"Tap to play"', () => window.spudrun && window.spudrun.ready);
  await tapToPlay(page);
  await enterWorld(page);
  await waitFor(page, "the save notice in the world", noticeShown);
  const over = await waitForState(page, "a game over", (s) => (s.leaders || []).length > 0, undefined, 120000);
  const coins = over.progress.Coins;
  assert.equal(await page.evaluate(() => window.localStorage.getItem("spudrun.prefs")), null, "nothing stored");
  await page.close();

  // Still full: the next visit starts from the coins kept aside.
  ({ page } = await open(context, url));
  await tapToPlay(page);
  assert.equal((await state(page)).progress.Coins, coins, "coins on the next visit, storage still full");
  await page.close();

  // Room again: the first frame's commit writes them in, and the visit after reads them back.
  await context.clearCookies();
  ({ page } = await open(context, url));
  await tapToPlay(page);
  await waitFor(page, "the progress stored", () => window.spudrun.storedEntries() !== null);
  await page.close();
  ({ page } = await open(context, url));
  await tapToPlay(page);
  assert.equal((await state(page)).progress.Coins, coins, "coins once storage took them");
  await enterWorld(page);
  assert.equal(await page.evaluate(noticeShown), false, "no notice once storage works");
});

test("refused storage: every world shows the notice from the start", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  await faultyStorage(context);
  await setCookie(context, url, "refused", "1");
  const { page, errors } = await open(context, url);
  await tapToPlay(page);
  await enterWorld(page);
  await waitFor(page, "the save notice", noticeShown);
  assert.deepEqual(errors, [], "console errors");
});

test("an unreadable store whose fresh write fails is kept aside once, not once a launch", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  await faultyStorage(context);
  const { page } = await open(context, url);
  await page.evaluate(() => window.localStorage.setItem("spudrun.prefs", "spudrun prefs 1\ni 5 1\nCoi"));
  await setCookie(context, url, "full", "1");
  for (let launchNo = 0; launchNo < 3; ++launchNo) {
    await page.reload();
    await waitFor(page, '"Tap to play"', () => window.spudrun && window.spudrun.ready);
    await tapToPlay(page);
  }
  const kept = await page.evaluate(() => Object.keys(window.localStorage).filter((k) => k.startsWith("spudrun.prefs.broken-")));
  assert.equal(kept.length, 1, `kept-aside copies: ${kept.join(", ")}`);
});

test("landscape: a swipe on the bar beside the game changes lane; every button is a finger wide", async (t) => {
  const { context, url, close } = await launch({ viewport: { width: 844, height: 390 } });
  t.after(close);
  const { page, errors } = await open(context, url);
  await tapToPlay(page);
  await reachMenu(page);
  const checkTargets = async (what) => {
    const targets = await page.evaluate(() => window.spudrun.touchTargets());
    assert.ok(targets.length > 0, `${what}: buttons`);
    for (const b of targets)
      assert.ok(b.width >= 43.5 && b.height >= 43.5, `${what}: ${b.name} is ${b.width.toFixed(1)} x ${b.height.toFixed(1)}`);
  };
  await checkTargets("the menu in landscape");
  const box = await page.evaluate(() => document.getElementById("canvas").getBoundingClientRect().toJSON());
  assert.ok(box.left > 200, `the column leaves bars beside it (${box.left})`);
  await enterWorld(page);
  await checkTargets("the run in landscape");
  const start = (await state(page)).runner.curPosition;
  // On the left bar, wholly outside the game's column.
  await swipe(context, page, { x: 30, y: 200 }, { x: 200, y: 200 });
  await waitFor(page, "the lane to change on a swipe over the side bar",
    (l) => window.spudrun.state().runner.curPosition !== l, start, 10000);
  assert.ok((await state(page)).runner.curPosition > start, "a swipe right moved right");
  assert.deepEqual(errors, [], "console errors");
});

test("every button is a finger wide at 360 x 800", async (t) => {
  const { context, url, close } = await launch({ viewport: { width: 360, height: 800 } });
  t.after(close);
  const { page } = await open(context, url);
  await tapToPlay(page);
  await reachMenu(page);
  const pages = [
    [null, "main", null],
    ["StoreButton", "store", "StoreCloseButton"],
    ["SettingsButton", "settings", "SettingsCloseButton"],
    ["AchievementsButton", "achievements", "AchievementsCloseButton"],
  ];
  for (const [button, panel, closer] of pages) {
    if (button) await tapElement(page, button);
    await waitForState(page, `the ${panel} panel`, menuPanel, panel);
    const targets = await page.evaluate(() => window.spudrun.touchTargets());
    assert.ok(targets.length > 0, `${panel}: buttons`);
    for (const b of targets)
      assert.ok(b.width >= 43.5 && b.height >= 43.5, `${panel}: ${b.name} is ${b.width.toFixed(1)} x ${b.height.toFixed(1)}`);
    if (closer) {
      await tapElement(page, closer);
      await waitForState(page, "the main panel again", menuPanel, "main");
    }
  }
});

test("a normal run warns of nothing, and its sound plays through the worklet without a gap at CPU x4", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  const { page, errors, warnings } = await open(context, url);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await tapToPlay(page);
  await enterWorld(page);
  await waitFor(page, "the worklet playing the game's sound", () =>
    Object.values(Module.spudrunAudio.contexts).some((c) => c.node instanceof AudioWorkletNode && c.peak > 0.01));
  const world = await waitForState(page, "the run under way", (s) => s.run.Distance > 5, undefined, 60000);
  const underruns = () => Object.values(Module.spudrunAudio.contexts).reduce((n, c) => n + c.underruns, 0);
  const before = await page.evaluate(underruns);
  await waitForState(page, "thirty more metres of the run, or its end",
    (s, d) => s.run.Distance > d + 30 || s.hud.gameOverShown || s.runner == null, world.run.Distance, 120000);
  // The worklet reports a few times a second: take a report from after the stretch.
  const reports = () => Object.values(Module.spudrunAudio.contexts).reduce((n, c) => n + c.reports, 0);
  await waitFor(page, "two more reports of the worklet", (r) =>
    Object.values(Module.spudrunAudio.contexts).reduce((n, c) => n + c.reports, 0) >= r + 2, await page.evaluate(reports));
  const after = await page.evaluate(underruns);
  t.diagnostic(`web sound at CPU x4: ${before} underruns while loading and starting, ${after - before} while running`);
  assert.equal(after - before, 0, "gaps in the sound while the run went on");
  // Chromium's software GL notes its own read-backs for the compositor ("GL Driver Message"):
  // the emulated GPU's, not the game's.
  const own = warnings.filter((w) => !/^\[\.WebGL-[^\]]*\]GL Driver Message/.test(w));
  assert.deepEqual(own, [], "console warnings");
  assert.deepEqual(errors, [], "console errors");
});

test("a page without audio worklets (plain http from another machine) still plays the game's sound", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  // What an insecure page meets: Web Audio without its worklets.
  await context.addInitScript(() => {
    Object.defineProperty(BaseAudioContext.prototype, "audioWorklet", { configurable: true, get: () => undefined });
  });
  const { page, errors, warnings } = await open(context, url);
  await tapToPlay(page);
  await reachMenu(page);
  await waitFor(page, "the game's sound fed from the page's thread", () =>
    Object.values(Module.spudrunAudio.contexts).some((c) => !c.worklet && c.ctx.state === "running" && c.peak > 0.01));
  // Chromium's own note on the old node is all it may say.
  const own = warnings.filter((w) => !/GL Driver Message|ScriptProcessorNode is deprecated/.test(w));
  assert.deepEqual(own, [], "console warnings");
  assert.deepEqual(errors, [], "console errors");
});

test("haptics: a purchase vibrates, and the settings' switch stops it and is stored", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  await context.addInitScript(() => {
    window.__vibrations = [];
    navigator.vibrate = (ms) => {
      window.__vibrations.push(ms);
      return true;
    };
  });
  const { page } = await open(context, url);
  await storeProgress(page, ["Coins=5000"]);
  await page.reload();
  await waitFor(page, '"Tap to play"', () => window.spudrun && window.spudrun.ready);
  await tapToPlay(page);
  await reachMenu(page);
  await tapElement(page, "StoreButton");
  await waitForState(page, "the store window", menuPanel, "store");
  await tapElement(page, "MagnetUpButton");
  await waitForState(page, "the magnet bought", (s) => s.progress.m_LvL === 1);
  assert.deepEqual(await page.evaluate(() => window.__vibrations), [30], "one short vibration");
  await tapElement(page, "StoreCloseButton");
  await waitForState(page, "the main panel", menuPanel, "main");

  await tapElement(page, "SettingsButton");
  await waitForState(page, "the settings page", menuPanel, "settings");
  await tapElement(page, "VibrateButton");
  await waitForState(page, "the vibration switched off", (s) => s.switches.vibrate === 1);
  const stored = await page.evaluate(() => window.spudrun.storedEntries());
  assert.deepEqual(stored.VibrateBoolean, { type: "i", value: "1" }, "the switch's plain entry");
  await tapElement(page, "SettingsCloseButton");
  await waitForState(page, "the main panel", menuPanel, "main");
  await tapElement(page, "StoreButton");
  await waitForState(page, "the store window", menuPanel, "store");
  await tapElement(page, "ShousUpButton");
  await waitForState(page, "the boots bought", (s) => s.progress.b_LvL === 1);
  assert.deepEqual(await page.evaluate(() => window.__vibrations), [30], "no vibration while switched off");
});

test("a share without Web Share saves the picture and says so on screen", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  const { page } = await open(context, url);
  assert.equal(await page.evaluate(() => typeof navigator.share), "undefined", "this browser has no Web Share");
  await tapToPlay(page);
  await reachMenu(page);
  const download = page.waitForEvent("download", { timeout: 30000 });
  await tapElement(page, "ShareButton");
  assert.match((await download).suggestedFilename(), /screenshot\.png$/);
  await waitFor(page, '"Picture saved" on screen', () => window.spudrun.toastShown() === "Picture saved");
});
