/*
 * Keeps one object per name alive across scene loads, using a list of kept handles in the engine's
 * globals.
 */
#include "audio/sound_dont_destroy.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/handle.h"

namespace audio {

namespace {
struct Kept {
  std::vector<platform::Handle<platform::GameObject>> objects;
};
}  // namespace

void SoundDontDestroy::onCreate() {
  auto& kept = engine().globals().get<Kept>().objects;
  // Comes first so that the loop meets no empty handle, and an object already being destroyed
  // cannot displace its replacement.
  std::erase_if(kept, [](const auto& h) { return !h || h->destroyRequested(); });
  for (const auto& h : kept)
    if (h.get() != &gameObject() && h->name() == gameObject().name()) {
      // The first one goes on playing; this copy never starts.
      gameObject().setActive(false);
      engine().destroy(gameObject());
      return;
    }
  engine().keepAlive(gameObject());
  kept.emplace_back(gameObject());
}

}  // namespace audio
