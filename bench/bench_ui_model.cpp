// Cost of the UI and mesh models a front end reads every frame: the UI draw list and hit test
// of a menu-sized tree, and merging a track segment's boxes into one mesh.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/engine.h"
#include "platform/systems/render.h"
#include "platform/systems/ui.h"

using namespace platform;

namespace {

// Panels of rows, each row an image, a label and a button: about the size of the menu scene.
void buildMenu(Engine& e, int panels, int rows) {
  GameObject& canvas = e.createObject("canvas");
  canvas.addComponent<UiRect>(Vec2{0}, Vec2{1}, Vec2{0.5f}, Vec2{0}, Vec2{0});
  for (int p = 0; p < panels; ++p) {
    GameObject& panel = e.createObject("panel", &canvas);
    panel.addComponent<UiRect>(Vec2{0}, Vec2{1}, Vec2{0.5f}, Vec2{0}, Vec2{-40});
    panel.addComponent<Image>();
    for (int r = 0; r < rows; ++r) {
      GameObject& row = e.createObject("row", &panel);
      row.addComponent<UiRect>(Vec2{0, 1}, Vec2{1, 1}, Vec2{0.5f, 1}, Vec2{0, -120.0f * r},
                               Vec2{-20, 100});
      row.addComponent<Image>();
      GameObject& label = e.createObject("label", &row);
      label.addComponent<Text>("0000000");
      GameObject& btn = e.createObject("button", &row);
      btn.addComponent<UiRect>(Vec2{1, 0.5f}, Vec2{1, 0.5f}, Vec2{1, 0.5f}, Vec2{-10, 0},
                               Vec2{200, 80});
      btn.addComponent<Image>();
      btn.addComponent<Button>([] {});
    }
  }
}

void uiDrawList(benchmark::State& state) {
  Engine engine({.seed = 1, .logToStderr = false});
  buildMenu(engine, 4, static_cast<int>(state.range(0)));
  UiSystem& ui = engine.system<UiSystem>();
  std::size_t items = 0;
  for (auto _ : state) {
    auto list = ui.drawList();
    items = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(uiDrawList)->Arg(5)->Arg(20)->Arg(80);

void uiHitTest(benchmark::State& state) {
  Engine engine({.seed = 1, .logToStderr = false});
  buildMenu(engine, 4, static_cast<int>(state.range(0)));
  UiSystem& ui = engine.system<UiSystem>();
  for (auto _ : state) benchmark::DoNotOptimize(ui.buttonAt({1000, 1800}));
}
BENCHMARK(uiHitTest)->Arg(5)->Arg(20)->Arg(80);

void mergeSegment(benchmark::State& state) {
  const int boxes = static_cast<int>(state.range(0));
  auto box = makeBox({1, 1, 1});
  std::vector<MeshPart> parts;
  for (int i = 0; i < boxes; ++i)
    parts.push_back({box,
                     glm::translate(Mat4(1), Vec3{static_cast<float>(i % 3 - 1), 0,
                                                  static_cast<float>(i) * 0.5f}),
                     std::nullopt});
  for (auto _ : state) benchmark::DoNotOptimize(mergeMeshes(parts)->vertexCount());
}
BENCHMARK(mergeSegment)->Arg(50)->Arg(400);

}  // namespace

BENCHMARK_MAIN();
