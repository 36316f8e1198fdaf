#include "scenes/menu/shop_window_watch.h"

#include <string>

#include "flow/character_table.h"
#include "platform/core/engine.h"
#include "scenes/ui/kit.h"

namespace scenes {

namespace {
// An arrow with nothing more its way: greyed, as a button that does nothing.
constexpr platform::Color kEnd{0.45f, 0.47f, 0.58f, 1};
}  // namespace

void ShopWindowWatch::onEnable() {
  if (shop) shop->isMenuOn();
  if (turned) restingRotation_ = turned->transform().rotation();
  if (hiddenWhileOpen) {
    hiddenWasShown_ = hiddenWhileOpen->activeSelf();
    hiddenWhileOpen->setActive(false);
  }
  shownIndex_ = -1;
}

void ShopWindowWatch::onDisable() {
  if (shop) shop->isMenuOff();
  if (turned) turned->transform().setRotation(restingRotation_);
  if (hiddenWhileOpen) hiddenWhileOpen->setActive(hiddenWasShown_);
}

// The text changes only when the number does: a label is laid out again on every change.
void ShopWindowWatch::onTick() {
  if (!shop) return;
  const int index = std::clamp(shop->numb, 0, flow::kCharacterCount - 1);
  if (index == shownIndex_) return;
  if (counter)
    counter->setText(std::to_string(index + 1) + " / " + std::to_string(flow::kCharacterCount));
  if (prev) UiKit::recolour(*prev, index > 0 ? colour::Blue : kEnd);
  if (next) UiKit::recolour(*next, index < flow::kCharacterCount - 1 ? colour::Blue : kEnd);
  shownIndex_ = index;
}

}  // namespace scenes
