// The sound card: SDL's audio thread pulls stereo frames from the engine's mixer. The driver is
// SDL's choice or SDL_AUDIODRIVER's ("disk" writes a file, "dummy" discards). Without a usable
// device the game plays on in silence, and the log says why, once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/systems/audio.h"

namespace platform::sdl {

class AudioDevice {
 public:
  // Never fails: a device that could not open is silent and reports !playing().
  static std::unique_ptr<AudioDevice> open(AudioSystem& audio, Log& log);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool playing() const { return device_ != 0; }
  // Stops the pulls: the sound ends now, while the device waits to be closed.
  void silence();
  bool silenced() const;
  const std::string& driver() const { return driver_; }

 private:
  explicit AudioDevice(AudioSystem& audio) : audio_(audio) {}
  static void pull(void* self, std::uint8_t* stream, int bytes);

  AudioSystem& audio_;
  std::uint32_t device_ = 0;  // SDL_AudioDeviceID
  std::string driver_;
};

}  // namespace platform::sdl
