#include "platform/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>

namespace platform::web {

namespace {

// About 46 ms at 44.1 kHz: the main thread runs the node, so a frame of game work must not
// starve it.
constexpr int kFramesPerPull = 2048;

// The contexts live in the page (Module.spudrunAudio), keyed by the id returned; the node calls
// back through the exported pull with the C++ object's address.
// clang-format off
EM_JS(int, spudrun_audio_open, (void* self, int sampleRate, int framesPerPull), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  let ctx;
  try {
    ctx = new Context({sampleRate : sampleRate});
  } catch (e) {
    return 0;
  }
  const node = ctx.createScriptProcessor(framesPerPull, 0, 2);
  node.onaudioprocess = function(event) {
    const out = event.outputBuffer;
    const frames = out.length;
    const at = Module._spudrun_audio_pull(self, frames) >> 2;
    const left = out.getChannelData(0), right = out.getChannelData(1);
    let peak = 0;
    for (let i = 0; i < frames; ++i) {
      left[i] = HEAPF32[at + 2 * i];
      right[i] = HEAPF32[at + 2 * i + 1];
      peak = Math.max(peak, Math.abs(left[i]), Math.abs(right[i]));
    }
    // The loudest sample so far, for the page's tests.
    entry.peak = Math.max(entry.peak, peak);
  };
  node.connect(ctx.destination);
  Module.spudrunAudio = Module.spudrunAudio || {next : 1, contexts : {}};
  const id = Module.spudrunAudio.next++;
  const entry = {ctx : ctx, node : node, peak : 0};
  Module.spudrunAudio.contexts[id] = entry;
  return id;
});
// clang-format on

// clang-format off
EM_JS(void, spudrun_audio_run, (int id, bool running), {
  const entry = Module.spudrunAudio && Module.spudrunAudio.contexts[id];
  if (!entry) return;
  if (running)
    entry.ctx.resume();
  else
    entry.ctx.suspend();
});
// clang-format on

// clang-format off
EM_JS(void, spudrun_audio_close, (int id), {
  const entry = Module.spudrunAudio && Module.spudrunAudio.contexts[id];
  if (!entry) return;
  entry.node.onaudioprocess = null;
  entry.node.disconnect();
  entry.ctx.close();
  delete Module.spudrunAudio.contexts[id];
});
// clang-format on

}  // namespace

std::unique_ptr<WebAudio> WebAudio::open(AudioSystem& audio, Log& log) {
  std::unique_ptr<WebAudio> a(new WebAudio(audio));
  a->buffer_.resize(2 * kFramesPerPull);
  a->handle_ = spudrun_audio_open(a.get(), AudioClip::kSampleRate, kFramesPerPull);
  if (!a->handle_) {
    log.write("audio: this browser has no Web Audio; playing without sound");
    return a;
  }
  audio.setDeviceDriven(true);
  return a;
}

WebAudio::~WebAudio() {
  if (!handle_) return;
  spudrun_audio_close(handle_);
  audio_.setDeviceDriven(false);
}

void WebAudio::setRunning(bool running) {
  if (handle_) spudrun_audio_run(handle_, running);
}

float* WebAudio::pull(int frames) {
  const auto n = static_cast<std::size_t>(std::max(0, frames));
  if (buffer_.size() < 2 * n) buffer_.resize(2 * n);
  std::fill(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(2 * n), 0.0f);
  audio_.mixer().render(buffer_.data(), n);
  return buffer_.data();
}

}  // namespace platform::web

extern "C" EMSCRIPTEN_KEEPALIVE float* spudrun_audio_pull(void* self, int frames) {
  return static_cast<platform::web::WebAudio*>(self)->pull(frames);
}
