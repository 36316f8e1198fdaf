// The browser's sound: an audio worklet (page/sound.worklet.js) plays stereo frames that the game
// mixes on its own thread each frame and sends ahead, as far ahead as the gaps between its frames
// ask, so a slow frame does not starve the audio thread. Browsers start audio only from a user
// gesture, so the context is made suspended and resume() is called from the page's first tap.
// Without Web Audio or worklets the game plays on in silence, and the log says so.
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

  // Once a frame: mixes what the worklet will need until the next frames, and sends it; as much
  // as it may when a long frame is known to come (a scene being built).
  void feed(bool longFrameAhead = false);
  // Called by feed's page half: fills `frames` stereo frames into the buffer and returns it.
  float* pull(int frames);

 private:
  explicit WebAudio(AudioSystem& audio) : audio_(audio) {}

  AudioSystem& audio_;
  int handle_ = 0;  // the page's id of the context, 0 without one
  std::vector<float> buffer_;
};

}  // namespace platform::web
