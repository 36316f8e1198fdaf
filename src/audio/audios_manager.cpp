/*
 * Plays short sounds by name and decides when the scene's music is muted. On its first frame the
 * manager puts itself in the engine's globals, where playSound finds it, then applies the stored
 * switch and keeps a copy in svalue for the tick. A named sound is recorded as a request before
 * anything else, then dropped if the music source is muted, so one mute flag silences both music
 * and sounds.
 */
#include "audio/audios_manager.h"

#include "audio/sound_requests.h"
#include "names/sounds.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"
#include "platform/services/prefs.h"
#include "platform/systems/audio.h"

namespace audio {

namespace {

struct Instance {
  platform::Handle<AudiosManager> manager;
};

// The "Cop" sound is the fifth group's clip, whatever that group is named.
constexpr std::size_t kCopGroup = 4;

}  // namespace

AudiosManager* AudiosManager::instance(platform::Engine& engine) {
  return engine.globals().get<Instance>().manager.get();
}

void playSound(platform::Engine& engine, std::string_view name) {
  if (auto* manager = AudiosManager::instance(engine)) manager->PlayingSound(name);
}

// --- First-frame hook

void AudiosManager::onStart() {
  registerInstance();
  applyStoredSwitch();
  svalue = persistence::progress(engine()).getInt(persistence::keys::Mute);
}

// A later scene's manager overwrites this one slot, so callers should fetch the instance again
// instead of keeping the pointer.
void AudiosManager::registerInstance() { engine().globals().get<Instance>().manager = this; }

void AudiosManager::applyStoredSwitch() {
  const persistence::ProgressStore& store = persistence::progress(engine());
  if (!store.hasKey(persistence::keys::Mute)) {
    // A plain entry that nothing reads back; the switch itself stays missing.
    engine().services().need<platform::PrefsStore>().setInt(persistence::keys::Mute, 1);
    if (sourcebg) sourcebg->setMute(false);
    return;
  }
  const bool soundOn = store.getInt(persistence::keys::Mute) != 0;
  if (sourcebg) sourcebg->setMute(!soundOn);
  // In the main menu the three extra sources keep whatever state the scene gave them.
  if (!isMainMenu) setExtraSources(soundOn);
}

void AudiosManager::setExtraSources(bool on) {
  for (auto* source : {rate1.get(), rate2.get(), rate3.get()})
    if (source) source->setEnabled(on);
}

// --- Frame tick

void AudiosManager::onTick() {
  if (isMainMenu || !sourcebg) return;
  // Checked at each tick, so music that something else unmuted goes silent again while the switch
  // is off.
  if (svalue == 0) {
    if (!sourcebg->mute()) sourcebg->setMute(true);
    return;
  }
  deathMutesMusic();
}

// Death wins when both flags are set. With neither set the mute flag stays as it is, so the music
// remains muted after a death until SaveMe is seen.
void AudiosManager::deathMutesMusic() {
  const RunFlags run = runFlags ? runFlags() : RunFlags{};
  if (run.iDie)
    sourcebg->setMute(true);
  else if (run.SaveMe)
    sourcebg->setMute(false);
}

// --- Named sounds

bool AudiosManager::musicMuted() const { return sourcebg && sourcebg->mute(); }

void AudiosManager::PlayingSound(std::string_view _soundName) {
  SoundRequests& requests = soundRequests(engine());
  requests.add({std::string(_soundName), engine().frame(), false});
  // Taken after add(), which may drop the oldest entry: the new one is last either way, at 4095
  // once the list is full.
  const std::size_t entry = requests.entries.size() - 1;
  // The music source's mute flag is the master switch.
  if (musicMuted()) return;
  const bool played = _soundName == names::sound::Cop ? playCop() : playAtCamera(_soundName);
  soundRequests(engine()).entries[entry].played = played;
}

// The clip comes from index 4 but the volume from the group named "Cop". With six groups and "Cop"
// at index 2, clip 4 plays at the volume of group 2.
bool AudiosManager::playCop() {
  const int named = FindSound(names::sound::Cop);
  if (musicClips.size() <= kCopGroup || named >= static_cast<int>(musicClips.size())) {
    engine().log().write(
        "sound manager: \"Cop\" needs a group named \"Cop\" and a fifth group; "
        "this scene has " +
        std::to_string(musicClips.size()) + " groups");
    return false;
  }
  const SoundGroup& group = musicClips[kCopGroup];
  if (!sourcebg || !group.audioClip) return false;
  sourcebg->playOneShot(group.audioClip, musicClips[static_cast<std::size_t>(named)].volume);
  return true;
}

bool AudiosManager::playAtCamera(std::string_view name) {
  const int i = FindSound(name);
  if (i >= static_cast<int>(musicClips.size())) {
    engine().log().write("sound manager: no sound named \"" + std::string(name) + "\"");
    return false;
  }
  const SoundGroup& group = musicClips[static_cast<std::size_t>(i)];
  if (!group.audioClip) return false;
  auto& sound = engine().system<platform::AudioSystem>();
  sound.playClipAtPoint(group.audioClip, sound.listenerPosition(), group.volume);
  return true;
}

// The first of several equal names wins. Check the result against the group count before indexing:
// a miss among six groups gives 6, one past the end.
int AudiosManager::FindSound(std::string_view _soundName) const {
  for (std::size_t i = 0; i < musicClips.size(); ++i)
    if (musicClips[i].soundName == _soundName) return static_cast<int>(i);
  return static_cast<int>(musicClips.size());
}

}  // namespace audio
