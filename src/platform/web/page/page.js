// The page around the game: the "Tap to play" cover, the offline copy (sw.js), one tab at a time
// on the stored progress, the loader's settings and the hooks that tests and tools read
// (window.spudrun). The game itself is spudrun.js and spudrun.wasm, loaded once this tab holds
// the store.
"use strict";

(function () {
  const cover = document.getElementById("cover");
  const line = document.getElementById("cover-line");
  const button = document.getElementById("cover-button");
  const started = performance.now();
  let session = 0;
  let readyMs = null;
  let firstFrameMs = null;
  let frames = 0;
  let failed = false;
  let playing = false;

  function showCover(text, withButton) {
    cover.classList.remove("hidden");
    line.textContent = text;
    button.hidden = !withButton;
  }

  function fail(message) {
    failed = true;
    cover.classList.add("failed");
    showCover("The game cannot start here: " + message, false);
  }

  // The first tap is the one gesture browsers let start sound, so the game waits for it.
  function play(event) {
    if (!session || failed || !store.held || playing) return;
    event.preventDefault();
    playing = true;
    const audio = Module.spudrunAudio;
    if (audio) for (const id in audio.contexts) audio.contexts[id].ctx.resume();
    cover.classList.add("hidden");
    Module._spudrun_play(session);
    document.getElementById("canvas").focus();
  }
  cover.addEventListener("pointerup", (e) => {
    if (e.target !== button) play(e);
  });

  // --- The game's files, once this tab may play

  let loading = false;
  async function loadGame() {
    if (loading) return;
    loading = true;
    showCover("Loading…", false);
    if (window.indexedDB) window.spudrunPage.pending = await readPending();
    const script = document.createElement("script");
    script.src = "spudrun.js";
    script.async = true;
    script.onerror = () => fail("spudrun.js did not load");
    document.body.appendChild(script);
  }

  // --- The offline copy: a build fetched on an earlier visit takes over before this one starts,
  // so a page never runs files of two builds.

  const kTakeOverMs = 5000;
  const kTakeOverTried = "spudrun.take-over";
  async function updateOfflineCopy() {
    if (!("serviceWorker" in navigator)) return;
    let registration;
    try {
      // Bounded: the registration's queue may be busy with a build still activating, and the
      // game does not wait for it.
      registration = await Promise.race([
        navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }),
        new Promise((resolve) => setTimeout(resolve, kTakeOverMs)),
      ]);
    } catch (e) {
      console.log("page: no offline copy here: " + e.message);
      return;
    }
    if (!registration) return;
    const waiting = registration.waiting;
    if (!waiting || !navigator.serviceWorker.controller) {
      sessionStorage.removeItem(kTakeOverTried);
      return;
    }
    // Once a visit: a build that did not take over after one reload waits for the next visit,
    // and this one plays the build it has.
    if (sessionStorage.getItem(kTakeOverTried) === waiting.scriptURL) return;
    sessionStorage.setItem(kTakeOverTried, waiting.scriptURL);
    // Done when the new build controls the page, or has gone past waiting by itself (the browser
    // may activate it as the last page of the old one closes); bounded, as a worker may hang.
    const tookOver = await new Promise((resolve) => {
      const settled = () => waiting.state === "activated" || waiting.state === "redundant";
      navigator.serviceWorker.addEventListener("controllerchange", () => resolve(true), { once: true });
      waiting.addEventListener("statechange", () => settled() && resolve(true));
      if (settled()) resolve(true);
      waiting.postMessage({ type: "take-over" });
      setTimeout(() => resolve(false), kTakeOverMs);
    });
    // A build that has not taken over by then waits for a later visit; this one plays the build
    // that served it.
    if (!tookOver) return;
    window.location.reload();
    await new Promise(() => {});
  }

  // --- One tab at a time: the tab that holds the lock plays on the stored progress; another shows
  // "open in another tab" and may ask for it, and the holder saves, stops and lets go first.

  const kLock = "spudrun.store";
  const kHandOverMs = 3000;
  const kReloadMs = 700;
  const channel = "BroadcastChannel" in window ? new BroadcastChannel(kLock) : null;
  const store = { held: false, release: null, gaveAway: false };

  // Holds the lock from `options` until released; resolves true once held, false when not granted.
  function requestStore(options) {
    return new Promise((resolve, reject) => {
      navigator.locks
        .request(kLock, options, (lock) => {
          if (!lock) {
            resolve(false);
            return null;
          }
          store.held = true;
          resolve(true);
          return new Promise((release) => (store.release = release));
        })
        .catch((e) => {
          // Taken from this tab (the other one's take-over after no answer): stop at once.
          if (store.held) giveAway();
          else reject(e);
        });
    });
  }

  function otherTab() {
    showCover("Spud Run is open in another tab", true);
  }

  // Another tab asks for the store: save, stop, let go.
  function giveAway() {
    if (!store.held) return;
    if (session) Module._spudrun_hand_over(session);
    store.held = false;
    store.gaveAway = true;
    playing = false;
    otherTab();
    if (store.release) store.release();
    store.release = null;
  }
  if (channel)
    channel.onmessage = (e) => {
      if (e.data === "hand-over") giveAway();
    };

  async function playHere() {
    button.hidden = true;
    line.textContent = "Taking over…";
    if (channel) channel.postMessage("hand-over");
    let got = false;
    try {
      got = await requestStore({ signal: AbortSignal.timeout(kHandOverMs) });
    } catch (e) {
      // The other tab did not answer (frozen, or too old to know the call): take the lock from it.
      got = await requestStore({ steal: true });
    }
    if (!got) return otherTab();
    // A tab that played before has an old copy of the progress: it starts again from storage.
    if (store.gaveAway || session) window.location.reload();
    else loadGame();
  }
  button.addEventListener("click", playHere);

  async function start() {
    await updateOfflineCopy();
    if (!navigator.locks) {
      store.held = true;
      loadGame();
      return;
    }
    // A moment's wait: the same tab's page before a reload may still be letting go.
    let got = false;
    try {
      got = await requestStore({ signal: AbortSignal.timeout(kReloadMs) });
    } catch (e) {
      got = false;
    }
    if (got) loadGame();
    else otherTab();
  }

  // --- Progress that storage refused, kept in IndexedDB until a write gets through (the game
  // keeps it through window.spudrunPage.keepPending and reads it back from .pending at its start).

  const kPendingDb = "spudrun";
  const kPendingStore = "pending";
  function pendingDb() {
    return new Promise((resolve, reject) => {
      const open = indexedDB.open(kPendingDb, 1);
      open.onupgradeneeded = () => open.result.createObjectStore(kPendingStore);
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
  }
  async function pendingDo(mode, act) {
    const db = await pendingDb();
    try {
      return await new Promise((resolve, reject) => {
        const tx = db.transaction(kPendingStore, mode);
        const request = act(tx.objectStore(kPendingStore));
        tx.oncomplete = () => resolve(request.result);
        tx.onerror = () => reject(tx.error);
        tx.onabort = () => reject(tx.error);
      });
    } finally {
      db.close();
    }
  }
  async function readPending() {
    try {
      const text = await pendingDo("readonly", (s) => s.get("spudrun.prefs"));
      return typeof text === "string" ? text : null;
    } catch (e) {
      return null;
    }
  }
  // Writes go one after another, so the last one kept is the last one asked for.
  let pendingChain = Promise.resolve();
  function keepPending(text) {
    pendingChain = pendingChain
      .then(() => pendingDo("readwrite", (s) => (text == null ? s.delete("spudrun.prefs") : s.put(text, "spudrun.prefs"))))
      .catch((e) => console.warn("page: the progress could not be kept aside either: " + e));
  }

  // --- Short notices over the game ("Picture saved"), with room for a link under the text.

  const toast = document.getElementById("toast");
  let toastTimer = 0;
  function showToast(text, link) {
    document.getElementById("toast-text").textContent = text;
    const a = document.getElementById("toast-link");
    a.hidden = !link;
    if (link) {
      a.href = link.url;
      a.textContent = link.text || link.url;
    }
    toast.hidden = false;
    clearTimeout(toastTimer);
    toastTimer = setTimeout(() => (toast.hidden = true), link ? 6000 : 2500);
  }

  window.spudrunPage = {
    attach(module, pointer) {
      session = pointer;
      readyMs = performance.now() - started;
      if (store.held) showCover("Tap to play", false);
      window.spudrun.ready = true;
    },
    failed(message) {
      fail(message);
    },
    frameDrawn(count) {
      frames = count;
      if (firstFrameMs === null) firstFrameMs = performance.now() - started;
    },
    toast: showToast,
    keepPending,
    pending: null,
  };

  // The preference store's stored form (platform/web/prefs_text.h) as {name: {type, value}}.
  function readPrefsText(bytes) {
    const header = "spudrun prefs 1\n";
    if (!bytes || !bytes.startsWith(header)) return null;
    const entries = {};
    let at = header.length;
    while (bytes.substring(at) !== "end\n") {
      const eol = bytes.indexOf("\n", at);
      if (eol < 0) return null;
      const [type, keyBytes, valueBytes] = bytes.substring(at, eol).split(" ");
      at = eol + 1;
      const key = bytes.substr(at, Number(keyBytes));
      const value = bytes.substr(at + Number(keyBytes), Number(valueBytes));
      at += Number(keyBytes) + Number(valueBytes) + 1;
      entries[key] = { type, value };
    }
    return entries;
  }

  function takeBytes(pointer) {
    let text = "";
    for (let at = pointer; Module.HEAPU8[at] !== 0; ++at) text += String.fromCharCode(Module.HEAPU8[at]);
    Module._free(pointer);
    return text;
  }

  window.spudrun = {
    ready: false,
    // The state dump of the running game: the same JSON as `spudrun --headless --dump-state`.
    state() {
      return session ? JSON.parse(Module.UTF8ToString(Module._spudrun_state(session))) : null;
    },
    frames() {
      return frames;
    },
    // Device pixels per CSS pixel that the world is drawn at (the interface is at the device's).
    worldDensity() {
      return session ? Module._spudrun_world_density(session) : null;
    },
    // Whether this tab plays on the stored progress (another tab may hold it).
    holdsStore() {
      return store.held;
    },
    toastShown() {
      return toast.hidden ? null : document.getElementById("toast-text").textContent;
    },
    // Milliseconds from the page's start until "Tap to play", and to its first drawn frame.
    readyMs() {
      return readyMs;
    },
    firstFrameMs() {
      return firstFrameMs;
    },
    // The centre of the named UI element in page pixels, or null.
    locate(name) {
      if (!session) return null;
      const xy = Module._malloc(8);
      const found = Module.ccall("spudrun_locate", "boolean", ["number", "string", "number"], [session, name, xy]);
      const x = Module.HEAPF32[xy >> 2], y = Module.HEAPF32[(xy >> 2) + 1];
      Module._free(xy);
      if (!found) return null;
      const box = document.getElementById("canvas").getBoundingClientRect();
      return { x: box.left + x, y: box.top + y };
    },
    // Each button's touch target, in page pixels: [{name, x, y, width, height}].
    touchTargets() {
      if (!session) return [];
      const box = document.getElementById("canvas").getBoundingClientRect();
      const targets = JSON.parse(Module.UTF8ToString(Module._spudrun_touch_targets(session)));
      for (const t of targets) {
        t.x += box.left;
        t.y += box.top;
      }
      return targets;
    },
    // The entries the preference store keeps now.
    storedEntries() {
      return readPrefsText(window.localStorage.getItem("spudrun.prefs"));
    },
    // A date's long text in a locale ("en_US"), and the date a long text names ("2024-1-5" or "").
    longDate(locale, year, month, day) {
      const p = Module.ccall("spudrun_long_date", "number", ["string", "number", "number", "number"], [locale, year, month, day]);
      const text = Module.UTF8ToString(p);
      Module._free(p);
      return text;
    },
    parseLongDate(locale, text) {
      const p = Module.ccall("spudrun_parse_long_date", "number", ["string", "string"], [locale, text]);
      const date = Module.UTF8ToString(p);
      Module._free(p);
      return date;
    },
    // Replays a run code as `spudrun --replay` does, on an engine of its own: resolves to
    // {score, coins, distance, steps, hash}, with {hashEvery: N} also checkpoints [{step, hash}]
    // every N steps; a code the game refuses rejects with the reason.
    replay(code, options = {}) {
      return new Promise((resolve, reject) => {
        setTimeout(() => {
          const text = String(code);
          const at = Module._malloc(text.length + 1);
          // A code is base64url: anything else stands as '?', which the game refuses as damage.
          for (let i = 0; i < text.length; ++i) {
            const c = text.charCodeAt(i);
            Module.HEAPU8[at + i] = c > 0 && c < 128 ? c : 63;
          }
          Module.HEAPU8[at + text.length] = 0;
          const out = JSON.parse(takeBytes(Module._spudrun_replay(at, options.hashEvery || 0)));
          Module._free(at);
          if (out.error) reject(Object.assign(new Error(out.error), { refused: out.refused }));
          else resolve(out);
        }, 0);
      });
    },
    // The entries that these KEY=VALUE sets write for a device id, on a store of their own.
    probeEntries(device, sets) {
      const pointer = Module.ccall("spudrun_probe_entries", "number", ["string", "string"], [device, sets.join("\n")]);
      const text = takeBytes(pointer);
      if (text.startsWith("error: ")) throw new Error(text);
      return readPrefsText(text);
    },
  };

  window.Module = {
    canvas: document.getElementById("canvas"),
    // The engine's log is the player's business only when something is wrong, and the front end
    // says so itself (console.warn); the rest is for whoever looks.
    print(text) {
      console.log(text);
    },
    printErr(text) {
      if (/^(warning|error)\b|^Aborted/i.test(text)) console.warn(text);
      else console.log(text);
    },
    onAbort(what) {
      fail(String(what));
    },
  };
  window.addEventListener("error", (e) => fail(e.message));
  if (typeof WebAssembly !== "object") fail("this browser has no WebAssembly");
  else start();
})();
