// Opens and closes the character shop with its window: the menu shows and hides the window, and
// the shop's own operations follow (the preview browses while it is open, the selection is worn
// once it closes). Hides what the clear window would show through (the menu's main panel)
// while it is open, keeps its "n / 15" label up to date and greys an arrow with nothing more
// its way.
#pragma once

#include "flow/shop_menu.h"
#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace scenes {

class ShopWindowWatch : public platform::Behaviour {
 public:
  platform::Handle<flow::ShopMenu> shop;
  platform::Handle<platform::Text> counter;
  platform::Handle<platform::GameObject> hiddenWhileOpen;
  // The character a drag turns in the shop; it faces as before once the shop closes.
  platform::Handle<platform::GameObject> turned;
  // The browse arrows, greyed where the list ends.
  platform::Handle<platform::GameObject> prev;
  platform::Handle<platform::GameObject> next;

  void onEnable() override;
  void onDisable() override;
  void onTick() override;

 private:
  platform::Quat restingRotation_{1, 0, 0, 0};
  bool hiddenWasShown_ = false;
  int shownIndex_ = -1;
};

}  // namespace scenes
