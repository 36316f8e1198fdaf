// The leaderboard panel: the device's ten best runs, each with its place, score, coins, world and
// date, filled afresh each time the panel opens.
#pragma once

#include <array>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"
#include "social/local_leaderboard.h"

namespace social {
class GPSManager;
}

namespace scenes {

class UiKit;

class LeadersPanel : public platform::Behaviour {
 public:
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

  void onEnable() override { refresh(); }
  // The back key closes the panel, as it closes the menu's windows.
  void onTick() override;
  void refresh();
  // The close button.
  void Close();
};

// "FarmWorld" -> "FARM", "NigthWorld" -> "NIGHT"; a name it does not know as it is.
std::string worldTitle(const std::string& sceneName);

// The panel over the whole of `parent`, hidden; `gps.ShowLeaders` opens it.
LeadersPanel& buildLeadersPanel(const UiKit& ui, platform::GameObject& parent,
                                social::GPSManager& gps);

}  // namespace scenes
