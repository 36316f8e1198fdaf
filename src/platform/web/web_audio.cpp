#include "platform/web/web_audio.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/web/browser_console.h"

namespace platform::web {

namespace {

// The game sends its sound ahead of the audio thread, enough to outlast the longest gap between
// its frames lately (a slow phone's frame, a loading scene) and never less than this.
constexpr double kLeastAheadSeconds = 0.06;
constexpr double kMostAheadSeconds = 0.6;

// The contexts live in the page (Module.spudrunAudio), keyed by the id returned; the worklet's
// module loads in the background, and until it has, nothing is mixed.
// clang-format off
EM_JS(int, spudrun_audio_open, (int sampleRate, double least, double most), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  let ctx;
  try {
    ctx = new Context({sampleRate : sampleRate, latencyHint : "interactive"});
  } catch (e) {
    return 0;
  }
  Module.spudrunAudio = Module.spudrunAudio || {next : 1, contexts : {}};
  const id = Module.spudrunAudio.next++;
  const entry = {ctx : ctx, node : null, peak : 0, underruns : 0, queued : 0, reports : 0, sent : 0,
                 origin : 0, lastFeed : 0, gap : 0, least : least, most : most, failed : null,
                 worklet : !!ctx.audioWorklet};
  Module.spudrunAudio.contexts[id] = entry;
  if (!ctx.audioWorklet) {
    // No worklets outside a secure page (plain http from another machine): the same queue, played
    // from the page's own thread, with a buffer long enough to ride out most frames.
    const processor = ctx.createScriptProcessor(4096, 0, 2);
    const queue = [];
    let at = 0;
    let flowing = false;
    processor.onaudioprocess = function(e) {
      const left = e.outputBuffer.getChannelData(0), right = e.outputBuffer.getChannelData(1);
      const n = left.length;
      let i = 0;
      while (i < n && queue.length) {
        const chunk = queue[0];
        const take = Math.min(n - i, (chunk.length - at) / 2);
        for (let k = 0; k < take; ++k, ++i) {
          left[i] = chunk[at++];
          right[i] = chunk[at++];
        }
        entry.queued -= take;
        if (at >= chunk.length) {
          queue.shift();
          at = 0;
        }
      }
      if (i < n) {
        left.fill(0, i);
        right.fill(0, i);
        if (flowing) ++entry.underruns;
        flowing = false;
      }
      ++entry.reports;
    };
    processor.connect(ctx.destination);
    entry.node = {
      port : {
        postMessage : function(message) {
          queue.push(message.samples);
          entry.queued += message.samples.length / 2;
          flowing = true;
        }
      },
      disconnect : function() { processor.disconnect(); }
    };
    return -id;
  }
  ctx.audioWorklet.addModule("sound.worklet.js").then(function() {
    if (!Module.spudrunAudio.contexts[id]) return;
    entry.node = new AudioWorkletNode(ctx, "spudrun-sound", {numberOfInputs : 0,
                                                             outputChannelCount : [2]});
    entry.node.port.onmessage = function(e) {
      if (e.data.type != "level") return;
      entry.underruns = e.data.underruns;
      entry.queued = e.data.queued;
      ++entry.reports;
    };
    entry.node.connect(ctx.destination);
  }).catch(function(e) {
    entry.failed = String(e);
    console.warn("audio: the sound worklet did not load: " + e);
  });
  return id;
});
// clang-format on

// Tops the worklet's queue up to the time ahead that the gaps between frames ask for.
// clang-format off
EM_JS(void, spudrun_audio_feed, (int id, void* self, bool longFrameAhead), {
  const entry = Module.spudrunAudio && Module.spudrunAudio.contexts[id];
  if (!entry || !entry.node || entry.ctx.state != "running") {
    if (entry) entry.lastFeed = 0;
    return;
  }
  const rate = entry.ctx.sampleRate;
  const now = performance.now();
  // The longest gap of the last seconds, fading by a tenth each second.
  if (entry.lastFeed) {
    const gap = (now - entry.lastFeed) / 1000;
    entry.gap = Math.max(gap, entry.gap * Math.pow(0.9, gap));
  }
  entry.lastFeed = now;
  const played = entry.ctx.currentTime * rate;
  // What the audio thread still has: sent less played; past a gap it had nothing.
  if (entry.sent - (played - entry.origin) < 0) entry.origin = played - entry.sent;
  const ahead = entry.sent - (played - entry.origin);
  const want = (longFrameAhead ? entry.most
                               : Math.min(entry.most, Math.max(entry.least, 1.5 * entry.gap + 0.02))) *
               rate;
  const frames = Math.floor(want - ahead);
  if (frames < 128) return;
  const at = Module._spudrun_audio_pull(self, frames) >> 2;
  const samples = HEAPF32.slice(at, at + 2 * frames);
  let peak = entry.peak;
  for (let i = 0; i < samples.length; ++i) peak = Math.max(peak, Math.abs(samples[i]));
  // The loudest sample so far, for the page's tests.
  entry.peak = peak;
  entry.sent += frames;
  entry.node.port.postMessage({type : "frames", samples : samples}, [samples.buffer]);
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
  if (entry.node) entry.node.disconnect();
  entry.ctx.close();
  delete Module.spudrunAudio.contexts[id];
});
// clang-format on

}  // namespace

std::unique_ptr<WebAudio> WebAudio::open(AudioSystem& audio, Log& log) {
  std::unique_ptr<WebAudio> a(new WebAudio(audio));
  int handle = spudrun_audio_open(AudioClip::kSampleRate, kLeastAheadSeconds, kMostAheadSeconds);
  if (handle == 0) {
    const char* why = "audio: this browser has no Web Audio; playing without sound";
    log.write(why);
    warn(why);
    return a;
  }
  if (handle < 0) {
    // Not an error the player can mend; the sound still plays, on the page's thread.
    log.write(
        "audio: no audio worklets on this page (an address that is not https or localhost); "
        "the sound is fed from the page's own thread");
    handle = -handle;
  }
  a->handle_ = handle;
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

void WebAudio::feed(bool longFrameAhead) {
  if (handle_) spudrun_audio_feed(handle_, this, longFrameAhead);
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
