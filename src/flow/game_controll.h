// The run's HUD and its end: coins and distance on screen, the new-best flash, the save-me offer,
// the game-over panel with stars and scores, the banking of the run's coins, and the world
// scene's pause, continue, restart and menu buttons.
#pragma once

#include <array>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace persistence {
class ProgressStore;
}

namespace flow {

class GameControll : public platform::Behaviour {
 public:
  using Object = platform::Handle<platform::GameObject>;
  using Label = platform::Handle<platform::Text>;

  Label coine;
  Label distance;
  Label goCoin;
  Label goScore;
  Label goBScore;
  Label potatoCount;
  Object MainMenuPanel;
  Object GameOverPanel;
  Object powerPanel;
  Object SaveLifePanel;
  int lcoin = 0;          // the stored coin total as read when the run started
  int pCount = 0;         // the stored potato count as last read
  float timerl = 0;       // seconds the save-me offer has been shown
  bool lifesave = false;  // a save-me offer is open (or has run out) for this death
  Object saveButton;
  platform::Handle<platform::Image> sl;  // the save-me button's countdown fill
  bool changeScorecolor = false;
  float cc = 0;    // seconds the new-best flash has run
  float dist = 0;  // the distance at game over
  // Lowest star first.
  std::array<Object, 3> starsRate;
  Label goNewcoins;
  Label goNewBScore;

  void onStart() override;
  void onTick() override;

  void GetPotato();
  // Button operations.
  void SaveLife();
  void isPause();
  void isContinue();
  void isRestart();
  void isMainMenu();

  // Fills the game-over panel and banks the run's coins, all in its first step.
  platform::Routine GameOver();

 private:
  // Frame tick
  void saveMeCountdown();
  void potatoRefresh();
  void hudTexts();
  void newBestFlash();
  void deathHandling();

  // Game over
  void showStars();
  void maybeShowAd();
  void bankCoins();
  void scoreTexts();

  persistence::ProgressStore& store();
  // Save-mes taken in this run, for the achievements its game over counts.
  int saveMes_ = 0;
  bool shown(const Object& panel) const;
  void show(const Object& panel, bool on);
  void setText(const Label& label, std::string text);
};

}  // namespace flow
