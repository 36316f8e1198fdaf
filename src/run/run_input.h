// The run's input as the simulation takes it, for recording and replaying runs: the runner's
// swipes where they are acted on (whether from a finger, a key or the bot), and the moment the
// game over begins. A recorder listens here; a replay feeds the swipes instead of the detector.
#pragma once

#include <functional>

#include "run/controller.h"

namespace platform {
class Engine;
}

namespace run {

struct RunInput {
  using Swipe = Controller::SwipeDirection;
  // Told of each swipe the runner acts on, in the step it acts.
  std::function<void(Swipe)> swipeTaken;
  // Set by a replay: asked once in each step where the runner takes swipes, for that step's
  // swipe (Null for none); the pointer, the keys and anything else that would swipe are not read.
  std::function<Swipe()> swipeFed;
  // Set by the run's game over, cleared when a world starts.
  bool over = false;
};

RunInput& runInput(platform::Engine& engine);

}  // namespace run
