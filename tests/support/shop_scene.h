// A character shop on bare objects: two models and the accessories, each with a material of its
// own, the labels and buttons, fifteen one-pixel skins named "skin1" to "skin15", the reward
// window, button and advert, and a sound manager that logs requests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/audios_manager.h"
#include "audio/sound_requests.h"
#include "flow/shop_menu.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/systems/ui.h"
#include "support/basics.h"

namespace fixtures {

struct ShopScene {
  using Object = platform::Handle<platform::GameObject>;

  platform::Engine engine{{.seed = 3, .logToStderr = false}};
  platform::HeadlessRunner runner{engine, 1.0f / 60.0f};
  persistence::ProgressStore& store = installProgress(engine);
  platform::Handle<flow::ShopMenu> shop;

  // `before` runs on the store before the scene starts. The first frame runs.
  explicit ShopScene(bool noMenu = false,
                     std::function<void(persistence::ProgressStore&)> before = {}) {
    if (before) before(store);
    engine.scenes().registerSimple("Shop", [this, noMenu](platform::Engine& e) {
      e.createObject("Sound").addComponent<audio::AudiosManager>();
      build(e, noMenu);
    });
    engine.scenes().load("Shop");
    runner.step();
  }

  void step(int frames = 1) { runner.run(static_cast<std::uint64_t>(frames)); }
  void seconds(double s) { step(static_cast<int>(s * 60 + 0.5)); }

  // The skin an object's material shows: "skin<n>", or "" for none.
  static std::string skinOf(const Object& o) {
    auto* r = o->getComponent<platform::MeshRenderer>();
    auto t = r && r->material() ? r->material()->mainTexture() : nullptr;
    return t ? t->name : "";
  }
  static bool shown(const Object& o) { return o && o->activeSelf(); }

  // The accessory objects shown, by name, in a fixed order.
  std::vector<std::string> accessories() const {
    std::vector<std::string> out;
    for (const Object* o : {&shop->kruk, &shop->cap, &shop->spectate, &shop->krukMenu,
                            &shop->capMenu, &shop->spectMenu, &shop->hair})
      if (shown(*o)) out.push_back((*o)->name());
    return out;
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (auto& s : audio::soundRequests(engine).entries) out.push_back(s.name);
    return out;
  }

 private:
  Object model(platform::Engine& e, const std::string& name) {
    auto& o = e.createObject(name);
    o.addComponent<platform::MeshRenderer>(platform::makeQuad({1, 1}),
                                           std::make_shared<platform::Material>());
    return o;
  }
  platform::Handle<platform::Text> label(platform::Engine& e, const std::string& name) {
    return e.createObject(name).addComponent<platform::Text>();
  }

  void build(platform::Engine& e, bool noMenu) {
    auto& s = e.createObject("ShopMenu").addComponent<flow::ShopMenu>();
    s.noMenu = noMenu;
    for (int i = 1; i <= 15; ++i) {
      auto t = std::make_shared<platform::Texture>(1, 1);
      t->name = "skin" + std::to_string(i);
      s.skins.push_back(t);
    }
    s.PlayerMesh = model(e, "PlayerMesh");
    s.PlayerMeshMenu = model(e, "PlayerMeshMenu");
    for (auto [field, name] : {std::pair{&s.kruk, "kruk"},
                               {&s.cap, "cap"},
                               {&s.spectate, "spectate"},
                               {&s.krukMenu, "krukMenu"},
                               {&s.capMenu, "capMenu"},
                               {&s.spectMenu, "spectMenu"},
                               {&s.hair, "hair"}}) {
      *field = model(e, name);
      (*field)->setActive(false);
    }
    s.sword = e.createObject("sword");
    s.SkinName = label(e, "SkinName");
    s.SkinName->setText("name");
    s.price = label(e, "Price");
    s.selectButtonText = label(e, "SelectText");
    s.buyBtn = e.createObject("Buy");
    s.selectBtn = e.createObject("Select");
    s.rewardWindow = e.createObject("RewardWindow");
    s.rewardInfo = label(e, "RewardInfo");
    s.rewardButton = e.createObject("RewardButton");
    s.rewardButton->setActive(false);
    s.rewardAdvert = e.createObject("RewardAdvert");
    s.rewardAdvert->setActive(false);
    shop = s;
  }
};

}  // namespace fixtures
