// Shows and hides a character's part renderers together with the one renderer that behaviours
// switch (the zombie's meshZombie), after every late tick of the frame.
#pragma once

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/systems/render.h"

namespace scenes {

class PartVisibility : public platform::Component {
 public:
  platform::Handle<platform::MeshRenderer> leader;
  std::vector<platform::Handle<platform::MeshRenderer>> followers;

  void apply();

 protected:
  void onAttach() override;
  void onDetach() override;
};

class PartVisibilitySystem : public platform::System {
 public:
  explicit PartVisibilitySystem(platform::Engine&) {}
  void render() override;
  void add(PartVisibility& p) { groups_.push_back(p); }
  void remove(PartVisibility& p);

 private:
  std::vector<platform::Handle<PartVisibility>> groups_;
};

}  // namespace scenes
