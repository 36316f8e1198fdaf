// The browser's sound: a Web Audio node pulls stereo frames from the engine's mixer. Browsers
// start audio only from a user gesture, so the context is made suspended and resume() is called
// from the page's first tap. Without Web Audio the game plays on in silence, and the log says so.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/systems/audio.h"

namespace platform::web {

class WebAudio {
 public:
  static std::unique_ptr<WebAudio> open(AudioSystem& audio, Log& log);
  ~WebAudio();
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  bool available() const { return handle_ != 0; }
  // Suspends while the page is hidden; resumes when it shows again (or on the first tap).
  void setRunning(bool running);

  // Called by the node: fills `frames` stereo frames into the buffer and returns it.
  float* pull(int frames);

 private:
  explicit WebAudio(AudioSystem& audio) : audio_(audio) {}

  AudioSystem& audio_;
  int handle_ = 0;  // the page's id of the context, 0 without one
  std::vector<float> buffer_;
};

}  // namespace platform::web
