/*
 * Plays clips as voices mixed into one stereo stream. AudioSource and AudioSystem start voices in
 * the shared Mixer and keep only their ids; the Mixer's mutex guards the voice list. Time moves
 * through Mixer::run, either from render or, when no device drives it, from endOfFrame's advance.
 * Ids of ended voices may linger in the callers' lists, since the Mixer ignores an id it no longer
 * finds. An AudioSource makes no sound before onAttach has given it the system.
 */
#include "platform/systems/audio.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/systems/render.h"

namespace platform {

// --- Clip

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels == 2 ? 2 : 1), samples_(std::move(samples)) {
  // A stereo clip with an odd sample count loses its half frame rather than reading past it.
  frames_ = samples_.size() / static_cast<std::size_t>(channels_);
}

// --- Mixer

Mixer::VoiceId Mixer::start(Voice v) {
  // 0 stands for no voice. An empty clip must stay out: looped, it would keep run's inner loop
  // turning without writing a frame.
  if (!v.clip || v.clip->frames() == 0) return 0;
  v.gain = std::max(v.gain, 0.0f);
  std::lock_guard lock(mutex_);
  // Taking the id and appending under one lock keeps voices_ sorted by id, which findLocked's
  // binary search needs.
  const VoiceId id = nextId_++;
  voices_.push_back({id, std::move(v)});
  return id;
}

// Voices stay in start order, so ids are sorted.
const Mixer::Live* Mixer::findLocked(VoiceId id) const {
  auto it = std::lower_bound(voices_.begin(), voices_.end(), id,
                             [](const Live& l, VoiceId v) { return l.id < v; });
  return it != voices_.end() && it->id == id && !it->done ? &*it : nullptr;
}

Mixer::Live* Mixer::findLocked(VoiceId id) {
  return const_cast<Live*>(std::as_const(*this).findLocked(id));
}

void Mixer::stop(VoiceId id) {
  if (id == 0) return;
  std::lock_guard lock(mutex_);
  if (const Live* l = findLocked(id)) voices_.erase(voices_.begin() + (l - voices_.data()));
}

void Mixer::stopOwner(std::uint64_t owner) {
  // Voices from playClipAtPoint share owner 0, so it must not match here.
  if (owner == 0) return;
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [owner](const Live& l) { return l.v.owner == owner; });
}

void Mixer::stopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

void Mixer::setGain(VoiceId id, float gain) {
  std::lock_guard lock(mutex_);
  if (Live* l = findLocked(id)) l->v.gain = std::max(gain, 0.0f);
}

void Mixer::setMuted(VoiceId id, bool muted) {
  std::lock_guard lock(mutex_);
  if (Live* l = findLocked(id)) l->v.muted = muted;
}

void Mixer::setLoop(VoiceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Live* l = findLocked(id)) l->v.loop = loop;
}

void Mixer::setOwnerMuted(std::uint64_t owner, bool muted) {
  if (owner == 0) return;
  std::lock_guard lock(mutex_);
  for (auto& l : voices_)
    if (l.v.owner == owner) l.v.muted = muted;
}

bool Mixer::isActive(VoiceId id) const {
  if (id == 0) return false;
  std::lock_guard lock(mutex_);
  return findLocked(id) != nullptr;
}

std::size_t Mixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

void Mixer::render(float* out, std::size_t frames) {
  std::fill(out, out + frames * 2, 0.0f);
  std::lock_guard lock(mutex_);
  run(out, frames);
  // Clamped after the whole sum, so voices can cancel out: 0.8 + 0.8 - 0.7 gives 0.9 instead of
  // being cut on the way.
  for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::advance(std::size_t frames) {
  std::lock_guard lock(mutex_);
  run(nullptr, frames);
}

// Sums (when out is set) and moves every voice on by `frames`; the lock is held.
void Mixer::run(float* out, std::size_t frames) {
  // Each voice fills the block in pieces up to its clip's end. A looped clip of 100 frames at
  // cursor 90 covers 256 frames as 10, 100, 100 and 46, leaving the cursor at 46; unlooped it ends
  // after 10.
  for (auto& l : voices_) {
    const AudioClip& clip = *l.v.clip;
    const std::size_t length = clip.frames();
    std::size_t written = 0;
    while (written < frames && !l.done) {
      const std::size_t n = std::min(frames - written, length - l.cursor);
      // A muted voice still moves on, so unmuting joins it where it would have been.
      if (out && !l.v.muted && l.v.gain > 0) {
        float* o = out + written * 2;
        for (std::size_t f = 0; f < n; ++f) {
          o[2 * f] += clip.sample(l.cursor + f, 0) * l.v.gain;
          o[2 * f + 1] += clip.sample(l.cursor + f, 1) * l.v.gain;
        }
      }
      l.cursor += n;
      written += n;
      if (l.cursor >= length) {
        if (l.v.loop)
          l.cursor = 0;
        else
          l.done = true;
      }
    }
  }
  std::erase_if(voices_, [](const Live& l) { return l.done; });
}

// --- System

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}

Vec3 AudioSystem::listenerPosition() const {
  if (listenerFinder_)
    if (auto p = listenerFinder_()) return *p;
  if (auto* render = engine_.findSystem<RenderSystem>())
    if (Camera* cam = render->mainCamera()) return cam->transform().position();
  return Vec3(0);
}

void AudioSystem::playClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vec3& position,
                                  float volume) {
  if (!clip) return;
  const float distance = glm::length(position - listenerPosition());
  // Fades with the inverse of the distance: 0.5 at twice kFullVolumeDistance, 0.25 at four times.
  // The gain is fixed at the start; later moves of the listener do not change it.
  const float falloff = distance <= kFullVolumeDistance ? 1.0f : kFullVolumeDistance / distance;
  const float gain = clamp01(volume) * falloff;
  if (Mixer::VoiceId id = mixer_.start({clip, gain, false, false, 0})) pointVoices_.push_back(id);
  record({clip->name(), engine_.frame(), clamp01(volume), gain, StartedSound::Kind::AtPoint, "",
          position, false});
}

std::size_t AudioSystem::startedCount(std::string_view clip) const {
  return static_cast<std::size_t>(std::count_if(
      log_.begin(), log_.end(), [&](const StartedSound& s) { return s.clip == clip; }));
}

void AudioSystem::record(StartedSound s) {
  log_.push_back(std::move(s));
  // The oldest entry goes once the limit is passed, so startedCount covers recent sounds while
  // startedTotal_ goes on counting.
  if (log_.size() > kLogLimit) log_.pop_front();
  ++startedTotal_;
}

void AudioSystem::endOfFrame() {
  std::erase_if(pointVoices_, [&](Mixer::VoiceId id) { return !mixer_.isActive(id); });
  // A device's render calls already move the voices; advancing here too would run them ahead.
  if (deviceDriven_) return;
  // The fraction is carried over: at 800.4 frames a tick the mixer gets 800, 800, then 801.
  // Unscaled time keeps sounds at their own pace when game time is slowed.
  pendingFrames_ +=
      static_cast<double>(engine_.time().unscaledDeltaTime()) * AudioClip::kSampleRate;
  const double whole = std::floor(pendingFrames_);
  pendingFrames_ -= whole;
  if (whole > 0) mixer_.advance(static_cast<std::size_t>(whole));
}

void AudioSystem::sceneSwitched() {
  // Only point sounds: a source's voices end with its own onDetach.
  for (Mixer::VoiceId id : pointVoices_) mixer_.stop(id);
  pointVoices_.clear();
}

// --- Source

void AudioSource::onAttach() {
  system_ = &engine().system<AudioSystem>();
  owner_ = system_->nextOwnerId();
}

// Every source is detached before it goes (a dropped background load included), so its voices
// end here.
void AudioSource::onDetach() { stop(); }

void AudioSource::onEnable() {
  if (playOnCreation_) play();
}

void AudioSource::onDisable() { stop(); }

bool AudioSource::canPlay() const { return system_ && isLive(); }

StartedSound AudioSource::entry(const AudioClip& clip, StartedSound::Kind kind,
                                float volume) const {
  // A one-shot's volume is scaled by the source's: 0.5 on a source at 0.8 gives 0.4. Muting is
  // logged apart and leaves the gain as it is.
  const float gain = kind == StartedSound::Kind::OneShot ? volume * volume_ : volume_;
  return {clip.name(),         engine().frame(),       volume, gain, kind,
          gameObject().name(), transform().position(), mute_};
}

void AudioSource::play() {
  if (!canPlay() || !clip_) return;
  Mixer& m = system_->mixer();
  // Playing again restarts the main voice; one-shots go on.
  m.stop(voice_);
  voice_ = m.start({clip_, volume_, loop_, mute_, owner_});
  system_->record(entry(*clip_, StartedSound::Kind::Source, volume_));
}

void AudioSource::stop() {
  if (!system_) return;
  Mixer& m = system_->mixer();
  m.stop(voice_);
  voice_ = 0;
  for (const auto& s : oneShots_) m.stop(s.id);
  oneShots_.clear();
}

bool AudioSource::isPlaying() const { return system_ && system_->mixer().isActive(voice_); }

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volume) {
  if (!canPlay() || !clip) return;
  volume = clamp01(volume);
  Mixer& m = system_->mixer();
  // Ended ids are dropped here, or the list would grow with each one-shot.
  std::erase_if(oneShots_, [&](const OneShot& s) { return !m.isActive(s.id); });
  if (Mixer::VoiceId id = m.start({clip, volume * volume_, false, mute_, owner_}))
    oneShots_.push_back({id, volume});
  system_->record(entry(*clip, StartedSound::Kind::OneShot, volume));
}

void AudioSource::setVolume(float v) {
  volume_ = clamp01(v);
  if (!system_) return;
  Mixer& m = system_->mixer();
  m.setGain(voice_, volume_);
  // Works from the one-shot's own volume, not its last gain, so repeated changes do not compound:
  // 0.5 with the source at 0.4 gives 0.2.
  for (const auto& s : oneShots_) m.setGain(s.id, s.volume * volume_);
}

// Reaches the main voice alone; one-shots are started unlooped.
void AudioSource::setLoop(bool on) {
  loop_ = on;
  if (system_) system_->mixer().setLoop(voice_, on);
}

// Goes by owner, so it covers the one-shots too.
void AudioSource::setMute(bool on) {
  mute_ = on;
  if (system_) system_->mixer().setOwnerMuted(owner_, on);
}

}  // namespace platform
