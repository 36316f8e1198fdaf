// The run state: the class-wide fields through which the run-time behaviours of a world scene
// talk to each other. One copy per engine (its registry of globals), so each test has its own.
#pragma once

namespace platform {
class Engine;
}

namespace run {

struct RunState {
  // --- Controller (program start: zero, except jumpHeight and zombieFollow)
  float speed = 0;
  float Distance = 0;
  float jumpHeight = 10;
  bool iRoll = false;
  bool iFly = false;
  bool iPlane = false;
  bool iDie = false;
  bool iJump = false;
  bool iMagnet = false;
  bool doubleJump = false;
  bool coinIsVisible = false;
  bool zombieFollow = true;
  float rollTime = 0;
  float pl = 0;  // seconds of the current plane flight
  float cF = 0;  // seconds of the current carpet flight
  float cJ = 0;  // seconds the boots have run
  float cM = 0;  // seconds the magnet has run
  float doubleCoinTime = 0;
  float flyTime = 0;
  float doubleJumpTime = 0;
  float magnetTime = 0;

  // --- GameControll
  int coin = 0;
  bool pause = false;
  bool SaveMe = false;
  bool loadS = false;

  // --- itemAbsorb
  bool doubleCoin = false;
  float cointimer = 0;
  bool getPotato = false;
};

// The engine's one run state.
RunState& runState(platform::Engine& engine);

// Seconds a timed power-up lasts at a stored upgrade level: 1..5 give 15..35, anything else 10.
float durationForLevel(int level);

}  // namespace run
