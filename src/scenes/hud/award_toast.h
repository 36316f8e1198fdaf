// The toast of an achievement unlocked: a ribbon at the top of the screen naming it, for a few
// seconds each, one after the other when a game over unlocks several.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "assets/pictures.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace scenes {

class AwardToast : public platform::Behaviour {
 public:
  static constexpr float kSeconds = 3;

  platform::Handle<platform::GameObject> banner;
  platform::Handle<platform::Text> title;
  platform::Handle<platform::Image> icon;
  // Set by the builder: the picture of an achievement.
  std::function<platform::Picture(const std::string&)> pictureOf;

  void onStart() override;
  void onTick() override;

 private:
  void next();

  std::uint64_t seen_ = 0;
  std::deque<std::string> waiting_;
  float left_ = 0;
};

// Builds the toast, hidden, on a canvas of its own above the run's panels.
AwardToast& buildAwardToast(platform::Engine& engine,
                            std::shared_ptr<const assets::IconSheet> icons);

}  // namespace scenes
