/*
 * Takes a race from its run code to the next world load, and words its result. The state shared
 * between these steps is the engine's `Races`: startRace has the code read into a ghost, armRace
 * leaves that ghost and its seed for the coming world, and the load follows. The dump section
 * reads the race under way.
 */
#include "scenes/race.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "run/run_random.h"
#include "run/run_state.h"
#include "scenes/world/ghost_rig.h"
#include "social/social_settings.h"

namespace scenes {

namespace {

// Whole metres, halves away from zero.
long wholeMetres(float metres) { return std::lround(metres); }

}  // namespace

float Ghost::distanceAt(std::size_t runSteps) const {
  if (steps.empty() || runSteps == 0) return 0;
  // With 5 steps recorded, runSteps 1 reads entry 0, while 5 and 9 both read entry 4, so a
  // finished ghost stays where it ended.
  return steps[std::min(runSteps, steps.size()) - 1].distance;
}

bool runsRaceTime(platform::Engine& engine) {
  // The step a pause is pressed in still has its time, but the runner stands: it is not run.
  return engine.time().deltaTime() > 0 && !run::runState(engine).pause;
}

Races& races(platform::Engine& engine) { return engine.globals().get<Races>(); }

void armRace(platform::Engine& engine, GhostPtr ghost) {
  if (!ghost) return;
  // The seed is read before the move below empties `ghost`. Seed and ghost are set together so
  // that the track fits the recorded run.
  run::runRandom(engine).nextSeed = ghost->seed;
  races(engine).next = std::move(ghost);
}

std::optional<std::string> startRace(platform::Engine& engine, std::string_view code) {
  Races& r = races(engine);
  if (!r.readGhost) return std::string("this program cannot run races");
  auto read = r.readGhost(code);
  if (auto* why = std::get_if<std::string>(&read)) return *why;
  GhostPtr ghost = std::get<GhostPtr>(std::move(read));
  // The last check before anything is changed: each refusal returns ahead of armRace, which keeps
  // the promise that a refused code alters nothing.
  if (!ghost || !engine.scenes().has(ghost->world))
    return std::string("the run code names no world of this game");
  // Copied because the ghost is handed over before the load needs the name.
  const std::string world = ghost->world;
  armRace(engine, std::move(ghost));
  engine.scenes().load(world);
  return std::nullopt;
}

bool raceBest(platform::Engine& engine) {
  // A copy, so the view passed to startRace stays valid whatever happens to `bestCode` meanwhile.
  const std::string code = races(engine).bestCode;
  if (code.empty()) return false;
  if (std::optional<std::string> refused = startRace(engine, code)) {
    engine.log().write("race: the best run cannot be raced: " + *refused);
    return false;
  }
  return true;
}

std::string gapText(float metres) {
  const long m = wholeMetres(metres);
  // The sign follows the rounded value: -5.5 gives "-6 m", but -0.4 gives "+0 m".
  return (m < 0 ? "-" : "+") + std::to_string(m < 0 ? -m : m) + " m";
}

std::string verdictText(float playerMetres, float ghostMetres) {
  const float lead = playerMetres - ghostMetres;
  // Rounding comes before the winner is named, so a lead of 0.4 is a dead heat and one of -0.6 is
  // a ghost win by 1 m.
  const long m = wholeMetres(std::abs(lead));
  if (m == 0) return "A DEAD HEAT!";
  return (lead > 0 ? "YOU BEAT THE GHOST BY " : "THE GHOST WON BY ") + std::to_string(m) + " m";
}

std::string raceLink(std::string_view webAddress, std::string_view code) {
  std::string link(webAddress);
  // The code goes after '#': the page reads it there, and it never reaches a server's log.
  if (const auto hash = link.find('#'); hash != std::string::npos) link.erase(hash);
  return link + "#race=" + std::string(code);
}

void registerRaces(platform::Engine& engine) {
  Races& r = races(engine);
  // An address set earlier by the program is kept.
  if (r.webAddress.empty()) r.webAddress = std::string(social::build::kWebGameUrl);
  engine.addOptionalSection("race", [](platform::Engine& e) -> platform::Json {
    GhostRace* race = races(e).current.get();
    // The section stays registered while races come and go, so the handle is checked at each dump.
    if (!race || !race->ghost) return nullptr;
    platform::Json out = platform::Json::object();
    out["ghost"] = race->ghostDistance();
    out["gap"] = race->gap();
    out["ghostEnd"] = race->ghost->finalDistance();
    out["x"] = race->ghostX();
    out["steps"] = static_cast<unsigned long long>(race->runSteps());
    out["character"] = race->ghost->character;
    out["verdict"] = race->verdict();
    return out;
  });
}

}  // namespace scenes
