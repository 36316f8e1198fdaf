/*
 * Assembles the run's interface on one canvas. A shared HudParts carries the kit, the GameControll
 * and the race's handles through the panel builders, which wire themselves to them. What the
 * runner needs is then collected in HudRefs.
 */
#include "scenes/hud/hud_builder.h"

#include "flow/game_controll.h"
#include "names/icons.h"
#include "scenes/hud/parts.h"
#include "scenes/ui/kit.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Image;

namespace {

platform::Prefab entryTemplate(const WorldKitPtr& kit) {
  // The prefab captures the kit by value, so entries can still be made from it after buildHud has
  // returned.
  return platform::Prefab("PowerEntry", [kit](platform::Engine& e) -> GameObject& {
    const UiKit ui(e, kit->icons);
    auto& root = ui.element("PowerEntry", nullptr, {.size = {130, 130}});
    // A dark disc under the emblem and its draining ring.
    root.addComponent<Image>(kit->icons->picture(names::icon::Disc),
                             Color{0.05f, 0.04f, 0.12f, 0.7f});
    auto& emblem = ui.element("Icon2", &root, {.size = {84, 84}});
    emblem.addComponent<Image>();
    auto& ring = ui.element("Icon", &root, {.size = {128, 128}});
    auto& img = ring.addComponent<Image>(std::nullopt, Color{0.4f, 1, 0.5f, 1});
    img.setFillMethod(platform::FillMethod::Radial);
    return root;
  });
}

}  // namespace

HudRefs buildHud(platform::Engine& e, const WorldKitPtr& kit) {
  const UiKit ui(e, kit->icons);
  auto& canvas = ui.canvas("HUD");
  auto& gc = canvas.addComponent<flow::GameControll>();
  HudRefs refs;
  // parts.race refers to refs.race, so the builders fill the result in place.
  const HudParts parts{ui, gc, canvas, *kit->icons, refs.race};

  // The order matters: later panels draw over earlier ones, and the pause panel needs this button.
  auto& pauseButton = buildTopBar(parts);
  auto& list = buildPowerPanel(parts);
  const InfoWindow info = buildInfoWindow(parts);
  FocusNavigator& focus = buildPausePanel(parts, pauseButton);
  buildSaveMePanel(parts);
  buildGameOverPanel(parts, focus);

  refs.pwList = list;
  refs.infoWindow = *info.root;
  refs.infoImage = *info.image;
  refs.infoText = *info.text;
  refs.pwEntry = entryTemplate(kit);
  refs.gc = gc;
  return refs;
}

}  // namespace scenes
