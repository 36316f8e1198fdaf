#!/usr/bin/env node
// stamp-site.js SITE: writes SITE/sw.js, the service worker of this build, from
// service-worker.js: every file of the site with its SHA-256, and the build's name made from them,
// so any change to any file is a new build.
"use strict";

const crypto = require("node:crypto");
const fs = require("node:fs");
const path = require("node:path");

const site = process.argv[2];
if (!site) {
  console.error("usage: stamp-site.js SITE");
  process.exit(2);
}
const files = {};
for (const name of fs.readdirSync(site).sort()) {
  const file = path.join(site, name);
  if (name === "sw.js" || !fs.statSync(file).isFile()) continue;
  files[name] = crypto.createHash("sha256").update(fs.readFileSync(file)).digest("hex");
}
const build = crypto.createHash("sha256").update(JSON.stringify(files)).digest("hex").slice(0, 16);
const template = fs.readFileSync(path.join(__dirname, "service-worker.js"), "utf8");
const worker = template.replace("__BUILD__", build).replace("__FILES__", JSON.stringify(files, null, 2));
fs.writeFileSync(path.join(site, "sw.js"), worker);
console.log(`stamp-site: build ${build}, ${Object.keys(files).length} files`);
