// A segment's pickups: one coin line always, a power-up one time in three, air coins in flight.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace track {

class ObRandom : public platform::Behaviour {
 public:
  using Object = platform::Handle<platform::GameObject>;

  std::vector<Object> coinLine;
  std::vector<Object> powerUp;
  Object airCoin;
  Object tPlayer;

  void onStart() override;
  void onTick() override;

 private:
  void findPlayer();
  void showCoinLine();
  void maybeShowPowerUp();
  float distanceToPlayer() const;
  void setAirCoins(bool shown);
};

}  // namespace track
