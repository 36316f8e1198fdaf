// Plays the game's short sounds by name and applies the stored sound switch to the scene's
// music. Callers reach the scene's manager through instance(engine).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace platform {
class AudioClip;
class AudioSource;
class Engine;
class GameObject;
}  // namespace platform

namespace audio {

class AudiosManager : public platform::Behaviour {
 public:
  struct SoundGroup {
    std::shared_ptr<const platform::AudioClip> audioClip;
    std::string soundName;
    float volume = 0.75f;
  };

  std::shared_ptr<const platform::AudioClip> backgroundClip;
  std::vector<SoundGroup> musicClips;
  platform::Handle<platform::GameObject> go;  // the manager's object; nothing reads it
  platform::Handle<platform::AudioSource> sourcebg;
  int lockAud = 0;  // nothing reads it
  int svalue = 0;   // the stored "Mute" as read at the first frame
  bool isMainMenu = false;
  platform::Handle<platform::AudioSource> rate1, rate2, rate3;

  // What the world's music rule reads of the run at each frame tick. The run sits above this
  // folder, so the world scene binds it (to the run state's flags); unbound, both read false.
  struct RunFlags {
    bool iDie = false;
    bool SaveMe = false;
  };
  std::function<RunFlags()> runFlags;

  // The manager of the scene whose first frame came last; null before any.
  static AudiosManager* instance(platform::Engine& engine);

  void onStart() override;
  void onTick() override;

  // Plays the named sound once (nothing while the music source is muted).
  void PlayingSound(std::string_view _soundName);
  // Index of the first group with this name, or the group count when none has it.
  int FindSound(std::string_view _soundName) const;

 private:
  void registerInstance();
  void applyStoredSwitch();
  bool musicMuted() const;
  bool playCop();
  bool playAtCamera(std::string_view name);
  void deathMutesMusic();
  void setExtraSources(bool on);
};

// Plays the named sound through the scene's manager; nothing when the scene has none.
void playSound(platform::Engine& engine, std::string_view name);

}  // namespace audio
