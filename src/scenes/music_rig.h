// The scene object named "music", which plays the music and is kept across scene loads. A scene
// that wants music asks here: the first makes the object; later ones get the same one, set to
// their own tune (it goes on playing, or stays stopped when the player switched it off).
#pragma once

#include <memory>

#include "platform/core/engine.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace scenes {

platform::AudioSource& musicSource(platform::Engine& e,
                                   std::shared_ptr<const platform::AudioClip> tune);

}  // namespace scenes
