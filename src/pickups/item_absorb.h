// Turns every pickup the runner touches into its effect: coins, power-ups with their HUD
// entries, potatoes, the gold bag and the collectable items with their mission messages.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/core/scene.h"
#include "platform/systems/render.h"
#include "platform/systems/ui.h"

namespace persistence {
class ProgressStore;
}

namespace pickups {

struct ItemKind;

class itemAbsorb : public platform::Behaviour {
 public:
  using Object = platform::Handle<platform::GameObject>;
  using ImageRef = platform::Handle<platform::Image>;

  platform::Prefab prefCoinDie;
  platform::Prefab preftapDie;
  platform::Prefab prefdoubleDie;
  platform::Prefab prefmagnetDie;
  platform::Prefab pwEntry;
  Object pwList;
  // The four timed power-ups' HUD entries, in the order magnet, carpet, boots, double coins.
  platform::Picture magnetIco, koverIco, botIco, starIco;  // their emblems
  platform::Picture mLoad, kvLoad, bLoad, sLoad;           // their time rings
  ImageRef mIco, kIco, bIco, sIco;                         // the current entry's time-ring image
  ImageRef mIco2, kIco2, bIco2, sIco2;                     // the current entry's emblem image
  Object mPanel, kPanel, bPanel, sPanel;  // the current entry; none while that power-up is off
  std::int32_t bookCount = 0, emeraldCount = 0, korzCount = 0, pigCount = 0, potatoCount = 0,
               swordCount = 0;
  platform::Prefab itemEffectObject;
  platform::MaterialPtr itemEffectMaterial;
  platform::Picture bagGold;
  platform::Picture bookEffectIco, arbuzEffectIco, bombEffectIco, bowEffectIco, bultEffectIco,
      cakeEffectIco, cleaverEffectIco, duckEffectIco, eggEffectIco, emeraldEffectIco,
      firewoodEffectIco, keyEffectIco, kirkaEffectIco, korzEffectIco, lifeEffectIco,
      malletEffectIco, meatEffectIco, motykaEffectIco, pigEffectIco, rub1EffectIco, rub2EffectIco,
      rub3EffectIco, shovelEffectIco, swordEffectIco;
  Object infoWindow;
  ImageRef infoImage;
  platform::Handle<platform::Text> infoText;

  void onStart() override;
  void onTriggerEnter(platform::Collider& other) override;
  void onTick() override;

  // Shows mission (or gold-bag) message `n` in the info window for five seconds.
  platform::Routine GetAchievement(std::int32_t n);

  // Power-up entries of the HUD, one per running timed power-up.
  void mg();
  void kv();
  void bt();
  void dc();

 private:
  // Trigger-enter branches
  void coin(platform::GameObject& pickup);
  bool powerUp(platform::GameObject& pickup);
  bool item(platform::GameObject& pickup);
  bool potato(platform::GameObject& pickup);
  bool goldPack(platform::GameObject& pickup);

  // What tells one timed power-up's start or extension from another's.
  struct TimedPowerUp {
    bool& on;
    float& counter;
    float duration;
    void (itemAbsorb::*entry)();
  };
  void timedPicked(const TimedPowerUp& p);

  // Frame tick
  void doubleCoinTiming();
  void keepEntry(bool on, ImageRef& ring, Object& panel, float fill);

  // A copy of `entry` in pwList with its emblem and ring pictures set.
  void makeEntry(Object& panel, ImageRef& emblem, ImageRef& ring,
                 const platform::Picture& emblemPic, const platform::Picture& ringPic);
  // A copy of the template at the runner's position plus `offset`, turned as the runner is.
  platform::GameObject* spawnAt(const platform::Prefab& prefab, const platform::Vec3& offset);
  void spawnItemEffect(const platform::Picture& picture);
  std::int32_t* countField(std::string_view tag);
  persistence::ProgressStore& store();
  void play(std::string_view sound);
  void destroyPickup(platform::GameObject& pickup);
};

}  // namespace pickups
