/*
 * Keeps the coin total and the character counter on show in step with stored progress and the
 * shop's `numb`, and gives `turned` back the rotation it had when the watch was enabled.
 */
#include "scenes/shop_window_watch.h"

#include <string>

#include "flow/character_table.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/engine.h"

namespace scenes {

void ShopWindowWatch::onEnable() {
  if (shop) shop->isMenuOn();
  if (turned) restingRotation_ = turned->transform().rotation();
  // A clamped index is never -1, so the first tick after enabling writes the counter even if
  // nothing moved.
  shownCoins_ = shownIndex_ = -1;
}

void ShopWindowWatch::onDisable() {
  if (shop) shop->isMenuOff();
  if (turned) turned->transform().setRotation(restingRotation_);
}

// Texts change only when their numbers do: the labels are laid out again on every change.
void ShopWindowWatch::onTick() {
  const int total = persistence::progress(engine()).getInt(persistence::keys::Coins);
  if (coins && total != shownCoins_) coins->setText(std::to_string(total));
  shownCoins_ = total;
  if (!shop) return;
  // Keeps an out-of-range `numb` on a real character; index 0 reads as "1 / N".
  const int index = std::clamp(shop->numb, 0, flow::kCharacterCount - 1);
  if (counter && index != shownIndex_)
    counter->setText(std::to_string(index + 1) + " / " + std::to_string(flow::kCharacterCount));
  shownIndex_ = index;
}

}  // namespace scenes
