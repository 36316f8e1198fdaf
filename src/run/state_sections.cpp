/*
 * Registers two section builders with the engine. Each is given the engine, reads the live state
 * at the moment of the call and returns JSON, so nothing is cached between dumps. The run section
 * copies run-state fields, while the runner section looks the player up by tag.
 */
#include "run/state_sections.h"

#include "names/tags.h"
#include "platform/core/engine.h"
#include "run/controller.h"
#include "run/run_state.h"

namespace run {

namespace {

platform::Json runSection(platform::Engine& engine) {
  const RunState& s = runState(engine);
  // The fields are copied by hand, each under its own name: one added to RunState stays out of the
  // dump until it gets a line here.
  platform::Json out = platform::Json::object();
  out["speed"] = s.speed;
  out["Distance"] = s.Distance;
  out["jumpHeight"] = s.jumpHeight;
  out["iRoll"] = s.iRoll;
  out["iFly"] = s.iFly;
  out["iPlane"] = s.iPlane;
  out["iDie"] = s.iDie;
  out["iJump"] = s.iJump;
  out["iMagnet"] = s.iMagnet;
  out["doubleJump"] = s.doubleJump;
  out["coinIsVisible"] = s.coinIsVisible;
  out["zombieFollow"] = s.zombieFollow;
  out["rollTime"] = s.rollTime;
  out["pl"] = s.pl;
  out["cF"] = s.cF;
  out["cJ"] = s.cJ;
  out["cM"] = s.cM;
  out["doubleCoinTime"] = s.doubleCoinTime;
  out["flyTime"] = s.flyTime;
  out["doubleJumpTime"] = s.doubleJumpTime;
  out["magnetTime"] = s.magnetTime;
  out["coin"] = s.coin;
  out["pause"] = s.pause;
  out["SaveMe"] = s.SaveMe;
  out["loadS"] = s.loadS;
  out["doubleCoin"] = s.doubleCoin;
  out["cointimer"] = s.cointimer;
  out["getPotato"] = s.getPotato;
  return out;
}

// Null when the scene has no runner.
platform::Json runnerSection(platform::Engine& engine) {
  platform::GameObject* player = engine.findWithTag(names::tag::Player);
  Controller* c = player ? player->getComponent<Controller>() : nullptr;
  // A player without a Controller gives null too, so a reader has to accept null as well as an
  // object.
  if (!c) return nullptr;
  const platform::Vec3 p = player->transform().position();
  platform::Json out = platform::Json::object();
  out["position"] = platform::Json::Array{p.x, p.y, p.z};
  out["curPosition"] = c->curPosition;
  out["jumpUsed"] = c->jumpUsed;
  out["gPower"] = c->gPower;
  out["speedBonus"] = c->speedBonus;
  // Without an animation manager this is an empty string, so the key is still present.
  out["animation"] = c->animationManager ? c->animationManager->stateName() : std::string();
  return out;
}

}  // namespace

void registerStateSections(platform::Engine& engine) {
  engine.addStateSection("run", runSection, true);
  engine.addStateSection("runner", runnerSection);
}

}  // namespace run
