/*
 * Mixes voices into one mono buffer whose length the constructor fixes. tone and noise add onto
 * what is already there, so voices may overlap, and samples past the end are dropped. Both shape
 * each sample with envelopeAt. Nothing clamps the sum, so normalise belongs after the last voice;
 * softenEdges can follow it, since fades never raise the peak.
 */
#include "assets/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assets {

namespace {

// sin(2 pi p) for p in [0, 1): a parabola pair refined once, within 0.1 % (the ear does not
// hear the difference, and it is several times cheaper than std::sin per sample).
float sine01(float p) {
  const float u = p < 0.5f ? p * 2 : p * 2 - 2;  // the angle over pi, in [-1, 1)
  const float y = 4 * u * (1 - std::abs(u));     // parabola through 0, the peaks and pi
  // The correction is zero at y = 0 and y = ±1, so zeros and peaks stay put. For p = 0.125, y =
  // 0.75 becomes about 0.708, against a true 0.707.
  return 0.225f * (y * std::abs(y) - y) + y;
}

}  // namespace

float noteHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

float Synth::envelopeAt(float t, float length, const Envelope& env) const {
  float a = env.attack > 0 && t < env.attack ? t / env.attack : 1.0f;
  const float left = length - t;
  if (env.release > 0 && left < env.release) {
    // The clamp holds a t past the end at silence; a negative base would make pow return NaN for a
    // fractional curve.
    const float k = std::max(left / env.release, 0.0f);
    // Whole exponents are the common case; pow only for the rest.
    a *= env.curve == 1   ? k
         : env.curve == 2 ? k * k
         : env.curve == 3 ? k * k * k
                          : std::pow(k, env.curve);
  }
  return a;
}

void Synth::tone(float start, float length, float f0, float f1, Wave wave, float gain, Envelope env,
                 float vibratoHz, float vibratoDepth) {
  const auto first = static_cast<std::size_t>(std::max(start, 0.0f) * kRate);
  const auto count = static_cast<std::size_t>(length * kRate);
  float phase = 0;
  const float twoPi = 2 * std::numbers::pi_v<float>;
  for (std::size_t i = 0; i < count && first + i < buffer_.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float k = length > 0 ? t / length : 0;
    float f = f0 + (f1 - f0) * k;
    if (vibratoHz > 0) f *= 1 + vibratoDepth * std::sin(twoPi * vibratoHz * t);  // rare: few voices
    // Phase is summed step by step because f changes during a glide; computing f * t instead would
    // overshoot the target pitch.
    phase += f / kRate;
    if (phase >= 1) phase -= std::floor(phase);
    const float p = phase;
    float v = 0;
    switch (wave) {
      case Wave::Sine:
        v = sine01(p);
        break;
      case Wave::Square:
        v = p < 0.5f ? 0.7f : -0.7f;
        break;
      case Wave::Triangle:
        v = 4 * std::abs(p - 0.5f) - 1;
        break;
      case Wave::Saw:
        v = (2 * p - 1) * 0.7f;
        break;
    }
    buffer_[first + i] += v * gain * envelopeAt(t, length, env);
  }
}

void Synth::noise(float start, float length, float gain, float cutoff, Envelope env,
                  std::uint32_t seed) {
  const auto first = static_cast<std::size_t>(std::max(start, 0.0f) * kRate);
  const auto count = static_cast<std::size_t>(length * kRate);
  // One-pole coefficient: 1000 Hz gives about 0.133, while 1 makes low equal to white.
  const float alpha =
      cutoff > 0 ? 1 - std::exp(-2 * std::numbers::pi_v<float> * cutoff / kRate) : 1.0f;
  std::uint32_t state = seed * 747796405u + 2891336453u;
  float low = 0;
  for (std::size_t i = 0; i < count && first + i < buffer_.size(); ++i) {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly and map to [-1, 1).
    const float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    low += alpha * (white - low);
    const float t = static_cast<float>(i) / kRate;
    buffer_[first + i] += low * gain * envelopeAt(t, length, env);
  }
}

void Synth::normalise(float peak) {
  float m = 0;
  for (float v : buffer_) m = std::max(m, std::abs(v));
  // A silent buffer has no peak to divide by.
  if (m <= 0) return;
  const float k = peak / m;
  for (float& v : buffer_) v *= k;
}

void Synth::softenEdges(float seconds) {
  // At most half the buffer, so the two fades never overlap: 0.003 s is 132 samples, but a
  // 100-sample buffer gets 50.
  const auto n = std::min(buffer_.size() / 2, static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < n; ++i) {
    const float k = static_cast<float>(i) / static_cast<float>(n);
    buffer_[i] *= k;
    buffer_[buffer_.size() - 1 - i] *= k;
  }
}

}  // namespace assets
