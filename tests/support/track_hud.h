// The run HUD for track_world.h: a GameControll with its labels, panels, save-me button and
// stars, as a world scene carries it.
#pragma once

#include <string>

#include "flow/game_controll.h"
#include "platform/core/engine.h"
#include "platform/systems/ui.h"

namespace fixtures {

// Builds the HUD objects, wires them into one GameControll and returns a handle to it. The panels
// come first because most labels, the save button and the stars are created as children of one.
inline platform::Handle<flow::GameControll> buildHud(platform::Engine& e) {
  auto& g = e.createObject("GameControll").addComponent<flow::GameControll>();
  auto label = [&](const char* name, platform::GameObject* parent = nullptr) {
    return platform::Handle<platform::Text>(
        e.createObject(name, parent).addComponent<platform::Text>());
  };
  // The inactive panels still get their children here; those stay hidden with the panel until it
  // is activated.
  auto panel = [&](const char* name, bool shown) {
    auto& p = e.createObject(name);
    p.setActive(shown);
    return platform::Handle<platform::GameObject>(p);
  };
  g.MainMenuPanel = panel("RunPanel", true);
  g.powerPanel = panel("PowerPanel", true);
  g.SaveLifePanel = panel("SaveLifePanel", false);
  g.GameOverPanel = panel("GameOverPanel", false);
  g.coine = label("Coins", g.MainMenuPanel.get());
  g.distance = label("Distance", g.MainMenuPanel.get());
  g.potatoCount = label("Potatoes", g.MainMenuPanel.get());
  g.goCoin = label("GoCoin", g.GameOverPanel.get());
  g.goScore = label("GoScore", g.GameOverPanel.get());
  g.goBScore = label("GoBScore", g.GameOverPanel.get());
  // This label and the next get no parent, so hiding GameOverPanel does not hide them.
  g.goNewcoins = label("GoNewCoins");
  g.goNewBScore = label("GoNewBScore");
  auto& save = e.createObject("SaveButton", g.SaveLifePanel.get());
  save.addComponent<platform::Image>().setFillMethod(platform::FillMethod::Radial);
  // The click handler keeps a plain pointer to the component, so the button must not be pressed
  // once that GameControll is gone.
  save.addComponent<platform::Button>([gp = &g] { gp->SaveLife(); });
  g.saveButton = save;
  for (std::size_t i = 0; i < 3; ++i)
    g.starsRate[i] = e.createObject("Star" + std::to_string(i), g.GameOverPanel.get());
  return g;
}

}  // namespace fixtures
