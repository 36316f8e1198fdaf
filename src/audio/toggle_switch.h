// What the music button and the sound button share: a state kept in a plain entry of the engine
// preference store (0 on, also when missing; 1 off) and saved at once after every change, two
// icons for the state, and a press lock that counts frame ticks.
#pragma once

#include <string_view>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace platform {
class AudioSource;
class Engine;
}  // namespace platform

namespace audio {

struct ToggleSwitch {
  using Object = platform::Handle<platform::GameObject>;

  std::string_view key;
  int& numberOfTouch;
  float& lock;
  Object& on;   // icon shown while on
  Object& off;  // icon shown while off
  platform::AudioSource* source;

  // The lock starts at 1 and loses 0.1 a tick: presses count from the tenth tick on.
  static constexpr float kLockStep = 0.1f;

  // Applies the stored state. `playWhenOn`: start the source when on (the sound button), or
  // only keep it from starting again by itself (the music button).
  void start(platform::Engine& engine, bool playWhenOn) const;
  void tick() const;
  // One accepted press makes exactly one change, stored and saved at once.
  void press(platform::Engine& engine) const;

 private:
  void show(bool isOn) const;
  void store(platform::Engine& engine, int value) const;
};

}  // namespace audio
