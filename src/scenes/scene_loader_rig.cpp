/*
 * Builds a canvas whose root carries the SceneLoader, with the loading screen as a child, and
 * gives the loader handles to the screen and its bar.
 */
#include "scenes/scene_loader_rig.h"

#include "flow/scene_loader.h"

namespace scenes {

using platform::Vec2;

namespace {
// Over every panel and the focus ring.
constexpr int kLoadingScreenOrder = 100;
}  // namespace

flow::SceneLoader& buildSceneLoader(const UiKit& ui) {
  auto& root = ui.canvas("SceneLoader");
  root.getComponent<platform::UiRect>()->sortOrder = kLoadingScreenOrder;
  auto& loader = root.addComponent<flow::SceneLoader>();

  auto& screen = ui.fill("LoadingScreen", &root, {0.16f, 0.12f, 0.36f, 1}, true);
  ui.shadowLabel("LoadingTitle", &screen, {.offset = {0, 160}, .size = {900, 160}}, "LOADING",
                 {.size = 110, .color = colour::Gold});
  const Vec2 barSize{760, 80};
  auto& frame = ui.rounded("LoadingFrame", &screen, {.offset = {0, -20}, .size = barSize},
                           shaded(colour::Window, 0.6f), 40);
  // Leaves a rim of 10 on each side: the 760 x 80 frame holds a 740 x 60 bar.
  auto& fill = ui.element("LoadingFill", &frame, {.size = barSize - Vec2(20)});
  auto& image = fill.addComponent<platform::Image>(std::nullopt, colour::Gold);
  image.setFillMethod(platform::FillMethod::Horizontal);
  image.setFillAmount(0);
  loader.loadingScreen = screen;
  loader.loadingFill = image;
  // Only the child is hidden. The root stays active, so the loader on it can still run and bring
  // the screen back.
  screen.setActive(false);
  return loader;
}

}  // namespace scenes
