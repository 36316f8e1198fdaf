// A race link: the page's #race=CODE starts the code's world with its ghost at the tap, the gap
// as the run state tells it; a code the game refuses is said on the page, and the game starts as
// it would without it. The picture of the race is kept as build/web-screens/race.png.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { execFile } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { launch, root, waitFor } = require("./browser.js");
const { open, tapToPlay, waitForState, waitDrawn } = require("./play.js");

const release = process.env.SPUDRUN_DESKTOP_BIN || path.join(root, "build/release/spudrun");

// A run that swipes into the right lane after a second, recorded by the release build.
function recordRun(dir) {
  const script = path.join(dir, "right.txt"), file = path.join(dir, "right.code");
  fs.writeFileSync(script, "60 press 400 900\n62 move 640 900\n64 release 640 900\n");
  return new Promise((resolve, reject) => {
    execFile(release, ["--headless", "--scene", "SnowWorld", "--seed", "21", "--frames", "1200", "--input", script,
      "--record", file], { timeout: 120000 },
    (err, _out, stderr) => (err ? reject(new Error(stderr)) : resolve(fs.readFileSync(file, "utf8").split("\n")[0])));
  });
}

test("#race=CODE races the code's ghost on its world", async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "spudrun-race-"));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const code = await recordRun(dir);

  const { context, url, close } = await launch();
  t.after(close);
  const { page, errors } = await open(context, `${url}#race=${code}`);
  await tapToPlay(page);
  const racing = (s) => s.scene === "SnowWorld" && s.race != null && s.race.steps >= 120;
  const s = await waitForState(page, "two seconds of the race in SnowWorld", racing, undefined, 60000);
  assert.ok(s.race.ghost > 0, "the ghost runs");
  // The gap is the player's distance less the ghost's, in the run state's own unit.
  assert.ok(Math.abs(s.race.gap - (s.run.Distance - s.race.ghost)) < 1e-4, JSON.stringify(s.race));
  assert.equal(s.race.character, 1);
  // The two side by side: the ghost has swiped into the right lane, the player runs on.
  assert.ok(s.race.x > 1.5, `the ghost in the right lane: ${JSON.stringify(s.race)}`);
  await waitDrawn(page, "the race", (st) => st.race != null && !st.run.iDie, 2);
  const shots = path.join(root, "build/web-screens");
  fs.mkdirSync(shots, { recursive: true });
  fs.writeFileSync(path.join(shots, "race.png"), await page.screenshot());
  assert.deepEqual(errors, []);
});

test("a race link the game refuses says why, and the game starts without a race", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  const { page, warnings } = await open(context, `${url}#race=U1IBNAAAAAHAmZqr`);
  const said = await waitFor(page, "the refusal on the page", () => window.spudrunPage.raceRefused || null);
  assert.match(await said.jsonValue(), /truncated/);
  assert.ok(warnings.some((w) => /race link cannot be raced: the run code is truncated/.test(w)), warnings.join("\n"));
  await tapToPlay(page);
  const s = await waitForState(page, "the game's first scene", (st) => st.scene === "Logo" || st.scene === "menu");
  assert.equal(s.race, undefined, "no race section");
});
