// A small menu of its own for the social panels ("SocialMenu"): a canvas with a backdrop and a main
// panel holding share and rate buttons that do nothing, as the game's menu builds them, then the
// menu's social side added over it; or any scene of the game. Services as a headless run has them,
// with a phone and a clipboard that remember what they were given.
#pragma once

#include <memory>
#include <string>

#include "assets/pictures.h"
#include "persistence/progress_store.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/services/capture.h"
#include "platform/services/clipboard.h"
#include "platform/services/clock.h"
#include "platform/services/files.h"
#include "platform/services/phone.h"
#include "platform/services/prefs.h"
#include "platform/systems/ui.h"
#include "scenes/menu/social.h"
#include "scenes/register.h"
#include "scenes/tap.h"
#include "scenes/ui/kit.h"
#include "support/basics.h"

namespace scenes_test {

struct SocialMenu {
  platform::Engine engine{{.seed = 1, .logToStderr = false}};
  platform::HeadlessRunner runner;
  platform::MemoryPrefs* prefs = nullptr;
  platform::FakePhone* phone = nullptr;
  platform::MemoryClipboard* clipboard = nullptr;
  scenes::MenuSocial social;

  explicit SocialMenu(const std::string& scene = "SocialMenu", int width = 540, int height = 960)
      : runner(engine, 1.0f / 60.0f, width, height) {
    fixtures::installProgress(engine, [&](platform::ServiceSet& s) {
      fixtures::onDevice("menu-test-device")(s);
      auto p = std::make_unique<platform::MemoryPrefs>();
      prefs = p.get();
      s.prefs = std::move(p);
      auto ph = std::make_unique<platform::FakePhone>();
      phone = ph.get();
      s.phone = std::move(ph);
      auto c = std::make_unique<platform::MemoryClipboard>();
      clipboard = c.get();
      s.clipboard = std::move(c);
      s.files = std::make_unique<platform::MemoryFiles>("/data");
      s.clock =
          std::make_unique<platform::FixedClock>(platform::DateTime::fromParts(2024, 3, 9, 18));
      s.capture = std::make_unique<platform::PlainCapture>(width, height);
    });
    scenes::registerAll(engine);
    engine.scenes().registerSimple("SocialMenu", [this](platform::Engine& e) {
      const scenes::UiKit ui(e, std::make_shared<assets::IconSheet>());
      auto& canvas = e.createObject("MenuCanvas");
      canvas.addComponent<platform::UiRect>(platform::Vec2(0), platform::Vec2(1),
                                            platform::Vec2(0.5f), platform::Vec2(0),
                                            platform::Vec2(0));
      ui.fill("Backdrop", &canvas, platform::Color{0.35f, 0.62f, 0.95f, 1}, false);
      auto& panel = ui.element("MainPanel", &canvas, {.size = {1080, 1920}});
      ui.bigButton("ShareButton", &panel,
                   {.anchor = {1, 0.5f}, .offset = {-140, 60}, .size = {190, 180}},
                   {.color = scenes::colour::Green, .icon = ui.picture("Share")}, [] {});
      ui.bigButton("RateButton", &panel,
                   {.anchor = {1, 0.5f}, .offset = {-140, -210}, .size = {190, 180}},
                   {.color = scenes::colour::Red, .icon = ui.picture("StarOn")}, [] {});
      social = scenes::addMenuSocial(ui, canvas, panel, {1, 0.5f}, {-140, -480});
    });
    engine.scenes().load(scene);
    runner.step();
  }

  void run(int frames) { runner.run(static_cast<std::uint64_t>(frames)); }
  bool tap(const std::string& name) { return tapNamed(runner, engine, name); }
  bool shown(const std::string& name) {
    auto* o = engine.find(name);
    return o && o->activeInHierarchy();
  }
};

}  // namespace scenes_test
