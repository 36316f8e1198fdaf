// The shop, missions and gift panels in a small menu of their own: a camera, the menu's own
// character, a main panel with the "ShopButton" and "AchievementsButton", the shop window with
// its preview and "ShopCloseButton", the achievements window with "AchievementsCloseButton", and
// the gift panel. Headless at 540 x 960, the progress store in memory, a fixed clock.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "assets/pictures.h"
#include "audio/audios_manager.h"
#include "flow/shop_menu.h"
#include "persistence/progress_store.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/services/clock.h"
#include "platform/services/prefs.h"
#include "platform/systems/ui.h"
#include "scenes/menu/gift_panel.h"
#include "scenes/menu/missions_panel.h"
#include "scenes/menu/shop_panel.h"
#include "scenes/register.h"
#include "scenes/ui/kit.h"
#include "support/basics.h"

namespace scenes_test {

// Builds a one-scene menu by hand and runs its first frame, so a test can work the shop, missions
// and gift panels without the full menu. The constructor installs the services, seeds the store,
// then loads "Panels", whose builder fills the handles that tests read. The main panel and the two
// windows take turns: opening a window hides the panel, closing it brings the panel back. The
// scene builder and the button callbacks hold this object's address, so it must stay where it was
// made.
struct PanelsRun {
  using Object = platform::Handle<platform::GameObject>;

  platform::Engine engine;
  // Declared after the engine, since it is constructed from it.
  platform::HeadlessRunner runner;
  persistence::ProgressStore* store = nullptr;
  platform::Handle<flow::ShopMenu> shop;
  Object shopWindow, achievements, mainPanel;

  // `before` runs on the store before the scene starts; the first frame runs.
  explicit PanelsRun(std::function<void(persistence::ProgressStore&)> before = {},
                     platform::DateTime now = platform::DateTime::fromParts(2024, 1, 5, 12))
      : engine({.seed = 1, .logToStderr = false}), runner(engine, 1.0f / 60.0f, 540, 960) {
    // Taking the services through this callback puts the fixed clock in place as the store is
    // installed, so the date is the test's and not the machine's: noon on 5 January 2024 unless
    // given.
    store = &fixtures::installProgress(engine, [&](platform::ServiceSet& s) {
      fixtures::onDevice("panels-test-device")(s);
      s.clock = std::make_unique<platform::FixedClock>(now);
    });
    scenes::registerAll(engine);
    engine.scenes().registerSimple("Panels", [this](platform::Engine& e) { build(e); });
    // After the store exists but before the load, so the panels are built over the seeded values.
    if (before) before(*store);
    runner.setLocator(platform::locateUiElement);
    engine.scenes().load("Panels");
    runner.step();
  }

  void run(int frames) { runner.run(static_cast<std::uint64_t>(frames)); }
  // Presses and releases on the named element's centre, then lets a frame pass.
  void tap(const std::string& name) {
    // The position is looked up once, before any frame, and reused for the release, even if the
    // element moves or hides on the press. A missing element fails here with no frame run.
    auto at = platform::locateUiElement(engine, name);
    ASSERT_TRUE(at) << "no element " << name << " on screen";
    // Mouse and touch are both sent, so either kind of listener sees the tap; the touch begins and
    // ends under the same id, 0. Capturing by reference works because the hook is cleared before
    // this function returns.
    runner.setBeforeFrame([&](platform::Engine& e, std::uint64_t) {
      e.input().pressPointer(*at);
      e.input().touchBegan(0, *at);
    });
    runner.step();
    runner.setBeforeFrame([&](platform::Engine& e, std::uint64_t) {
      e.input().releasePointer(*at);
      e.input().touchEnded(0, *at);
    });
    runner.step();
    // Without clearing, the release would be sent again in the third frame, which is there to let
    // the tap's effects settle.
    runner.setBeforeFrame({});
    runner.step();
  }

 private:
  void build(platform::Engine& e) {
    // One kit, and so one icon sheet, serves every panel built below.
    auto kit = std::make_shared<scenes::UiKit>(e, std::make_shared<assets::IconSheet>());
    const auto look = std::make_shared<scenes::ShopLook>(scenes::makeShopLook());
    e.createObject("Sound").addComponent<audio::AudiosManager>();

    auto& cam = e.createObject("MainCamera");
    cam.transform().setPosition({0, 1.3f, -4.3f});
    cam.transform().setEulerAngles({6, 0, 0});
    auto& c = cam.addComponent<platform::Camera>();
    c.main = true;
    c.clear = platform::CameraClear::SolidColor;
    c.clearColor = {0.36f, 0.62f, 0.93f, 1};
    e.createObject("Look").addComponent<platform::RenderSettings>();

    // The menu's own character, facing the camera: the one the shop dresses.
    auto& menuChar = e.createObject("MenuCharacter");
    menuChar.transform().setPosition({0, -assets::kFootHeight, 0});
    menuChar.transform().setEulerAngles({0, 180, 0});
    auto skin = std::make_shared<platform::Material>();
    // The character comes before the shop window, which is handed its object, parts and material.
    // Sharing the one material means that a change the shop makes to it shows on the character.
    const auto parts = assets::buildCharacter(e, menuChar, assets::makeCharacterMeshes(), skin);

    auto& canvas = e.createObject("Canvas");
    // Anchors from 0 to 1 with zero offsets stretch the canvas over the whole screen.
    canvas.addComponent<platform::UiRect>(platform::Vec2(0), platform::Vec2(1),
                                          platform::Vec2(0.5f), platform::Vec2(0),
                                          platform::Vec2(0));
    auto& main = kit->fill("MainPanel", &canvas, scenes::colour::Clear, false);
    mainPanel = main;

    // The close callback goes through showShop, so closing the window also brings back the main
    // panel.
    const scenes::ShopWindow w = scenes::buildShopWindow(
        *kit, canvas, {&menuChar, parts, skin}, *look, [this] { showShop(false); }, true);
    shopWindow = *w.window;
    shop = *w.shop;

    const scenes::Modal m = kit->modal("Achievements", &canvas,
                                       {.size = {1000, 1560},
                                        .title = "MISSIONS",
                                        .closeName = "AchievementsCloseButton",
                                        .onClose = [this] { showAchievements(false); }});
    achievements = *m.root;
    scenes::buildMissionsPanel(*kit, canvas, *m.body, {920, 1270});
    // Hidden directly and not through showAchievements, once its contents are built: the main
    // panel is already up.
    m.root->setActive(false);

    // Both buttons hang from the middle of the panel's bottom edge at -230 and 230: 460 apart and
    // 400 wide, they leave a gap of 60.
    kit->bigButton(
        "ShopButton", &main, {.anchor = {0.5f, 0}, .offset = {-230, 140}, .size = {400, 160}},
        {.color = scenes::colour::Orange, .caption = "SHOP"}, [this] { showShop(true); });
    kit->bigButton("AchievementsButton", &main,
                   {.anchor = {0.5f, 0}, .offset = {230, 140}, .size = {400, 160}},
                   {.color = scenes::colour::Green, .caption = "MISSIONS"},
                   [this] { showAchievements(true); });
    // Given the canvas and not the main panel, which the two windows switch off.
    scenes::buildGiftPanel(*kit, canvas);
  }
  // Doesn't touch the missions window: the buttons that open either window sit on the main panel,
  // which is hidden while one is open.
  void showShop(bool on) {
    shopWindow->setActive(on);
    mainPanel->setActive(!on);
  }
  void showAchievements(bool on) {
    achievements->setActive(on);
    mainPanel->setActive(!on);
  }
};

}  // namespace scenes_test
