#!/usr/bin/env node
// Serves the browser build's folder over HTTP: `serve-web.js FOLDER [HOST] [PORT]` (127.0.0.1 and
// 8080 by default). Files only from that folder, with the types browsers need for WebAssembly,
// gzip-compressed when the browser takes it. Tests start it on port 0 and read the port it prints.
"use strict";

const http = require("node:http");
const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

function serve(root, host, port) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    const file = path.resolve(base, "." + name);
    // Nothing outside the folder, whatever the path says.
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      const headers = {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        "Cache-Control": "no-cache",
      };
      if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        data = zlib.gzipSync(data);
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = data.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [root = "build/web", host = "127.0.0.1", port = "8080"] = process.argv.slice(2);
  if (!fs.existsSync(path.join(root, "index.html"))) {
    console.error(`serve-web: no index.html in ${root} (run make web first)`);
    process.exit(2);
  }
  serve(root, host, Number(port)).then(
    (server) => console.log(`serve-web: http://${host}:${server.address().port}/`),
    (err) => {
      console.error(`serve-web: ${err.message}`);
      process.exit(1);
    },
  );
}
