// Where the time from opening the desktop session to the first frame on screen goes, phase by
// phase, in milliseconds. The session logs it once, as one "start:" line.
#pragma once

#include <string>

namespace platform::sdl {

struct StartupTimes {
  double window = 0;    // SDL, the window and its GL context
  double setup = 0;     // the engine with the game's scenes and services
  double renderer = 0;  // the GL programs (the font loads on a worker while the window opens)
  double sound = 0;     // the audio device
  double events = 0;    // from the end of the opening to the first frame (window events)
  double scene = 0;     // the first frame, up to the first scene's built
  double frame = 0;     // the rest of the first frame: first hooks, ticks, the draw's submission
  double present = 0;   // the first swap: the driver finishes the picture and shows it

  double total() const;
  // "start: first frame shown after T ms (window W ms, setup S ms, ...)"
  std::string line() const;
};

}  // namespace platform::sdl
