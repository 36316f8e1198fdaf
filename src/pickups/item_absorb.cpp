#include "pickups/item_absorb.h"

#include "audio/audios_manager.h"
#include "names/sounds.h"
#include "names/tags.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "persistence/saturating.h"
#include "pickups/item_table.h"
#include "platform/core/engine.h"
#include "platform/systems/physics.h"
#include "run/run_state.h"

namespace pickups {

namespace {
const platform::Vec3 kCoinEffectOffset{1.2f, 4, 7};
const platform::Vec3 kEffectOffset{0, 3, 2};
constexpr float kMessageSeconds = 5;
constexpr int kGoldBag = 150;
// The time rings empty this long before their power-up ends (the carpet: before its descent).
constexpr float kRingLead = 0.3f;
constexpr float kCarpetRingExtra = 2.7f;

// The whole texture of a picture, as the HUD images show it.
platform::Picture whole(const platform::Picture& p) { return platform::Picture(p.texture); }
}  // namespace

// --- First frame

void itemAbsorb::onStart() {
  // Double coins are timed by this class, so it clears their switch and counter itself; the other
  // power-ups' state is left as found.
  run::RunState& rs = run::runState(engine());
  rs.doubleCoin = false;
  rs.cointimer = 0;
}

// --- Trigger enter

void itemAbsorb::onTriggerEnter(platform::Collider& other) {
  platform::GameObject& pickup = other.gameObject();
  // A pickup already taken in this physics step (met by a second collider) counts once.
  if (pickup.destroyRequested()) return;
  // The dead runner takes nothing: the run's coins may already be banked, and what it touches
  // while it lies there (or waits for a save-me) would be counted but never paid.
  if (run::runState(engine()).iDie) return;
  if (pickup.compareTag(names::tag::Coin)) {
    coin(pickup);
    return;
  }
  if (powerUp(pickup) || item(pickup) || potato(pickup)) return;
  goldPack(pickup);
}

void itemAbsorb::coin(platform::GameObject& pickup) {
  run::RunState& rs = run::runState(engine());
  spawnAt(prefCoinDie, kCoinEffectOffset);
  rs.coin = persistence::saturatingAdd(rs.coin, rs.doubleCoin ? 2 : 1);
  play(names::sound::Coin);
  destroyPickup(pickup);
}

bool itemAbsorb::powerUp(platform::GameObject& pickup) {
  run::RunState& rs = run::runState(engine());
  const std::string& tag = pickup.tag();
  if (tag == names::tag::Magnet) {
    spawnAt(prefmagnetDie, kEffectOffset);
    timedPicked(
        {.on = rs.iMagnet, .counter = rs.cM, .duration = rs.magnetTime, .entry = &itemAbsorb::mg});
  } else if (tag == names::tag::Fly) {
    timedPicked(
        {.on = rs.iFly, .counter = rs.cF, .duration = rs.flyTime, .entry = &itemAbsorb::kv});
  } else if (tag == names::tag::Plane) {
    // The plane's flight is fixed: a second pickup changes nothing.
    rs.iPlane = true;
  } else if (tag == names::tag::Bots) {
    spawnAt(preftapDie, kEffectOffset);
    timedPicked({.on = rs.doubleJump,
                 .counter = rs.cJ,
                 .duration = rs.doubleJumpTime,
                 .entry = &itemAbsorb::bt});
  } else if (tag == names::tag::Star) {
    spawnAt(prefdoubleDie, kEffectOffset);
    timedPicked({.on = rs.doubleCoin,
                 .counter = rs.cointimer,
                 .duration = rs.doubleCoinTime,
                 .entry = &itemAbsorb::dc});
  } else {
    return false;
  }
  play(names::sound::Power);
  destroyPickup(pickup);
  return true;
}

bool itemAbsorb::item(platform::GameObject& pickup) {
  const ItemKind* kind = findItemKind(pickup.tag());
  if (!kind) return false;
  spawnItemEffect(this->*(kind->picture));
  play(names::sound::Item);
  std::int32_t* field = countField(kind->tag);
  const std::int32_t before =
      field ? (*field = store().getInt(kind->countKey)) : store().getInt(kind->countKey);
  const std::int32_t count = persistence::saturatingAdd(before, 1);
  store().setInt(kind->countKey, count);
  destroyPickup(pickup);
  if (count == kind->target && store().getInt(kind->flagKey) == 0)
    startRoutine(GetAchievement(kind->achievement));
  return true;
}

bool itemAbsorb::potato(platform::GameObject& pickup) {
  if (!pickup.compareTag(names::tag::Potato)) return false;
  spawnItemEffect(lifeEffectIco);
  potatoCount =
      store().hasKey(persistence::keys::Potatos) ? store().getInt(persistence::keys::Potatos) : 0;
  play(names::sound::Life);
  store().setInt(persistence::keys::Potatos, persistence::saturatingAdd(potatoCount, 1));
  destroyPickup(pickup);
  run::runState(engine()).getPotato = true;
  return true;
}

bool itemAbsorb::goldPack(platform::GameObject& pickup) {
  if (!pickup.compareTag(names::tag::GoldPack)) return false;
  run::RunState& rs = run::runState(engine());
  // With double coins running the bag is worth 2 * 150 = 300.
  rs.coin = persistence::saturatingAdd(rs.coin, rs.doubleCoin ? 2 * kGoldBag : kGoldBag);
  destroyPickup(pickup);
  startRoutine(GetAchievement(kGoldPackAchievement));
  return true;
}

// --- Power-up starts: a running one is extended by lowering its counter a full duration.

void itemAbsorb::timedPicked(const TimedPowerUp& p) {
  // A start leaves the counter as it is, so whatever ends a power-up must also bring its counter
  // back to zero, as doubleCoinTiming does.
  if (!p.on) {
    p.on = true;
    (this->*p.entry)();
  } else {
    // The counter climbs towards the duration, so lowering it adds time: with a duration of 10 and
    // a counter of 4, it drops to -6 and 16 seconds remain instead of 6.
    p.counter -= p.duration;
  }
}

// --- Entries

void itemAbsorb::mg() { makeEntry(mPanel, mIco2, mIco, magnetIco, mLoad); }
void itemAbsorb::kv() { makeEntry(kPanel, kIco2, kIco, koverIco, kvLoad); }
void itemAbsorb::bt() { makeEntry(bPanel, bIco2, bIco, botIco, bLoad); }
void itemAbsorb::dc() { makeEntry(sPanel, sIco2, sIco, starIco, sLoad); }

void itemAbsorb::makeEntry(Object& panel, ImageRef& emblem, ImageRef& ring,
                           const platform::Picture& emblemPic, const platform::Picture& ringPic) {
  if (!pwEntry) return;
  // The power-up may have ended after this frame's tick and started again before the next one
  // cleared its entry: that entry would be left behind with nothing pointing at it.
  if (panel) engine().destroy(*panel);
  platform::GameObject& entry = engine().instantiate(pwEntry);
  panel = entry;
  if (pwList) entry.transform().setParent(&pwList->transform(), true);
  if (platform::Transform* icon2 = entry.transform().find("Icon2")) {
    emblem = icon2->gameObject().getComponent<platform::Image>();
    if (emblem) emblem->setPicture(whole(emblemPic));
  }
  if (platform::Transform* icon = entry.transform().find("Icon")) {
    ring = icon->gameObject().getComponent<platform::Image>();
    if (ring) ring->setPicture(whole(ringPic));
  }
}

// --- Frame tick

void itemAbsorb::onTick() {
  const run::RunState& rs = run::runState(engine());
  // Stands before the pause check, so double coins can end during a pause; their entry then stays
  // up until the first tick without one.
  doubleCoinTiming();
  if (rs.pause) return;
  // The fill falls from 1 at counter 0 to 0 at the duration less 0.3: for a duration of 10 it is
  // 0.5 at 4.85 and 0 at 9.7. Durations must be longer than kRingLead for this to hold.
  keepEntry(rs.doubleJump, bIco, bPanel, 1 - rs.cJ / (rs.doubleJumpTime - kRingLead));
  // Here the divisor is longer than flyTime: a flyTime of 10 empties the ring at 12.7.
  keepEntry(rs.iFly, kIco, kPanel, 1 - rs.cF / (rs.flyTime + kCarpetRingExtra));
  keepEntry(rs.iMagnet, mIco, mPanel, 1 - rs.cM / (rs.magnetTime - kRingLead));
  keepEntry(rs.doubleCoin, sIco, sPanel, 1 - rs.cointimer / (rs.doubleCoinTime - kRingLead));
}

// Double coins count on while the runner is dead (the save-me offer), unlike the runner's timers.
void itemAbsorb::doubleCoinTiming() {
  run::RunState& rs = run::runState(engine());
  if (!rs.doubleCoin) return;
  rs.cointimer += time().deltaTime();
  if (rs.cointimer >= rs.doubleCoinTime) {
    rs.doubleCoin = false;
    rs.cointimer = 0;
  }
}

void itemAbsorb::keepEntry(bool on, ImageRef& ring, Object& panel, float fill) {
  if (on) {
    if (ring) ring->setFillAmount(fill);
  } else if (panel) {
    engine().destroy(*panel);
    panel.reset();
  }
}

// --- Mission message

platform::Routine itemAbsorb::GetAchievement(std::int32_t n) {
  const ItemKind* kind = findAchievement(n);
  if (!kind && n != kGoldPackAchievement) co_return;
  const std::string_view message = kind ? kind->message : kGoldPackMessage;
  const platform::Picture& picture = kind ? this->*(kind->picture) : bagGold;
  if (infoText) infoText->setText(std::string(message));
  if (infoImage) infoImage->setPicture(whole(picture));
  if (infoWindow) infoWindow->setActive(true);
  play(names::sound::Push);
  co_await platform::waitSeconds(kMessageSeconds);
  if (infoWindow) infoWindow->setActive(false);
}

// --- Helpers

platform::GameObject* itemAbsorb::spawnAt(const platform::Prefab& prefab,
                                          const platform::Vec3& offset) {
  if (!prefab) return nullptr;
  // The offset is added unrotated, so it does not turn with the runner.
  return &engine().instantiate(prefab, transform().position() + offset, transform().rotation());
}

// The item effect rides along with the runner, its picture that of the kind picked.
void itemAbsorb::spawnItemEffect(const platform::Picture& picture) {
  if (itemEffectMaterial) itemEffectMaterial->setMainTexture(picture.texture);
  if (platform::GameObject* fx = spawnAt(itemEffectObject, kEffectOffset))
    fx->transform().setParent(&transform(), true);
}

// Only these five kinds are mirrored in a field; for the others item() works from the store alone.
std::int32_t* itemAbsorb::countField(std::string_view tag) {
  if (tag == "Sword") return &swordCount;
  if (tag == "Pig") return &pigCount;
  if (tag == "Korz") return &korzCount;
  if (tag == "Emerald") return &emeraldCount;
  if (tag == "Book") return &bookCount;
  return nullptr;
}

persistence::ProgressStore& itemAbsorb::store() { return persistence::progress(engine()); }

void itemAbsorb::play(std::string_view sound) { audio::playSound(engine(), sound); }

void itemAbsorb::destroyPickup(platform::GameObject& pickup) { engine().destroy(pickup); }

}  // namespace pickups
