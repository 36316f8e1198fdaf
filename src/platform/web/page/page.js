// The page around the game: the "Tap to play" cover, the loader's settings and the hooks that
// tests and tools read (window.spudrun). The game itself is spudrun.js and spudrun.wasm.
"use strict";

(function () {
  const cover = document.getElementById("cover");
  const line = document.getElementById("cover-line");
  const started = performance.now();
  let session = 0;
  let readyMs = null;
  let firstFrameMs = null;
  let frames = 0;
  let failed = false;

  function fail(message) {
    failed = true;
    cover.classList.remove("hidden");
    cover.classList.add("failed");
    line.textContent = "The game cannot start here: " + message;
  }

  // The first tap is the one gesture browsers let start sound, so the game waits for it.
  function play(event) {
    if (!session || failed) return;
    event.preventDefault();
    const audio = Module.spudrunAudio;
    if (audio) for (const id in audio.contexts) audio.contexts[id].ctx.resume();
    cover.classList.add("hidden");
    cover.removeEventListener("pointerup", play);
    Module._spudrun_play(session);
    document.getElementById("canvas").focus();
  }

  window.spudrunPage = {
    attach(module, pointer) {
      session = pointer;
      readyMs = performance.now() - started;
      line.textContent = "Tap to play";
      cover.addEventListener("pointerup", play);
      window.spudrun.ready = true;
    },
    failed(message) {
      fail(message);
    },
    frameDrawn(count) {
      frames = count;
      if (firstFrameMs === null) firstFrameMs = performance.now() - started;
    },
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
    print(text) {
      console.log(text);
    },
    printErr(text) {
      console.warn(text);
    },
    onAbort(what) {
      fail(String(what));
    },
  };
  window.addEventListener("error", (e) => fail(e.message));
  if (typeof WebAssembly !== "object") fail("this browser has no WebAssembly");
})();
