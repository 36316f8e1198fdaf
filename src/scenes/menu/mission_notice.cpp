#include "scenes/menu/mission_notice.h"

#include "audio/audios_manager.h"
#include "names/sounds.h"

namespace scenes {

std::string MissionNotice::noticeText(const pickups::MissionRow& row) {
  const std::string head = std::string(row.title) + " collection complete: ";
  if (row.reward == 0) return head + "the sword is yours";
  return head + "+" + std::to_string(row.reward / 1000) + "K";
}

void MissionNotice::onTick() {
  // The list pays in its first-frame hook, which runs before any frame tick of the scene.
  if (!taken_ && list) {
    taken_ = true;
    queue_.assign(list->paidNow.begin(), list->paidNow.end());
    if (!queue_.empty()) showNext();
  }
  if (left_ <= 0) return;
  // On real time: the menu may open with the game's clock still stopped.
  left_ -= time().unscaledDeltaTime();
  if (left_ > 0) return;
  if (!queue_.empty())
    showNext();
  else if (banner)
    banner->setActive(false);
}

void MissionNotice::showNext() {
  const std::size_t row = queue_.front();
  queue_.pop_front();
  left_ = kSeconds;
  if (text) text->setText(noticeText(pickups::kMissionRows[row]));
  if (icon && picture) icon->setPicture(picture(row));
  if (banner) banner->setActive(true);
  if (auto* m = audio::AudiosManager::instance(engine())) m->PlayingSound(names::sound::Push);
}

}  // namespace scenes
