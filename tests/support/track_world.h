// A small world for pickup and HUD tests: a progress store in memory, a runner with its capsule
// and itemAbsorb (HUD entry list, info window, effect templates that count their copies), a
// sound manager that logs requests.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "audio/audios_manager.h"
#include "audio/sound_requests.h"
#include "pickups/item_absorb.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/systems/physics.h"
#include "platform/systems/ui.h"
#include "run/run_state.h"
#include "support/basics.h"

namespace fixtures {

inline platform::Picture picture(const std::string& name) {
  auto t = std::make_shared<platform::Texture>(1, 1);
  t->name = name;
  return platform::Picture(t);
}

// A pickup: a trigger box with a tag.
inline platform::GameObject& spawnPickup(platform::Engine& e, const std::string& tag,
                                         platform::Vec3 at) {
  auto& o = e.createObject(tag);
  o.setTag(tag);
  o.transform().setPosition(at);
  o.addComponent<platform::Collider>(platform::Vec3{0}, platform::Vec3{1}, true);
  return o;
}

// A HUD power-up entry: emblem "Icon2" and time ring "Icon".
inline platform::Prefab entryPrefab() {
  return platform::Prefab("Entry", [](platform::Engine& e) -> platform::GameObject& {
    auto& root = e.createObject("Entry");
    e.createObject("Icon2", &root).addComponent<platform::Image>();
    auto& ring = e.createObject("Icon", &root).addComponent<platform::Image>();
    ring.setFillMethod(platform::FillMethod::Radial);
    return root;
  });
}

// Gives the runner's object an itemAbsorb with its templates, pictures, entry list and info
// window; effect copies are counted in `spawned` by template name.
inline pickups::itemAbsorb& addItemAbsorb(platform::Engine& e, platform::GameObject& runner,
                                          std::shared_ptr<std::map<std::string, int>> spawned) {
  auto& a = runner.addComponent<pickups::itemAbsorb>();
  a.prefCoinDie = countingPrefab("CoinFx", spawned);
  a.preftapDie = countingPrefab("BootsFx", spawned);
  a.prefdoubleDie = countingPrefab("DoubleFx", spawned);
  a.prefmagnetDie = countingPrefab("MagnetFx", spawned);
  a.itemEffectObject = countingPrefab("ItemFx", spawned);
  a.itemEffectMaterial = std::make_shared<platform::Material>();
  a.pwEntry = entryPrefab();
  a.pwList = e.createObject("PowerList");
  a.magnetIco = picture("magnetIco");
  a.koverIco = picture("koverIco");
  a.botIco = picture("botIco");
  a.starIco = picture("starIco");
  a.mLoad = picture("mLoad");
  a.kvLoad = picture("kvLoad");
  a.bLoad = picture("bLoad");
  a.sLoad = picture("sLoad");
  a.bagGold = picture("bagGold");
  // Each picture is named after its field, so a kind shown with another kind's picture shows.
  using A = pickups::itemAbsorb;
  for (auto [field, name] : {std::pair{&A::lifeEffectIco, "lifeEffectIco"},
                             {&A::bookEffectIco, "bookEffectIco"},
                             {&A::arbuzEffectIco, "arbuzEffectIco"},
                             {&A::bombEffectIco, "bombEffectIco"},
                             {&A::bowEffectIco, "bowEffectIco"},
                             {&A::bultEffectIco, "bultEffectIco"},
                             {&A::cakeEffectIco, "cakeEffectIco"},
                             {&A::cleaverEffectIco, "cleaverEffectIco"},
                             {&A::duckEffectIco, "duckEffectIco"},
                             {&A::eggEffectIco, "eggEffectIco"},
                             {&A::emeraldEffectIco, "emeraldEffectIco"},
                             {&A::firewoodEffectIco, "firewoodEffectIco"},
                             {&A::keyEffectIco, "keyEffectIco"},
                             {&A::kirkaEffectIco, "kirkaEffectIco"},
                             {&A::korzEffectIco, "korzEffectIco"},
                             {&A::malletEffectIco, "malletEffectIco"},
                             {&A::meatEffectIco, "meatEffectIco"},
                             {&A::motykaEffectIco, "motykaEffectIco"},
                             {&A::pigEffectIco, "pigEffectIco"},
                             {&A::rub1EffectIco, "rub1EffectIco"},
                             {&A::rub2EffectIco, "rub2EffectIco"},
                             {&A::rub3EffectIco, "rub3EffectIco"},
                             {&A::shovelEffectIco, "shovelEffectIco"},
                             {&A::swordEffectIco, "swordEffectIco"}})
    a.*field = picture(name);
  auto& window = e.createObject("InfoWindow");
  a.infoImage = e.createObject("InfoImage", &window).addComponent<platform::Image>();
  a.infoText = e.createObject("InfoText", &window).addComponent<platform::Text>();
  window.setActive(false);
  a.infoWindow = window;
  return a;
}

struct World {
  platform::Engine engine{{.seed = 5, .logToStderr = false}};
  platform::HeadlessRunner runner{engine, 1.0f / 60.0f};
  persistence::ProgressStore& store = installProgress(engine);
  std::shared_ptr<std::map<std::string, int>> spawned =
      std::make_shared<std::map<std::string, int>>();

  platform::Handle<platform::GameObject> player;
  platform::Handle<pickups::itemAbsorb> absorb;
  platform::Handle<platform::GameObject> pwList, infoWindow;

  // Builds the scene; `extra` adds more to it. The first frame runs.
  explicit World(std::function<void(platform::Engine&, World&)> extra = {}) {
    engine.scenes().registerSimple("World", [this, extra](platform::Engine& e) {
      e.createObject("Sound").addComponent<audio::AudiosManager>();
      buildRunner(e);
      if (extra) extra(e, *this);
    });
    engine.scenes().load("World");
    runner.step();
  }

  run::RunState& rs() { return run::runState(engine); }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& s : audio::soundRequests(engine).entries) out.push_back(s.name);
    return out;
  }
  // A pickup on the runner: its trigger-enter comes with the next physics step.
  platform::Handle<platform::GameObject> touch(const std::string& tag) {
    platform::Handle<platform::GameObject> p =
        spawnPickup(engine, tag, player->transform().position() + platform::Vec3{0, 1, 0});
    // Far enough for a physics tick at 60 frames a second: 0.02 s needs two frames at most.
    runner.run(2);
    return p;
  }
  std::size_t entryCount() const { return pwList->transform().childCount(); }

 private:
  void buildRunner(platform::Engine& e) {
    auto& r = e.createObject("Runner");
    r.setTag("Player");
    r.addComponent<platform::CharacterMover>(platform::Vec3{0, 1, 0}, 2.0f, 0.5f);
    auto& a = addItemAbsorb(e, r, spawned);
    pwList = a.pwList;
    infoWindow = a.infoWindow;
    player = r;
    absorb = a;
  }
};

}  // namespace fixtures
