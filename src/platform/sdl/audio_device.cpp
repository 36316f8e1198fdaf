#include "platform/sdl/audio_device.h"

#include <SDL.h>

#include <cstring>

namespace platform::sdl {

namespace {

// About 23 ms at 44.1 kHz: short enough for a coin to sound with its pickup, long enough that
// a busy frame does not starve the device.
constexpr int kFramesPerPull = 1024;

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::open(AudioSystem& audio, Log& log) {
  std::unique_ptr<AudioDevice> d(new AudioDevice(audio));
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.write(std::string("audio: no usable audio driver (") + SDL_GetError() +
              "); playing without sound");
    return d;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kFramesPerPull;
  want.callback = &AudioDevice::pull;
  want.userdata = d.get();
  // No changes allowed: SDL converts to whatever the card wants, and the mixer's format holds.
  SDL_AudioSpec got{};
  const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (id == 0) {
    log.write(std::string("audio: no usable audio device (") + SDL_GetError() +
              "); playing without sound");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return d;
  }
  d->device_ = id;
  const char* driver = SDL_GetCurrentAudioDriver();
  d->driver_ = driver ? driver : "";
  audio.setDeviceDriven(true);
  SDL_PauseAudioDevice(id, 0);
  return d;
}

void AudioDevice::silence() {
  if (device_) SDL_PauseAudioDevice(device_, 1);
}

bool AudioDevice::silenced() const {
  return !device_ || SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_PLAYING;
}

AudioDevice::~AudioDevice() {
  if (!device_) return;
  // Closing waits for a running pull, so the mixer is not touched after this.
  SDL_CloseAudioDevice(device_);
  audio_.setDeviceDriven(false);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::pull(void* self, std::uint8_t* stream, int bytes) {
  auto* d = static_cast<AudioDevice*>(self);
  const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
  float* out = reinterpret_cast<float*>(stream);
  std::memset(stream, 0, static_cast<std::size_t>(bytes));
  d->audio_.mixer().render(out, frames);
}

}  // namespace platform::sdl
