/*
 * Builds the "switches" section from the live scene when a dump asks for it, reading button fields
 * instead of the stored preferences.
 */
#include "audio/switch_sections.h"

#include "audio/haptics.h"
#include "audio/musicbutton.h"
#include "audio/sound_button.h"
#include "names/scene_objects.h"
#include "platform/core/engine.h"
#include "platform/systems/audio.h"

namespace audio {

namespace {

// Reports the first object in the active scene that has a T. Null means there is no such button,
// which differs from 0, switched on.
template <class T>
platform::Json touches(platform::Engine& e) {
  for (const auto& o : e.activeScene().objects())
    if (const T* t = o->getComponent<T>()) return platform::Json(t->numberOfTouch);
  return platform::Json(nullptr);
}

platform::Json switches(platform::Engine& e) {
  platform::Json out = platform::Json::object();
  out["music"] = touches<Musicbutton>(e);
  out["sound"] = touches<SoundButton>(e);
  out["vibrate"] = touches<VibrateButton>(e);
  const platform::GameObject* music = e.find(names::object::Music);
  const auto* source = music ? music->getComponent<platform::AudioSource>() : nullptr;
  // Also false when the music object or its source is missing.
  out["musicPlaying"] = source && source->isPlaying();
  return out;
}

}  // namespace

void registerSwitchSections(platform::Engine& engine) {
  engine.addStateSection("switches", switches);
}

}  // namespace audio
