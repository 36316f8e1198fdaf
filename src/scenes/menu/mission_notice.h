// Tells of the missions the list paid when the menu opened ("Pig collection complete: +20K"),
// one after the other on a banner under the totals, so the coin total does not grow unexplained.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "pickups/missions_list.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace scenes {

class MissionNotice : public platform::Behaviour {
 public:
  platform::Handle<pickups::MissionsList> list;
  platform::Handle<platform::GameObject> banner;
  platform::Handle<platform::Text> text;
  platform::Handle<platform::Image> icon;
  // The item pictures by row, as the list shows them.
  std::function<platform::Picture(std::size_t row)> picture;

  static constexpr float kSeconds = 2.8f;

  // "Pig collection complete: +20K"; the sword's names its prize.
  static std::string noticeText(const pickups::MissionRow& row);

  void onTick() override;

 private:
  void showNext();

  bool taken_ = false;
  std::deque<std::size_t> queue_;
  float left_ = 0;
};

}  // namespace scenes
