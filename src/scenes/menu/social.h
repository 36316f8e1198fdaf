// The menu's social side: its share button shares a picture of the menu, its rate button opens the
// store page, and "LeadersButton" opens the device's leaderboard; the share sheet and the
// leaderboard panel lie over everything built on the canvas so far.
#pragma once

#include "platform/core/engine.h"
#include "platform/core/mathx.h"

namespace social {
class GPSManager;
class Share;
}  // namespace social

namespace scenes {

class LeadersPanel;
class UiKit;

struct MenuSocial {
  social::Share* share = nullptr;
  social::GPSManager* gps = nullptr;
  LeadersPanel* leaders = nullptr;
};

// Binds "ShareButton" and "RateButton" under `panel` (when there) and puts "LeadersButton" on it
// at `leadersAt` from its anchor `leadersAnchor`.
MenuSocial addMenuSocial(const UiKit& ui, platform::GameObject& canvas, platform::GameObject& panel,
                         platform::Vec2 leadersAnchor, platform::Vec2 leadersAt);

}  // namespace scenes
