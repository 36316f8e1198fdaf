// The audio model: PCM clips, audio sources on scene objects, one-shots at a point, a software
// mixer and a log of every sound started.
//
// Sounds run on real time, not game time: a paused game (time scale 0) still plays its music.
// Headless, the system advances the mixer by each frame's real time; a desktop front end that
// pulls frames from its audio thread calls setDeviceDriven(true) and the device sets the pace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/mathx.h"

namespace platform {

// Float PCM at 44.1 kHz, mono or stereo (interleaved left, right), immutable once made.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;

  // `samples` holds frames × channels values; channels is 1 or 2 (anything else is read as 1).
  AudioClip(std::string name, int channels, std::vector<float> samples);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  std::size_t frames() const { return frames_; }
  float length() const { return static_cast<float>(frames_) / kSampleRate; }
  // One sample; a mono clip gives the same value on both channels.
  float sample(std::size_t frame, int channel) const {
    return samples_[frame * static_cast<std::size_t>(channels_) +
                    (channels_ == 2 ? static_cast<std::size_t>(channel) : 0)];
  }
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::string name_;
  int channels_;
  std::vector<float> samples_;
  std::size_t frames_;
};

// Sums the live voices into interleaved stereo frames, clamped to [-1, 1]. Every call locks the
// voice list, so the game thread may start and stop voices while an audio thread renders.
class Mixer {
 public:
  using VoiceId = std::uint64_t;  // 0 is never a voice

  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float gain = 1;
    bool loop = false;
    bool muted = false;       // a muted voice runs on in silence
    std::uint64_t owner = 0;  // the source that plays it, 0 for none
  };

  // A clip with no frames starts nothing and returns 0.
  VoiceId start(Voice v);
  void stop(VoiceId id);
  // Stops every voice of one owner.
  void stopOwner(std::uint64_t owner);
  void stopAll();
  void setGain(VoiceId id, float gain);
  void setMuted(VoiceId id, bool muted);
  void setLoop(VoiceId id, bool loop);
  // Mutes or unmutes every voice of one owner (a source and its one-shots).
  void setOwnerMuted(std::uint64_t owner, bool muted);

  bool isActive(VoiceId id) const;
  std::size_t voiceCount() const;

  // Writes `frames` stereo frames (2 × frames floats) to `out` and moves every voice on; voices
  // that reach their clip's end (and do not loop) are gone afterwards.
  void render(float* out, std::size_t frames);
  // Moves every voice on without producing output (a headless frame nobody listens to).
  void advance(std::size_t frames);

 private:
  struct Live {
    VoiceId id;
    Voice v;
    std::size_t cursor = 0;
    bool done = false;
  };
  void run(float* out, std::size_t frames);
  Live* findLocked(VoiceId id);
  const Live* findLocked(VoiceId id) const;

  mutable std::mutex mutex_;
  std::vector<Live> voices_;
  VoiceId nextId_ = 1;
};

// One entry of the log of started sounds.
struct StartedSound {
  enum class Kind { Source, OneShot, AtPoint };
  std::string clip;         // the clip's name
  std::uint64_t frame = 0;  // engine frame in which it started
  float volume = 0;         // the volume asked for (a one-shot's scale, a point sound's volume)
  float gain = 0;           // what the listener gets: volume × source volume, × distance fall-off
  Kind kind = Kind::Source;
  std::string where;   // the source's object name; "" for a point sound
  Vec3 position{0};    // the source's object or the point, in world space
  bool muted = false;  // started on a muted source: it runs, but is not heard
};

class AudioSource;

class AudioSystem : public System {
 public:
  // Log entries kept; older ones fall out (startedTotal() still counts them).
  static constexpr std::size_t kLogLimit = 4096;
  // Point sounds within this distance of the listener play at full volume; beyond it they fall
  // off as kFullVolumeDistance / distance (inverse distance, the usual 3D roll-off).
  static constexpr float kFullVolumeDistance = 1.0f;

  explicit AudioSystem(Engine& engine);

  Mixer& mixer() { return mixer_; }

  // Plays a clip once at a point in space, on its own: it ends with the clip or with the scene.
  void playClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vec3& position,
                       float volume = 1);

  // The listener sits on the render system's main camera, or where a finder set here says (a
  // front end with its own listener); at the origin when neither gives a place.
  Vec3 listenerPosition() const;
  void setListenerFinder(std::function<std::optional<Vec3>()> finder) {
    listenerFinder_ = std::move(finder);
  }

  // With a device pulling frames, the system no longer advances the mixer by frame time.
  void setDeviceDriven(bool on) { deviceDriven_ = on; }
  bool deviceDriven() const { return deviceDriven_; }

  const std::deque<StartedSound>& startedSounds() const { return log_; }
  std::uint64_t startedTotal() const { return startedTotal_; }
  // Entries in the kept log whose clip has this name.
  std::size_t startedCount(std::string_view clip) const;
  void clearStartedSounds() { log_.clear(); }

  void endOfFrame() override;
  void sceneSwitched() override;

  // Used by AudioSource.
  void record(StartedSound s);
  std::uint64_t nextOwnerId() { return nextOwner_++; }

 private:
  Engine& engine_;
  Mixer mixer_;
  std::function<std::optional<Vec3>()> listenerFinder_;
  bool deviceDriven_ = false;
  double pendingFrames_ = 0;
  std::deque<StartedSound> log_;
  std::uint64_t startedTotal_ = 0;
  std::uint64_t nextOwner_ = 1;
  // Point sounds belong to the scene that played them.
  std::vector<Mixer::VoiceId> pointVoices_;
};

// Plays a clip on a scene object. Disabling the source (or deactivating its object) stops it;
// play() and playOneShot() on a disabled or inactive source do nothing.
class AudioSource : public Behaviour {
 public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  // Takes effect at the next play().
  void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  // Clamped to 0..1; applies to what is playing now, one-shots included.
  void setVolume(float v);
  bool loop() const { return loop_; }
  void setLoop(bool on);
  // A muted source goes on playing in silence; its one-shots are muted too.
  bool mute() const { return mute_; }
  void setMute(bool on);
  // The source plays its clip each time it becomes active and enabled, waking included.
  bool playOnCreation() const { return playOnCreation_; }
  void setPlayOnCreation(bool on) { playOnCreation_ = on; }

  // Plays the clip from its start (restarting it if it plays).
  void play();
  // Stops the clip and the source's one-shots.
  void stop();
  // The source's own clip is playing (one-shots do not count).
  bool isPlaying() const;
  // Plays a clip once on top of whatever the source plays, at volume × the source's volume.
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volume = 1);

 protected:
  void onAttach() override;
  void onDetach() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  bool canPlay() const;
  StartedSound entry(const AudioClip& clip, StartedSound::Kind kind, float volume) const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnCreation_ = false;
  std::uint64_t owner_ = 0;
  Mixer::VoiceId voice_ = 0;
  struct OneShot {
    Mixer::VoiceId id;
    float volume;
  };
  std::vector<OneShot> oneShots_;
  AudioSystem* system_ = nullptr;
};

}  // namespace platform
