#include "scenes/menu/online_sections.h"

#include "platform/core/engine.h"
#include "scenes/menu/leaders_panel.h"
#include "scenes/menu/name_panel.h"
#include "social/online.h"

namespace scenes {

namespace {

// Shown or hidden, in the running scene.
template <class T>
T* findIn(platform::Engine& e) {
  for (const auto& o : e.activeScene().objects())
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

const char* stateName(social::BoardState s) {
  switch (s) {
    case social::BoardState::Offline:
      return "offline";
    case social::BoardState::Loading:
      return "loading";
    case social::BoardState::Shown:
      return "shown";
    case social::BoardState::Failed:
      return "failed";
  }
  return "offline";
}

platform::Json board(platform::Engine& e) {
  platform::Json out = platform::Json::object();
  const LeadersPanel* panel = findIn<LeadersPanel>(e);
  const social::OnlineClient* client = social::onlineClient(e);
  out["shown"] = panel && panel->gameObject().activeInHierarchy();
  out["tab"] = panel && panel->tab() == LeadersPanel::Tab::World ? "world" : "phone";
  out["state"] =
      stateName(client && client->online() ? client->boardState() : social::BoardState::Offline);
  out["rows"] = static_cast<long long>(client ? client->board().size() : 0);
  out["ownRank"] = static_cast<long long>(client ? client->ownRank() : 0);
  out["you"] = panel && panel->you ? panel->you->text() : std::string();
  out["status"] = panel && panel->status && panel->status->gameObject().activeSelf()
                      ? panel->status->text()
                      : std::string();
  return out;
}

platform::Json nameWindow(platform::Engine& e) {
  platform::Json out = platform::Json::object();
  const NamePanel* panel = findIn<NamePanel>(e);
  out["shown"] = panel && panel->gameObject().activeInHierarchy();
  out["text"] = panel ? panel->text() : std::string();
  return out;
}

}  // namespace

void registerOnlineSections(platform::Engine& engine) {
  engine.addStateSection("board", board);
  engine.addStateSection("nameWindow", nameWindow);
}

}  // namespace scenes
