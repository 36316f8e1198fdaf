// A simple bot for soak runs and demos (not part of the game's rules): it looks down each lane
// for the nearest obstacle and swipes to survive it, and after a game over it starts the same
// world again.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace run {
class Controller;
}

namespace scenes {

// Switched on by the command line's --autoplay; world scenes then carry the bot.
struct AutoplaySwitch {
  bool on = false;
};

class Autoplay : public platform::Behaviour {
 public:
  enum class Hazard { None, Block, Barrier, Gate, Lava, Gap };
  struct Ahead {
    Hazard kind = Hazard::None;
    float distance = 1e9f;  // from the runner to the hazard's near end
    float length = 0;
  };

  // Seconds after a game over before the world starts again.
  float restartDelay = 1.5f;

  void onStart() override;
  void onTick() override;

  // What lies ahead in a lane (-1, 0, +1), within `reach`.
  Ahead look(int lane, float reach) const;
  // Swipes made so far (for tools and tests).
  int swipes() const { return swipes_; }
  int restarts() const { return restarts_; }

 private:
  void decide();
  bool canChangeTo(int from, int to) const;
  void swipe(int direction);
  void afterDeath();
  void watchProgress();
  // Where the runner is, for the log: position and the floor segment under it.
  std::string where() const;

  platform::Handle<platform::GameObject> runner_;
  run::Controller* controller_ = nullptr;
  float cooldown_ = 0;
  float deadFor_ = 0;
  float stuckFor_ = 0;
  float lastZ_ = 0;
  int swipes_ = 0;
  int restarts_ = 0;
};

}  // namespace scenes
