// Menus without touch: the arrow keys (and a gamepad's d-pad and stick, which arrive as arrows)
// move a visible focus to the nearest button that way, Tab to the next one, and Enter or Space
// (a gamepad's A) presses it. Only buttons the pointer could reach count: those under a modal's
// shade do not, and a scrolling list's rows scroll into view as the focus comes to them.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace scenes {

class FocusNavigator : public platform::Behaviour {
 public:
  // Focused first, when the player starts with a key: the first of these the pointer can reach
  // (the page's main button, or while a window's shade covers it, the window's safe answer).
  std::vector<platform::Handle<platform::Button>> preferred;
  // Keys steer only while this holds (in a run the arrows are swipes); always when unset.
  std::function<bool()> activeWhen;
  // The ring drawn round the focused button; hidden while the pointer is in use.
  platform::Handle<platform::GameObject> ring;
  // The ring's gold, which pulses gently; its dark edges stay as they are.
  std::vector<platform::Handle<platform::Image>> ringGlow;

  platform::Button* focused() const { return focus_.get(); }
  bool ringShown() const { return ringShown_; }

  void onTick() override;
  void onLateTick() override;

 private:
  std::vector<platform::Button*> reachable();
  bool canReach(platform::Button& b);
  void moveFocus(platform::Vec2 direction, const std::vector<platform::Button*>& all);
  void nextInOrder(const std::vector<platform::Button*>& all);
  platform::Button* firstPreferred();
  void setFocus(platform::Button* b);
  void press();

  platform::Handle<platform::Button> focus_;
  bool ringShown_ = false;
  float pulse_ = 0;
};

}  // namespace scenes
