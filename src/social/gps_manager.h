// Stands for the games-services leaderboard: the best score as the games services would take it,
// and the button that shows the leaderboard, here the device's own (local_leaderboard.h).
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace social {

class GPSManager : public platform::Behaviour {
 public:
  // The best score, stored as a distance, rounded to the nearest whole number (halves to the
  // even one) and times ten, as the score labels show it.
  int _score = 0;
  // The leaderboard panel that ShowLeaders opens; set by the scene.
  platform::Handle<platform::GameObject> leadersPanel;

  // Class-wide; nothing sets it while the game has no games-services account.
  static std::string& leaderBoardId(platform::Engine& engine);

  void onStart() override;

  // Button operations.
  void SignOUT() {}  // no games-services account to leave
  void ShowLeaders();
};

// A stored best distance as _score has it; a value past what an int holds stops at its limit.
int scoreOf(float bestDistance);

}  // namespace social
