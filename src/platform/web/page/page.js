// The page around the game: the "Tap to play" cover, the loader's settings and the hooks that
// tests and tools read (window.spudrun). The game itself is spudrun.js and spudrun.wasm.
"use strict";

(function () {
  const cover = document.getElementById("cover");
  const line = document.getElementById("cover-line");
  const started = performance.now();
  let session = 0;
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

  window.spudrun = {
    ready: false,
    // The state dump of the running game: the same JSON as `spudrun --headless --dump-state`.
    state() {
      return session ? JSON.parse(Module.UTF8ToString(Module._spudrun_state(session))) : null;
    },
    frames() {
      return frames;
    },
    // Milliseconds from the page's start to its first drawn frame (after the tap).
    firstFrameMs() {
      return firstFrameMs;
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
