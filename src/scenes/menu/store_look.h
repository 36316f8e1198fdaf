// What a press on a store button will do, shown before and after it: a button the coins do not
// cover is dimmed, and a press on it shakes it, sounds a refusal and says how much is missing; a
// full track reads "Full!" on a plain face with no coin; a purchase sounds and its bar fills.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace scenes {

class StoreLook : public platform::Behaviour {
 public:
  enum class State { Affordable, Short, Full };

  struct Offer {
    platform::Handle<platform::GameObject> button;  // a big button of the kit
    // The price of the next purchase; none when there is nothing left to buy.
    std::function<std::optional<int>()> price;
    // The tag over the button that tells what is missing after a refused press.
    platform::Handle<platform::GameObject> note;
    platform::Handle<platform::Text> noteText;
    State state = State::Affordable;
    bool styled = false;
    float shake = 0;     // seconds left
    float noteLeft = 0;  // seconds left
    platform::Vec2 rest{0};
  };
  std::vector<Offer> offers;

  static constexpr float kShakeSeconds = 0.35f;
  static constexpr float kNoteSeconds = 1.8f;

  // The press on offer `i`: runs `buy`, then answers with the purchase's sound or the refusal.
  void press(std::size_t i, const std::function<void()>& buy);
  State state(std::size_t i) const { return offers[i].state; }

  void onStart() override;
  void onLateTick() override;

 private:
  int coins();
  State stateOf(const Offer& o);
  void style(Offer& o, State s);
  void animate(Offer& o, float dt);
  void refused(Offer& o);
};

}  // namespace scenes
