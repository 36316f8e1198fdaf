// The desktop build's stored entries for the same sets, through its command line and its SQLite
// file, to hold the browser's stored form to.
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { root } = require("./browser.js");

const spudrun = process.env.SPUDRUN_DESKTOP_BIN || path.join(root, "build/release/spudrun");

// {name: {type, value}} of the progress entries that `--set` writes under the device id.
function desktopEntries(device, sets) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "spudrun-desktop-"));
  try {
    const args = ["--headless", "--frames", "1", "--data-dir", dir, "--device-id", device];
    for (const s of sets) args.push("--set", s);
    execFileSync(spudrun, args, { stdio: ["ignore", "ignore", "pipe"] });
    const rows = JSON.parse(
      execFileSync("sqlite3", ["-json", path.join(dir, "prefs.sqlite3"), "SELECT key, type, value FROM prefs"], {
        encoding: "utf8",
      }) || "[]",
    );
    const entries = {};
    for (const r of rows) entries[r.key] = { type: r.type === "text" ? "s" : r.type[0], value: String(r.value) };
    return entries;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

module.exports = { desktopEntries };
