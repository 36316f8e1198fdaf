// A segment's pickups: one coin line always, a power-up one time in three, air coins in flight.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/random.h"

namespace track {

class ObRandom : public platform::Behaviour {
 public:
  using Object = platform::Handle<platform::GameObject>;

  std::vector<Object> coinLine;
  std::vector<Object> powerUp;
  Object airCoin;
  Object tPlayer;
  // The segment's own stream, handed over by the track before the first frame; without one
  // (a segment placed by hand) the engine's generator draws.
  std::optional<platform::Random> stream;

  void onStart() override;
  void onTick() override;

 private:
  void findPlayer();
  void showCoinLine();
  void maybeShowPowerUp();
  float distanceToPlayer() const;
  void setAirCoins(bool shown);
  int draw(int a, int b);
};

}  // namespace track
