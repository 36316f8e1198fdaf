// The best runs window, in two tabs: THIS PHONE, the device's ten best runs (place, score, coins,
// world, date), and WORLD, the games service's top 100 with the player's own place and a RACE
// button on each row, which fetches that run and starts a race against it. Filled afresh each
// time a tab opens.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"
#include "social/local_leaderboard.h"
#include "social/online.h"

namespace social {
class GPSManager;
}

namespace scenes {

class UiKit;
class ScrollList;

class LeadersPanel : public platform::Behaviour {
 public:
  enum class Tab { Phone, World };

  struct Row {
    platform::Handle<platform::GameObject> root;
    platform::Handle<platform::Text> score;
    platform::Handle<platform::Text> coins;
    platform::Handle<platform::Text> world;
    platform::Handle<platform::Text> date;
  };
  std::array<Row, social::kLeaderboardSize> rows;
  // Shown while the board is empty.
  platform::Handle<platform::GameObject> empty;

  struct WorldRowLook {
    platform::Handle<platform::GameObject> root;
    platform::Handle<platform::GameObject> badge;
    platform::Handle<platform::Text> rank;
    platform::Handle<platform::Text> name;
    platform::Handle<platform::Text> score;
    platform::Handle<platform::Text> world;
  };
  // Made as the board first needs them, up to 100.
  std::vector<WorldRowLook> worldRows;
  // Makes the look of world row `i` under the list (set by the builder).
  std::function<WorldRowLook(std::size_t)> makeWorldRow;

  platform::Handle<platform::GameObject> phonePage, worldPage;
  platform::Handle<platform::GameObject> phoneTab, worldTab;
  platform::Handle<platform::Text> you;     // the player's place and name
  platform::Handle<platform::Text> status;  // loading, no connection, no runs, offline
  platform::Handle<platform::GameObject> retry;
  platform::Handle<ScrollList> worldList;

  Tab tab() const { return tab_; }
  void onEnable() override;
  // The back key closes the panel, as it closes the menu's windows.
  void onTick() override;
  void refresh();
  void showTab(Tab tab);
  void Retry();
  // RACE on world row `i`.
  void race(std::size_t i);
  // The close button.
  void Close();

 private:
  void fillWorld();
  void say(const std::string& text);

  Tab tab_ = Tab::Phone;
  social::BoardState shownState_ = social::BoardState::Offline;
  bool racing_ = false;
};

// "FarmWorld" -> "FARM", "NigthWorld" -> "NIGHT"; a name it does not know as it is.
std::string worldTitle(const std::string& sceneName);

// The panel over the whole of `parent`, hidden; `gps.ShowLeaders` opens it.
LeadersPanel& buildLeadersPanel(const UiKit& ui, platform::GameObject& parent,
                                social::GPSManager& gps);

}  // namespace scenes
