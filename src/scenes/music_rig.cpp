/*
 * Finds the kept music source or makes a new one. A kept source changes clip only when the tune
 * differs, so the same tune runs on without restarting.
 */
#include "scenes/music_rig.h"

#include "audio/sound_dont_destroy.h"
#include "names/scene_objects.h"
#include "platform/systems/audio.h"
#include "scenes/sound_mix.h"

namespace scenes {

platform::AudioSource& musicSource(platform::Engine& e,
                                   std::shared_ptr<const platform::AudioClip> tune) {
  if (platform::GameObject* kept = e.find(names::object::Music))
    if (auto* source = kept->getComponent<platform::AudioSource>()) {
      // Clips are compared by name, so two objects holding the same tune match; a null on either
      // side counts as a change.
      const bool sameTune = source->clip() && tune && source->clip()->name() == tune->name();
      if (!sameTune) {
        const bool playing = source->isPlaying();
        // Each world's tune as loud as the others.
        if (tune) source->setVolume(musicVolume(*tune));
        source->setClip(std::move(tune));
        if (playing) source->play();
      }
      return *source;
    }
  auto& o = e.createObject(std::string(names::object::Music));
  o.addComponent<audio::SoundDontDestroy>();
  // Keeps the clip reachable, since `tune` is moved away before the volume is worked out.
  const std::shared_ptr<const platform::AudioClip> clip = tune;
  auto& source = o.addComponent<platform::AudioSource>(std::move(tune));
  source.setLoop(true);
  source.setVolume(clip ? musicVolume(*clip) : 0);
  source.setPlayOnCreation(true);
  return source;
}

}  // namespace scenes
