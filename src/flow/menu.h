// The main menu: the stored coin total and best score, the four power-up upgrades and potatoes
// for sale, the settings page and the sound switch, the back key's quit panel, and the play
// button that loads a random world behind a loading bar.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace platform {
class AsyncOperation;
class AudioSource;
}  // namespace platform

namespace persistence {
class ProgressStore;
}

namespace flow {

class Menu : public platform::Behaviour {
 public:
  using Object = platform::Handle<platform::GameObject>;
  using Label = platform::Handle<platform::Text>;
  using Bar = platform::Handle<platform::Image>;

  Object settingpage;
  Object mainPanel;
  Object quitPanel;
  Object achivementPanel;
  platform::Handle<platform::AudioSource> bAudio;
  Object storeWindow;
  Label coins;
  Label goBScore;
  int magLevel = 0;
  int botLevel = 0;
  int koverLevel = 0;
  int dcLevel = 0;
  Bar magnetP;        // the magnet's level bar
  Bar ShouseP;        // the jump boots'
  Bar KoverP;         // the magic carpet's
  Bar dcP;            // the double coins'
  Label tMagnit;      // the magnet's price
  Label tShouses;     // the jump boots'
  Label tKover;       // the magic carpet's
  Label tdoublecoin;  // the double coins'
  Object characterStore;
  std::shared_ptr<platform::AsyncOperation> async;
  Object backgroundBar;
  Bar lineBar;
  Label progressText;
  Object playButton;
  // The stored potatoes, shown beside the potato offer.
  Label potatoCount;

  // A level costs this much more for each level already bought: 1000, 3000, ... 9000.
  static constexpr std::array<int, 5> kLevelPrices = {1000, 3000, 5000, 7000, 9000};
  static constexpr int kMaxLevel = 5;
  static constexpr int kPotatoPrice = 1500;

  void onStart() override;
  void onTick() override;

  void PowerUpdate();
  // Button operations.
  void MagnetUp();
  void ShousUp();
  void KoverUp();
  void DoubleUp();
  void LifesBuy();
  void uMute();
  void Mute();
  void settingfun();
  void settingfuncloes();
  void Quit();
  void Play();
  // The quit panel's No: back to the main panel.
  void QuitNo();

 private:
  // One upgrade track: its stored level and what shows it.
  struct Track {
    std::string_view key;
    int Menu::*level;
    Bar Menu::*bar;
    Label Menu::*price;
  };
  static const std::array<Track, 4> kTracks;

  platform::Routine StartGo();
  void buyNextLevel(const Track& track);
  void showTrack(const Track& track);
  void backKey();
  void refreshTotals();

  persistence::ProgressStore& store();
  static void show(const Object& o, bool on);
  static void setText(const Label& l, std::string text);
};

}  // namespace flow
