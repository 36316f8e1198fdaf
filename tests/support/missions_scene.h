// A missions list on bare labels, with a paid mark per row; the progress store in memory.
#pragma once

#include <functional>
#include <string>

#include "pickups/missions_list.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "support/basics.h"

namespace fixtures {

// Builds a MissionsList with its 23 labels and marks under `parent` (or at the root).
inline pickups::MissionsList& addMissionsList(platform::Engine& e,
                                              platform::GameObject* parent = nullptr) {
  auto& o = e.createObject("Missions", parent);
  auto& list = o.addComponent<pickups::MissionsList>();
  for (std::size_t i = 0; i < pickups::kMissionRows.size(); ++i) {
    const auto& row = pickups::kMissionRows[i];
    list.*(row.label) = e.createObject(std::string(row.name), &o).addComponent<platform::Text>();
    list.paidMarks[i] = e.createObject(std::string(row.name) + "Paid", &o);
  }
  return list;
}

struct MissionsScene {
  platform::Engine engine{{.seed = 1, .logToStderr = false}};
  platform::HeadlessRunner runner{engine, 1.0f / 60.0f};
  persistence::ProgressStore& store = installProgress(engine);
  platform::Handle<pickups::MissionsList> list;

  // `before` runs on the store first; then the list starts (creation and first frame).
  explicit MissionsScene(std::function<void(persistence::ProgressStore&)> before = {}) {
    if (before) before(store);
    engine.scenes().registerSimple("Missions",
                                   [this](platform::Engine& e) { list = addMissionsList(e); });
    start();
  }
  // Loads the scene again: a new list, as on the next visit to the menu.
  void start() {
    engine.scenes().load("Missions");
    runner.step();
  }
  std::string text(std::string_view name) const {
    for (const auto& row : pickups::kMissionRows)
      if (row.name == name) return ((*list).*(row.label))->text();
    return "(no row " + std::string(name) + ")";
  }
  bool paidShown(std::string_view name) const {
    for (std::size_t i = 0; i < pickups::kMissionRows.size(); ++i)
      if (pickups::kMissionRows[i].name == name) return list->paidMarks[i]->activeSelf();
    return false;
  }
};

}  // namespace fixtures
