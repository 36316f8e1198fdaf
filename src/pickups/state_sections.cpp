/*
 * Describes the missions list as it stands on screen, reading the labels' text and not the stored
 * counts.
 */
#include "pickups/state_sections.h"

#include "pickups/missions_list.h"
#include "platform/core/engine.h"

namespace pickups {

namespace {

platform::Json missions(platform::Engine& engine) {
  platform::Json rows = platform::Json::array();
  const MissionsList* list = nullptr;
  for (const auto& o : engine.activeScene().objects())
    if ((list = o->getComponent<MissionsList>())) break;
  // A scene without a list gives an empty array.
  if (!list) return rows;
  for (const MissionRow& row : kMissionRows) {
    platform::Json entry = platform::Json::object();
    entry["label"] = std::string(row.name);
    const auto& text = list->*(row.label);
    // An unset label gives null, which keeps it apart from an empty text.
    entry["text"] = text ? platform::Json(text->text()) : platform::Json(nullptr);
    rows.push(std::move(entry));
  }
  return rows;
}

}  // namespace

void registerStateSections(platform::Engine& engine) {
  // Registering again under this key replaces the earlier function.
  engine.addStateSection("missions", missions);
}

}  // namespace pickups
