// Ghost races: a recorded run, replayed ahead of time, runs as a translucent ghost beside the
// player on the same world and track. The scenes own what a race needs to know; the program
// (app) reads run codes and replays them, and tells the scenes through `Races`.
//
// Starting a race from anywhere in a running game (a menu button, a board's row):
//
//   if (std::optional<std::string> refused = scenes::startRace(engine, code))
//     showTheMessage(*refused);  // nothing else changed
//
// The world loads at the start of the next step.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/mathx.h"

namespace platform {
class Engine;
}

namespace scenes {

// Where the ghost's runner stood at the end of one step of its run, and its pose there.
struct GhostStep {
  platform::Vec3 position{0};
  platform::Quat rotation{1, 0, 0, 0};
  float distance = 0;  // the run state's `Distance`
  // The clip playing on the runner (an index into Ghost::clips; kNoClip for none) and its time.
  std::uint8_t clip = 0;
  float clipTime = 0;
};

struct Ghost {
  static constexpr std::uint8_t kNoClip = 0xff;
  std::uint64_t seed = 0;
  std::string world;
  int character = 1;  // its look: the shop's character n
  std::vector<std::string> clips;
  // One entry per step of the run's own time: a step in which game time ran and the run was not
  // paused (a pause on either side stops the race for both; see runsRaceTime).
  std::vector<GhostStep> steps;
  // The ghost's distance after `runSteps` steps of game time: its last one once its run is over.
  float distanceAt(std::size_t runSteps) const;
  float finalDistance() const { return steps.empty() ? 0.0f : steps.back().distance; }
};
using GhostPtr = std::shared_ptr<const Ghost>;

class GhostRace;

// Whether this step counts in a race: game time ran and the run is not paused. The ghost's
// steps are taken and spent by the same rule.
bool runsRaceTime(platform::Engine& engine);

struct Races {
  // Set by the program: reads a run code and replays it ahead of time, giving its ghost, or the
  // code's own message when it is refused.
  std::function<std::variant<GhostPtr, std::string>(std::string_view code)> readGhost;
  // The best run's code, once one exists; set by the program. The menu and the game over offer
  // "RACE YOUR BEST" while it is there.
  std::string bestCode;
  // The code of the run that ended last (cleared as a world starts), for the share's race link.
  std::string lastCode;
  // The web game a race link opens ("http://host:port/"); a build setting by default.
  std::string webAddress;
  // The ghost the next world runs with; taken as that world starts.
  GhostPtr next;
  // The race under way, while its world runs.
  platform::Handle<GhostRace> current;
};

Races& races(platform::Engine& engine);

// Reads the code and starts a race on its world and track at the next step, its ghost beside
// the player; the player keeps their own upgrades and character. A code that is refused (or a
// program that cannot race) returns the message saying why, and nothing changes.
std::optional<std::string> startRace(platform::Engine& engine, std::string_view code);
// The next world to load is a race with this ghost: its seed and, for the caller to load, its
// world. For a front end that loads its first scene itself.
void armRace(platform::Engine& engine, GhostPtr ghost);
// Races the best run (see Races::bestCode); false when there is none or it is refused.
bool raceBest(platform::Engine& engine);

// The score shows ten times the run state's `Distance`; that is what a player reads as metres
// (about a metre of track each), and what the gap and the verdict are told in.
inline constexpr float kMetresPerDistance = 10;

// "+12 m" when the player is ahead by 12 metres, "-5 m" behind by 5 (whole metres, halves away
// from zero).
std::string gapText(float metres);
// What the game over says of a race, from the two runs' metres: who won and by how much.
std::string verdictText(float playerMetres, float ghostMetres);
// The web game's address with the code to race: "<address>#race=<code>".
std::string raceLink(std::string_view webAddress, std::string_view code);

// The dump's "race" section (while a race runs) and the game's default web address.
void registerRaces(platform::Engine& engine);

}  // namespace scenes
