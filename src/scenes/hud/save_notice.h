// The notice "progress cannot be saved right now": a small banner at the top of the screen, shown
// while the preference store says its writes cannot reach storage (a full disk, a read-only or
// unreadable file) and hidden once they can again. Any scene may carry it.
#pragma once

#include <memory>

#include "assets/pictures.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace scenes {

// Shows its banner while the store cannot save; without a store it keeps it hidden.
class SaveNotice : public platform::Behaviour {
 public:
  static constexpr const char* kText = "progress cannot be saved right now";

  platform::Handle<platform::GameObject> banner;

  void onTick() override;
};

// Builds the banner, hidden, on a canvas of its own that lets every tap through.
SaveNotice& buildSaveNotice(platform::Engine& engine,
                            std::shared_ptr<const assets::IconSheet> icons);

}  // namespace scenes
