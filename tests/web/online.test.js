// The browser build against the real games service: spudrun-server (the release build's) started
// on a free loopback port for the page's origin, and stopped. The name is asked once and typed
// on the phone's own keyboard (the page's text field); a run's game over is sent by fetch; the
// WORLD tab shows the service's board with the player's place and RACE on its row. Every wait
// is for the game's state or the service's answer, each bounded.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const http = require("node:http");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");
const { launch, waitFor, phone } = require("./browser.js");
const { open, tapToPlay, reachMenu, state, pixelAt, waitForState, waitDrawn } = require("./play.js");
const { decodePng } = require("./png.js");

const ratio = phone.deviceScaleFactor;
const root = path.resolve(__dirname, "../..");
const serverProgram = process.env.SPUDRUN_SERVER || path.join(root, "build/release/spudrun-server");

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function get(url) {
  return new Promise((resolve) => {
    const r = http.get(url, (res) => {
      let body = "";
      res.on("data", (c) => (body += c));
      res.on("end", () => resolve({ status: res.statusCode, body }));
    });
    r.on("error", () => resolve({ status: 0, body: "" }));
    r.setTimeout(2000, () => r.destroy());
  });
}

// spudrun-server for `origin`, on SQLite in a folder of its own; ready once it tells the time.
async function startService(origin) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "spudrun-service-"));
  const port = await freePort();
  const args = ["--host", "127.0.0.1", "--port", String(port), "--db", path.join(folder, "s.sqlite3"),
    "--origin", origin, "--workers", "2", "--no-rate-limits"];
  const child = spawn(serverProgram, args, { stdio: ["ignore", "ignore", "pipe"] });
  let log = "";
  child.stderr.on("data", (c) => (log += c));
  const base = `http://127.0.0.1:${port}`;
  const stop = async () => {
    if (child.exitCode === null) {
      const gone = new Promise((resolve) => child.once("exit", resolve));
      child.kill("SIGTERM");
      const late = setTimeout(() => child.kill("SIGKILL"), 5000);
      await gone;
      clearTimeout(late);
    }
    fs.rmSync(folder, { recursive: true, force: true });
  };
  const end = Date.now() + 20000;
  while ((await get(`${base}/v1/time`)).status !== 200) {
    if (Date.now() > end || child.exitCode !== null) {
      await stop();
      throw new Error(`spudrun-server did not tell the time within 20 s on ${base}:\n${log}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return { base, stop, log: () => log };
}

// Waits for the service's board to hold `rows` rows.
async function waitForBoard(service, rows, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const a = await get(`${service.base}/v1/leaders?limit=100`);
    const board = a.status === 200 ? JSON.parse(a.body).leaders : [];
    if (board.length >= rows) return board;
    if (Date.now() > end) throw new Error(`waited ${timeoutMs} ms for ${rows} rows on the service's board`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

test("the name on the phone's keyboard, a run sent by fetch, and the WORLD tab", async (t) => {
  const site = await launch();
  t.after(site.close);
  const origin = new URL(site.url).origin;
  const service = await startService(origin);
  t.after(service.stop);
  const url = site.url.replace("server=", "server=" + encodeURIComponent(service.base));
  const { page, errors } = await open(site.context, url);
  await tapToPlay(page);

  // --- The name, asked once at the first menu, typed on the keyboard the page opens.
  await waitForState(page, "the menu with the name window", (s) => s.scene === "menu" && s.nameWindow.shown,
    undefined, 60000);
  await waitFor(page, "the page's text field focused for the phone's keyboard",
    () => document.activeElement && document.activeElement.id === "text-field");
  await page.keyboard.type("Alice Q");
  await waitForState(page, "the typed name in the window", (s) => s.nameWindow.text === "Alice Q");
  await waitDrawn(page, "the name window", (s) => s.nameWindow.shown);
  const nameShot = decodePng(await page.screenshot({ path: path.join(root, "build/web-name.png") }));
  assert.equal(nameShot.width, 390 * ratio);
  const ok = await page.evaluate(() => window.spudrun.locate("NameOkButton"));
  const { r, g, b } = pixelAt(nameShot, { x: ok.x + 12, y: ok.y - 10 }, ratio);
  assert.ok(g > r + 40 && g > b + 40, `the OK key is drawn green (${r}, ${g}, ${b})`);
  await page.keyboard.press("Enter");
  const named = await waitForState(page, "the name kept", (s) => !s.nameWindow.shown);
  assert.equal(named.progress.PlayerName, "Alice Q");
  assert.notEqual(await page.evaluate(() => document.activeElement && document.activeElement.id),
    "text-field", "the text field gave the keys back");

  // --- A run: PLAY, no input, the first obstacle; its game over goes to the service.
  const play = await reachMenu(page);
  await page.touchscreen.tap(play.x, play.y);
  await waitForState(page, "a world", (s) => s.runner != null, undefined, 60000);
  const sent = await waitForState(page, "the run sent and ranked",
    (s) => s.online.queued === 0 && s.online.lastRank === 1, undefined, 120000);
  assert.equal(sent.online.server, service.base);
  const board = await waitForBoard(service, 1);
  assert.equal(board[0].name, "Alice Q");

  // --- The next visit asks no name; its WORLD tab shows the board as the service has it, the
  // player's row and its RACE.
  await page.reload();
  await waitFor(page, '"Tap to play" again', () => window.spudrun && window.spudrun.ready);
  await tapToPlay(page);
  const menu = await waitForState(page, "the menu", (s) => s.scene === "menu", undefined, 60000);
  assert.equal(menu.nameWindow.shown, false, "the name is asked once");
  await reachMenu(page);
  const leaders = await page.evaluate(() => window.spudrun.locate("LeadersButton"));
  await page.touchscreen.tap(leaders.x, leaders.y);
  await waitForState(page, "the best runs window", (s) => s.board.shown);
  const world = await page.evaluate(() => window.spudrun.locate("LeadersWorldTab"));
  await page.touchscreen.tap(world.x, world.y);
  const shown = await waitForState(page, "the world board", (s) => s.board.tab === "world" && s.board.state === "shown");
  assert.equal(shown.board.rows, 1);
  assert.equal(shown.board.ownRank, 1);
  assert.equal(shown.board.you, "YOU: #1  Alice Q");
  await waitDrawn(page, "the world board", (s) => s.board.state === "shown");
  const boardShot = decodePng(await page.screenshot({ path: path.join(root, "build/web-world.png") }));
  const race = await page.evaluate(() => window.spudrun.locate("WorldRow1Race"));
  assert.ok(race, "RACE on the row");
  const c = pixelAt(boardShot, { x: race.x + 15, y: race.y - 8 }, ratio);
  assert.ok(c.g > c.r + 40 && c.g > c.b + 40, `RACE is drawn green (${c.r}, ${c.g}, ${c.b})`);
  assert.deepEqual(errors, [], "console errors");
});
