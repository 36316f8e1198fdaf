// The game's sound on the audio thread: plays the stereo frames the game's mixer sends ahead
// (interleaved left, right), in order. Running dry is a gap the player hears: it is counted, once
// per gap, and reported with the frames still queued.
"use strict";

class SpudrunSound extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = [];
    this.at = 0;  // next sample of queue[0]
    this.queued = 0;  // frames
    this.flowing = false;
    this.underruns = 0;
    this.sinceReport = 0;
    this.port.onmessage = (e) => {
      if (e.data.type === "frames") {
        this.queue.push(e.data.samples);
        this.queued += e.data.samples.length / 2;
        this.flowing = true;
      }
    };
  }

  process(inputs, outputs) {
    const out = outputs[0];
    const left = out[0], right = out[1] || out[0];
    const n = left.length;
    let i = 0;
    while (i < n && this.queue.length) {
      const chunk = this.queue[0];
      const take = Math.min(n - i, (chunk.length - this.at) / 2);
      for (let k = 0; k < take; ++k, ++i) {
        left[i] = chunk[this.at++];
        right[i] = chunk[this.at++];
      }
      this.queued -= take;
      if (this.at >= chunk.length) {
        this.queue.shift();
        this.at = 0;
      }
    }
    if (i < n) {
      left.fill(0, i);
      right.fill(0, i);
      if (this.flowing) ++this.underruns;
      this.flowing = false;
    }
    this.sinceReport += n;
    if (this.sinceReport >= sampleRate / 4) {
      this.sinceReport = 0;
      this.port.postMessage({ type: "level", queued: this.queued, underruns: this.underruns });
    }
    return true;
  }
}

registerProcessor("spudrun-sound", SpudrunSound);
