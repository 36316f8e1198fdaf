// One run, every build: the same run codes replayed by the release build, the sanitizer build
// and the browser build give the same state hash at every 600 steps and at the end. The codes
// are recorded here by the release build: twenty runs of three minutes or more played by the
// bot, and shorter ones from a scripted finger (swipes, a pause and a continue).
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { execFile } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { launch, root } = require("./browser.js");
const { open } = require("./play.js");

const release = process.env.SPUDRUN_DESKTOP_BIN || path.join(root, "build/release/spudrun");
const asan = process.env.SPUDRUN_ASAN_BIN || path.join(root, "build/asan/spudrun");
const worlds = ["FarmWorld", "NigthWorld", "SnowWorld", "CityWorld", "NightWorld"];
const kLongRuns = 20;
const kThreeMinutes = 3 * 60 * 60;
const kEvery = 600;

function run(bin, args, env = {}) {
  return new Promise((resolve, reject) => {
    execFile(bin, args, { env: { ...process.env, ...env }, maxBuffer: 1 << 24, timeout: 600000 },
      (err, stdout, stderr) => (err ? reject(new Error(`${bin} ${args.join(" ")}: ${err.message}\n${stderr}`)) : resolve(stdout)));
  });
}

// Runs at most `width` jobs at once.
async function pool(items, width, job) {
  const out = new Array(items.length);
  let next = 0;
  await Promise.all(Array.from({ length: width }, async () => {
    while (next < items.length) {
      const i = next++;
      out[i] = await job(items[i], i);
    }
  }));
  return out;
}

// A finger swiping about once a second, with a pause and a continue on the HUD.
function fingerScript(seed, frames) {
  let x = seed * 2654435761 >>> 0;
  const rnd = () => (x = (Math.imul(x, 1664525) + 1013904223) >>> 0) >>> 8;
  const ways = [[0, 240], [0, -240], [-240, 0], [240, 0]];
  const lines = [];
  for (let f = 60; f < frames - 10; f += 40 + (rnd() % 60)) {
    const [dx, dy] = ways[rnd() % 4];
    const x0 = 400 + (rnd() % 300), y0 = 900;
    lines.push(`${f} press ${x0} ${y0}`, `${f + 2} move ${x0 + dx} ${y0 + dy}`, `${f + 4} release ${x0 + dx} ${y0 + dy}`);
  }
  lines.push(`${Math.floor(frames / 3)} tap PauseButton`, `${Math.floor(frames / 3) + 90} tap ContinueButton`);
  return lines.join("\n") + "\n";
}

// The replay's lines: {step, hash} per checkpoint, then the outcome.
function parseReplay(text) {
  const lines = text.trim().split("\n").map((l) => JSON.parse(l));
  return { checkpoints: lines.slice(0, -1), outcome: lines[lines.length - 1] };
}

test("the same run codes replay to the same hashes in the release, sanitizer and browser builds", async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "spudrun-codes-"));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const width = Math.max(1, Math.min(8, Number(process.env.JOBS) || os.cpus().length));

  // --- The codes: the bot's long runs (a run it loses is recorded short; the next seed is tried).
  const jobs = [];
  for (let seed = 1; seed <= 40; ++seed) jobs.push({ seed, world: worlds[seed % worlds.length] });
  const recorded = await pool(jobs, width, async ({ seed, world }) => {
    const file = path.join(dir, `bot-${seed}.code`);
    await run(release, ["--headless", "--scene", world, "--seed", String(seed), "--autoplay",
      "--frames", String(kThreeMinutes / (seed % 3 + 1)), "--dt", String((seed % 3 + 1) / 60),
      "--set", `m_LvL=${seed % 6}`, "--set", `Potatos=${seed % 3}`, "--record", file]);
    const code = fs.readFileSync(file, "utf8").split("\n")[0];
    const steps = Number(/steps (\d+)/.exec(fs.readFileSync(file, "utf8"))[1]);
    return { name: `bot ${world} seed ${seed}`, code, steps };
  });
  const long = recorded.filter((r) => r.steps >= kThreeMinutes).slice(0, kLongRuns);
  assert.equal(long.length, kLongRuns, "twenty runs of three minutes or more");
  const fingers = await pool([1, 2, 3], width, async (seed) => {
    const script = path.join(dir, `finger-${seed}.txt`), file = path.join(dir, `finger-${seed}.code`);
    fs.writeFileSync(script, fingerScript(seed, 2400));
    await run(release, ["--headless", "--scene", worlds[seed], "--seed", String(seed), "--frames", "2400",
      "--set", "Potatos=2", "--input", script, "--record", file]);
    return { name: `finger ${worlds[seed]} seed ${seed}`, code: fs.readFileSync(file, "utf8").split("\n")[0] };
  });
  const codes = [...long, ...fingers];

  // --- The release and sanitizer builds replay them.
  const replayAll = (bin, env) => pool(codes, width, async (c) => {
    const file = path.join(dir, `${c.name.replace(/ /g, "-")}.replay`);
    fs.writeFileSync(file, c.code + "\n");
    return parseReplay(await run(bin, ["--replay", file, "--hash-every", String(kEvery)], env));
  });
  const byRelease = await replayAll(release);
  const hasAsan = fs.existsSync(asan);
  if (!hasAsan) t.diagnostic(`no sanitizer build at ${asan}: compared release and browser only`);
  const byAsan = hasAsan ? await replayAll(asan, { ASAN_OPTIONS: "detect_leaks=1" }) : null;

  // --- The browser build replays them in the page.
  const { context, url, close } = await launch();
  t.after(close);
  const { page } = await open(context, url);
  const byBrowser = [];
  for (const c of codes)
    byBrowser.push(await page.evaluate(([code, every]) => window.spudrun.replay(code, { hashEvery: every }), [c.code, kEvery]));

  let checkpoints = 0;
  codes.forEach((c, i) => {
    const r = byRelease[i];
    assert.ok(r.outcome.steps > 0, `${c.name}: replayed`);
    assert.equal(r.checkpoints.length, Math.floor(r.outcome.steps / kEvery), `${c.name}: a checkpoint every ${kEvery} steps`);
    if (byAsan) assert.deepEqual(byAsan[i], r, `${c.name}: the sanitizer build's replay`);
    const b = byBrowser[i];
    assert.deepEqual(b.checkpoints, r.checkpoints, `${c.name}: the browser build's checkpoints`);
    const { checkpoints: _, ...outcome } = b;
    assert.deepEqual(outcome, r.outcome, `${c.name}: the browser build's outcome`);
    checkpoints += r.checkpoints.length;
  });
  t.diagnostic(`${codes.length} runs, ${checkpoints} checkpoints alike in ${byAsan ? 3 : 2} builds; ` +
    `code sizes: bot ${Math.min(...long.map((c) => c.code.length))}-${Math.max(...long.map((c) => c.code.length))} ` +
    `characters, finger ${fingers.map((c) => c.code.length).join(", ")}`);
});

test("window.spudrun.replay refuses a damaged code, saying why", async (t) => {
  const { context, url, close } = await launch();
  t.after(close);
  const { page } = await open(context, url);
  for (const [code, says] of [["", "empty"], ["U1IBNAAAAAHAmZqr", "truncated"], ["not a code!", "base64url"]]) {
    const why = await page.evaluate((c) => window.spudrun.replay(c).then(() => "replayed", (e) => e.message), code);
    assert.match(why, new RegExp(says), `"${code}"`);
  }
});
