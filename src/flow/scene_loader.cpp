#include "flow/scene_loader.h"

#include <algorithm>

#include "names/scene_names.h"
#include "platform/core/engine.h"
#include "platform/core/text.h"
#include "platform/systems/ui.h"

namespace flow {

namespace {

struct Instance {
  platform::Handle<SceneLoader> loader;
};

// The title waits this long (scaled seconds) before it loads.
constexpr double kTitleDelay = 3;
// Background loads are taken as done at 0.9 of their progress, as the log shows them.
constexpr float kLoadScale = 0.9f;

}  // namespace

SceneLoader* SceneLoader::sceneLoader(platform::Engine& engine) {
  return engine.globals().get<Instance>().loader.get();
}

bool SceneLoader::isTheOne() const { return sceneLoader(engine()) == this; }

// --- Hooks

void SceneLoader::onCreate() {
  auto& one = engine().globals().get<Instance>().loader;
  if (one && one.get() != this) {
    // A later scene brought a second one: the first keeps its order and position.
    engine().destroy(gameObject());
    return;
  }
  engine().keepAlive(gameObject());
  one = this;
}

void SceneLoader::onEnable() {
  if (!isTheOne() || loadedHandler_) return;
  loadedHandler_ = engine().scenes().onLoaded([this](const std::string&) {
    ++loadsSeen_;
    showLoadingScreen(false);
  });
}

void SceneLoader::onDisable() {
  if (!loadedHandler_) return;
  engine().scenes().removeLoaded(loadedHandler_);
  loadedHandler_ = 0;
}

void SceneLoader::onStart() {
  if (isTheOne()) SelectRandomNumber();
}

// --- Shuffled worlds

void SceneLoader::SelectRandomNumber() {
  tiles = {static_cast<int>(AllScene::farm), static_cast<int>(AllScene::city),
           static_cast<int>(AllScene::snow), static_cast<int>(AllScene::night)};
  // Positions 3, 2 and 1 in turn change places with position 0 at even odds: eight orders.
  for (int i = 3; i >= 1; --i) {
    const int j = engine().random().range(0, 2) * i;
    std::swap(tiles[static_cast<std::size_t>(i)], tiles[static_cast<std::size_t>(j)]);
  }
  for (int t : tiles)
    engine().log().write("My shuffled tiles: " + platform::formatFloat(static_cast<float>(t)));
}

void SceneLoader::SelectAndStartTheRandomScene() {
  engine().log().write("indexsh ++++++++++]" + std::to_string(indexsh));
  indexsh = indexsh < 3 ? indexsh + 1 : 0;
  const int choice = tiles[static_cast<std::size_t>(indexsh)];
  if (choice >= static_cast<int>(AllScene::farm) && choice <= static_cast<int>(AllScene::night))
    LoadScene(choice);
}

// --- Loading

std::string_view SceneLoader::sceneNameFor(int sceneIndex) {
  switch (sceneIndex) {
    case static_cast<int>(AllScene::title):
      return names::scene::TitleScene;
    case static_cast<int>(AllScene::playerSelection):
      return names::scene::PlayerSelection1;
    case static_cast<int>(AllScene::farm):
      return names::scene::FarmWorld;
    case static_cast<int>(AllScene::city):
      return names::scene::CityWorld;
    case static_cast<int>(AllScene::snow):
      return names::scene::SnowWorld;
    case static_cast<int>(AllScene::night):
      return names::scene::NightWorld;
    default:
      return names::scene::Intro1;
  }
}

void SceneLoader::LoadScene(AllScene sceneIndex) { LoadScene(static_cast<int>(sceneIndex)); }

void SceneLoader::LoadScene(int sceneIndex) {
  if (sceneIndex == static_cast<int>(AllScene::title)) {
    startRoutine(DelayTitleScene());
    return;
  }
  sceneName = std::string(sceneNameFor(sceneIndex));
  isShow = false;
  startRoutine(AsynchronouslySceneLoading(sceneName));
}

void SceneLoader::LoadCurrentScene() {
  if (sceneName.empty()) {
    engine().log().write("scene loader: no scene chosen to load");
    return;
  }
  startRoutine(AsynchronouslySceneLoading(sceneName));
}

platform::Routine SceneLoader::DelayTitleScene() {
  const int loadsBefore = loadsSeen_;
  co_await platform::waitSeconds(kTitleDelay);
  // This loader outlives the page that asked: a player who went on to the menu or a run in the
  // meantime would have the title take its place.
  if (loadsSeen_ != loadsBefore) {
    engine().log().write("scene loader: the title waited on a scene that has gone");
    co_return;
  }
  load_ = engine().scenes().loadAsync(std::string(names::scene::TitleScene));
}

platform::Routine SceneLoader::AsynchronouslySceneLoading(std::string name) {
  // A load that could never end would leave the loading screen up for good.
  if (!engine().scenes().has(name)) {
    engine().log().write("scene loader: no scene named '" + name + "'");
    co_return;
  }
  auto op = engine().scenes().loadAsync(name);
  load_ = op;
  if (!isShow) {
    showLoadingScreen(true);
    isShow = true;
  }
  while (!op->isDone()) {
    // A later load took over (the scene manager drops the one it replaces).
    if (load_ != op) co_return;
    const float shown = std::clamp(op->progress() / kLoadScale, 0.0f, 1.0f);
    if (loadingFill) loadingFill->setFillAmount(shown);
    engine().log().write("progress" + platform::formatFloat(shown));
    co_await platform::nextFrame();
  }
  // Done, but the scene manager switches only at the start of the next frame: hidden now, the
  // screen would let the scene being left show for one more frame. The loaded handler takes it
  // down as the new scene starts, before that frame is drawn.
}

void SceneLoader::showLoadingScreen(bool on) {
  if (loadingScreen && loadingScreen->activeSelf() != on) loadingScreen->setActive(on);
}

}  // namespace flow
