// The ghost of a race: a translucent runner in the recorded run's character that runs that run
// beside the player, from positions replayed ahead of time. It has no collider, no tag and draws
// nothing at random, so the player's world runs exactly as it would without it; it only reads
// the run state, to show the gap on the HUD and the winner at the game over.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/animation.h"
#include "platform/systems/render.h"
#include "platform/systems/ui.h"
#include "scenes/race.h"
#include "scenes/world/kit.h"

namespace flow {
class GameControll;
}

namespace scenes {

// What the run's interface shows of a race (scenes/hud/race_panels.cpp builds it).
struct RaceHud {
  platform::Handle<platform::GameObject> gapPill;
  platform::Handle<platform::Text> gap;
  platform::Handle<platform::GameObject> verdictRow;
  platform::Handle<platform::Text> verdict;
};

class GhostRace : public platform::Behaviour {
 public:
  GhostPtr ghost;
  platform::Handle<platform::GameObject> body;  // the ghost's root
  platform::Handle<platform::ClipPlayer> clips;
  platform::Handle<flow::GameControll> gc;
  RaceHud hud;
  // The ghost's look (see-through, and its glow), and the world material whose bend and fog
  // it follows.
  platform::MaterialPtr look;
  platform::MaterialPtr glow;
  platform::MaterialPtr follows;

  // Steps of game time run so far (the player's pauses do not count).
  std::size_t runSteps() const { return runSteps_; }
  float ghostDistance() const { return ghost ? ghost->distanceAt(runSteps_) : 0.0f; }
  // Across the track: which lane it runs in (-2, 0, 2, and between them in a change).
  float ghostX() const;
  // The player's distance less the ghost's, as of the last step (the run state's unit).
  float gap() const { return gap_; }
  // Empty until the run's game over.
  const std::string& verdict() const { return verdict_; }

  // Shows the gap and poses the ghost at its first step.
  void onStart() override;
  void onTick() override;
  void onLateTick() override;

 private:
  void pose(const GhostStep& s);
  platform::Handle<platform::GameObject> player;  // the runner, whom it fades into up close
  std::size_t runSteps_ = 0;
  float gap_ = 0;
  std::string verdict_;
};

// The ghost and its race behaviour, wired to the HUD's race parts.
GhostRace& buildGhost(platform::Engine& e, const WorldKitPtr& kit, GhostPtr ghost,
                      flow::GameControll& gc, const RaceHud& hud);

}  // namespace scenes
