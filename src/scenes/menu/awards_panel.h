// The achievements window: the eight achievements, each with its picture, its goal, a bar of
// how far the player is and a tick once unlocked; filled afresh each time it opens.
#pragma once

#include <array>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"
#include "social/achievements.h"

namespace scenes {

class UiKit;

class AwardsPanel : public platform::Behaviour {
 public:
  struct Row {
    platform::Handle<platform::Image> bar;
    platform::Handle<platform::Text> count;
    platform::Handle<platform::GameObject> tick;
    platform::Handle<platform::GameObject> barFrame;
  };
  std::array<Row, social::kAchievements.size()> rows;
  platform::Handle<platform::Text> summary;

  void onEnable() override { refresh(); }
  void onTick() override;
  void refresh();
  void Close() { gameObject().setActive(false); }
};

// The picture an achievement shows (an item's, a power-up's, the potato's).
std::string_view awardIcon(std::string_view achievement);

// The window over the whole of `parent`, hidden.
AwardsPanel& buildAwardsPanel(const UiKit& ui, platform::GameObject& parent);

}  // namespace scenes
