// Frames a second of the browser build in a world, in Chromium's phone emulation at pixel ratios
// 1, 2 and 3 (390 x 844 CSS pixels): five seconds of the page's own frames at each, three passes,
// min / median / max, and the density the world was drawn at when each pass ended (the page lowers
// it while frames run long). Needs `make web`; run by `make bench`.
"use strict";

const path = require("node:path");

const seconds = Number(process.env.WEB_FPS_SECONDS || 5);
const passes = Number(process.env.WEB_FPS_PASSES || 3);

async function fpsAt(dpr) {
  process.env.SPUDRUN_WEB_DPR = String(dpr);
  // The harness reads the ratio when it is loaded.
  for (const m of ["browser.js", "play.js"]) delete require.cache[path.join(__dirname, "../tests/web", m)];
  const { launch } = require("../tests/web/browser.js");
  const { open, tapToPlay, enterWorld } = require("../tests/web/play.js");
  const figures = [];
  const densities = [];
  for (let i = 0; i < passes; ++i) {
    const { context, url, close } = await launch();
    try {
      const { page } = await open(context, url);
      await tapToPlay(page);
      await enterWorld(page);
      const before = await page.evaluate(() => window.spudrun.frames());
      const started = Date.now();
      await page.waitForTimeout(seconds * 1000);
      const frames = (await page.evaluate(() => window.spudrun.frames())) - before;
      figures.push((1000 * frames) / (Date.now() - started));
      densities.push(await page.evaluate(() => window.spudrun.worldDensity()));
    } finally {
      await close();
    }
  }
  return { fps: figures.sort((a, b) => a - b), densities };
}

(async () => {
  for (const dpr of [1, 2, 3]) {
    const { fps: f, densities } = await fpsAt(dpr);
    const at = (q) => f[Math.min(f.length - 1, Math.floor(q * f.length))].toFixed(1);
    console.log(`web world at 390 x 844 x ${dpr}: ${at(0)} / ${at(0.5)} / ${at(1)} fps (min / median / max of ${passes}, ${seconds} s each); world drawn at ${densities.join(", ")} px per CSS px at the end`);
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
