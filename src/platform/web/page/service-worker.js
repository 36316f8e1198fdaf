// The game's offline copy: one cache per build, filled whole from the files this build lists (each
// checked against its digest, so a cache never holds files of two builds) and served from there.
// A new build installs beside the running one and waits until no page of the old one is open (a
// reloading page asks it to take over before it reads any of the game's files). `make web` writes
// sw.js from this file.
"use strict";

const BUILD = "__BUILD__";
const FILES = __FILES__;  // file name -> SHA-256 of its bytes, hexadecimal
const CACHE = "spudrun-" + BUILD;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const [name, digest] of Object.entries(FILES)) {
      const response = await fetch(name, { cache: "no-store" });
      if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
      const bytes = await response.clone().arrayBuffer();
      // A file of another build (the site changed while this one was read) fails the install;
      // the next visit tries again.
      if (hex(await crypto.subtle.digest("SHA-256", bytes)) !== digest)
        throw new Error(`${name} is not this build's`);
      await cache.put(name, response);
    }
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    // The pages a build took over are its own already; others (the first visit's) become its
    // at their next load, so none is claimed mid-way.
    for (const name of await caches.keys())
      if (name.startsWith("spudrun-") && name !== CACHE) await caches.delete(name);
  })());
});

// The page asks a waiting build to take over before it starts the game.
self.addEventListener("message", (event) => {
  // Not held open with waitUntil: the switch itself waits for this worker's events to end.
  if (event.data && event.data.type === "take-over") self.skipWaiting();
  if (event.data && event.data.type === "build") event.source.postMessage({ type: "build", build: BUILD });
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.slice(scope.pathname.length);
  if (name === "" || request.mode === "navigate") name = "index.html";
  if (!(name in FILES)) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(name)) || fetch(request);
  })());
});
