// A tiny synthesiser for the game's sounds and music: oscillators with pitch sweeps, filtered
// noise and envelopes, mixed into a mono float buffer at the audio model's rate.
#pragma once

#include <cstdint>
#include <vector>

namespace assets {

enum class Wave { Sine, Square, Triangle, Saw };

struct Envelope {
  float attack = 0.005f;  // seconds to full
  float release = 0.1f;   // seconds of the fade at the end
  float curve = 1;        // >1 decays faster (exponent on the fade)
};

class Synth {
 public:
  static constexpr int kRate = 44100;

  explicit Synth(float seconds) : buffer_(static_cast<std::size_t>(seconds * kRate), 0.0f) {}

  // A tone from `start` lasting `length` seconds, its pitch gliding from f0 to f1 Hz.
  void tone(float start, float length, float f0, float f1, Wave wave, float gain, Envelope env = {},
            float vibratoHz = 0, float vibratoDepth = 0);
  // Noise through a one-pole low-pass (cutoff in Hz; 0 for raw white noise).
  void noise(float start, float length, float gain, float cutoff, Envelope env = {},
             std::uint32_t seed = 1);
  // Scales the whole buffer so its peak is `peak`.
  void normalise(float peak);
  // Short fades at both ends so a loop or a one-shot never clicks.
  void softenEdges(float seconds = 0.003f);

  std::vector<float>& samples() { return buffer_; }
  std::vector<float> take() { return std::move(buffer_); }

 private:
  float envelopeAt(float t, float length, const Envelope& env) const;
  std::vector<float> buffer_;
};

// Equal-tempered pitch of a MIDI note number (69 = A 440 Hz).
float noteHz(int midi);

}  // namespace assets
