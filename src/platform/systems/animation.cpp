/*
 * Turns keyed clips into transform poses. AnimationSystem::animate hands the frame time to the
 * live players; ClipPlayer::advance moves the clock of the playing states, and pose writes the
 * sampled channels to the bound objects. play and stop only touch that clock and the playing flag,
 * so their effect on the pose shows at the next advance. Sampling relies on keys sorted by time,
 * which AnimationClip::add takes care of.
 */
#include "platform/systems/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/fmath.h"

namespace platform {

namespace {

// Index of the key at or before t and the blend factor towards the next one.
template <class Key>
std::pair<std::size_t, float> segment(const std::vector<Key>& keys, float t, Interpolation interp) {
  // The first key later than t ends the segment, so the keys must be sorted. With keys at 0, 1 and
  // 3 and t = 1.5, after is index 2, i is 1 and f is 0.5 / 2 = 0.25; Smooth turns that into 0.0625
  // * 2.5 = 0.15625.
  auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                [](float v, const Key& k) { return v < k.time; });
  if (after == keys.begin()) return {0, 0.0f};
  // The factor of 0 also keeps the callers from reading key i + 1, which the last key does not
  // have.
  if (after == keys.end()) return {keys.size() - 1, 0.0f};
  const std::size_t i = static_cast<std::size_t>(after - keys.begin()) - 1;
  const float span = keys[i + 1].time - keys[i].time;
  float f = span > 0 ? (t - keys[i].time) / span : 1.0f;
  if (interp == Interpolation::Smooth) f = f * f * (3.0f - 2.0f * f);
  return {i, f};
}

template <class Key>
void sortKeys(std::vector<Key>& keys) {
  // Stable, so keys that share a time keep the order they were given in. segment then picks the
  // last of them from that time on, which makes an instant jump.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.time < b.time; });
}

// Clip time in seconds that a state's played time shows.
float sampleTime(const AnimationClip& clip, float played) {
  const float len = clip.length();
  // The clip's minimum length keeps the divisor above zero. A negative remainder, from backwards
  // play, is moved up one lap: with length 2, -0.5 becomes 1.5.
  if (clip.wrapMode() == WrapMode::Loop) {
    float t = fmath::fmod(played, len);
    return t < 0 ? t + len : t;
  }
  return std::clamp(played, 0.0f, len);
}

}  // namespace

// --- Channels and clips

Vec3 ClipChannel::sample(float t) const {
  // segment answers index 0 for an empty list too, so the empty case must be caught before keys[0]
  // is read.
  if (keys.empty()) return Vec3(0);
  auto [i, f] = segment(keys, t, interpolation);
  if (f <= 0) return keys[i].value;
  return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

Quat ClipChannel::sampleRotation(float t) const {
  if (quatKeys.empty()) return Quat(1, 0, 0, 0);
  auto [i, f] = segment(quatKeys, t, interpolation);
  if (f <= 0) return quatKeys[i].value;
  return glm::normalize(slerp(quatKeys[i].value, quatKeys[i + 1].value, f));
}

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrap)
    : name_(std::move(name)), length_(std::max(length, kMinLength)), wrap_(wrap) {}

// Add the channels before a player first poses the clip, because a bound state holds one target
// per channel by index. Of two channels on the same property of one object the later wins, as pose
// writes them in order.
AnimationClip& AnimationClip::add(ClipChannel c) {
  sortKeys(c.keys);
  sortKeys(c.quatKeys);
  channels_.push_back(std::move(c));
  return *this;
}

AnimationClip& AnimationClip::addPosition(std::string path, std::vector<Vec3Key> keys,
                                          Interpolation interp) {
  return add({std::move(path), ClipProperty::Position, interp, std::move(keys), {}});
}

AnimationClip& AnimationClip::addEuler(std::string path, std::vector<Vec3Key> keys,
                                       Interpolation interp) {
  return add({std::move(path), ClipProperty::Euler, interp, std::move(keys), {}});
}

AnimationClip& AnimationClip::addRotation(std::string path, std::vector<QuatKey> keys,
                                          Interpolation interp) {
  return add({std::move(path), ClipProperty::Rotation, interp, {}, std::move(keys)});
}

AnimationClip& AnimationClip::addScale(std::string path, std::vector<Vec3Key> keys,
                                       Interpolation interp) {
  return add({std::move(path), ClipProperty::Scale, interp, std::move(keys), {}});
}

// --- Clip player

ClipState& ClipPlayer::addClip(std::shared_ptr<const AnimationClip> clip) {
  // Replacing assigns into the same slot, so pointers to the state stay valid, but its time,
  // speed, playing flag and targets start afresh. clip must not be null.
  for (auto& s : states_)
    if (s.name() == clip->name()) {
      s = ClipState(std::move(clip));
      return s;
    }
  if (defaultName_.empty()) defaultName_ = clip->name();
  states_.emplace_back(std::move(clip));
  return states_.back();
}

void ClipPlayer::setDefaultClip(std::string_view name) { defaultName_ = std::string(name); }

ClipState* ClipPlayer::state(std::string_view name) {
  for (auto& s : states_)
    if (s.name() == name) return &s;
  return nullptr;
}

const ClipState* ClipPlayer::state(std::string_view name) const {
  for (const auto& s : states_)
    if (s.name() == name) return &s;
  return nullptr;
}

bool ClipPlayer::play(std::string_view name) {
  ClipState* target = state(name);
  if (!target) {
    warnMissing(name);
    return false;
  }
  // States that are not playing are passed over, so a start time set on one of them is kept.
  for (auto& s : states_)
    if (&s != target && s.playing_) {
      s.playing_ = false;
      s.time_ = 0;
    }
  target->playing_ = true;
  return true;
}

bool ClipPlayer::play() { return play(defaultName_); }

void ClipPlayer::stop() {
  for (auto& s : states_) {
    s.playing_ = false;
    s.time_ = 0;
  }
}

void ClipPlayer::stop(std::string_view name) {
  if (ClipState* s = state(name)) {
    s->playing_ = false;
    s->time_ = 0;
  }
}

bool ClipPlayer::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const ClipState& s) { return s.playing_; });
}

bool ClipPlayer::isPlaying(std::string_view name) const {
  const ClipState* s = state(name);
  return s && s->playing_;
}

void ClipPlayer::setSpeed(std::string_view name, float speed) {
  if (ClipState* s = state(name)) s->speed = speed;
}

float ClipPlayer::speed(std::string_view name) const {
  const ClipState* s = state(name);
  return s ? s->speed : 0.0f;
}

float ClipPlayer::normalizedTime(std::string_view name) const {
  const ClipState* s = state(name);
  return s ? s->normalizedTime() : 0.0f;
}

void ClipPlayer::advance(float dt) {
  for (auto& s : states_) {
    if (!s.playing_) continue;
    // A Once clip of length 2 at 1.98 with dt 0.05 and speed 1 reaches 2.03, is posed at 2 and
    // goes back to 0. Played backwards it ends below 0, so set its time first: from 0 it would end
    // on the first step.
    s.time_ += dt * s.speed;
    const bool ended = s.time_ >= s.length() || s.time_ < 0;
    pose(s);
    // A Once clip shows its end pose in the frame it ends, then stops and rewinds.
    if (ended && s.clip().wrapMode() == WrapMode::Once) {
      s.playing_ = false;
      s.time_ = 0;
    }
  }
}

void ClipPlayer::bind(ClipState& s) {
  // Rebuilt whole, with an empty handle for a path not found, so that targets_[i] keeps matching
  // channel i.
  s.targets_.clear();
  s.complete_ = true;
  for (const auto& c : s.clip().channels()) {
    Transform* t = c.path.empty() ? &transform() : transform().find(c.path);
    s.targets_.emplace_back(t ? &t->gameObject() : nullptr);
    if (!t) s.complete_ = false;
  }
  s.bound_ = true;
}

void ClipPlayer::pose(ClipState& s) {
  // A missing or destroyed target is looked for again: parts of a rig may arrive later.
  if (!s.bound_ || !s.complete_) bind(s);
  const float t = sampleTime(s.clip(), s.time_);
  const auto& channels = s.clip().channels();
  for (std::size_t i = 0; i < channels.size(); ++i) {
    GameObject* o = s.targets_[i].get();
    // The other channels are still posed; clearing complete_ makes the next pose search every path
    // again.
    if (!o) {
      s.complete_ = false;
      continue;
    }
    const ClipChannel& c = channels[i];
    Transform& tr = o->transform();
    switch (c.property) {
      case ClipProperty::Position:
        tr.setLocalPosition(c.sample(t));
        break;
      case ClipProperty::Euler:
        tr.setLocalEulerAngles(c.sample(t));
        break;
      case ClipProperty::Rotation:
        tr.setLocalRotation(c.sampleRotation(t));
        break;
      case ClipProperty::Scale:
        tr.setLocalScale(c.sample(t));
        break;
    }
  }
}

void ClipPlayer::warnMissing(std::string_view name) {
  // State methods ask every frame: one line per missing name is enough.
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
  warned_.emplace_back(name);
  engine().log().write("clip '" + std::string(name) + "' not found on '" + gameObject().name() +
                       "'");
}

void ClipPlayer::onAttach() { engine().system<AnimationSystem>().add(*this); }

void ClipPlayer::onDetach() {
  if (auto* sys = engine().findSystem<AnimationSystem>()) sys->remove(*this);
}

// The clips and the flag have to be set by now; a default clip that is missing gets play's
// warning.
void ClipPlayer::onCreate() {
  if (playAutomatically_) play();
}

// --- System

void AnimationSystem::add(ClipPlayer& p) { players_.emplace_back(&p); }

void AnimationSystem::remove(ClipPlayer& p) {
  // Handles whose player is gone are swept out as well.
  std::erase_if(players_, [&](const Handle<ClipPlayer>& h) { return h.get() == &p || !h; });
}

void AnimationSystem::animate() {
  const float dt = engine_.time().deltaTime();
  // Players leave the list on detach, which every object's end (a dropped load's too) runs.
  for (auto& h : players_)
    if (ClipPlayer* p = h.get(); p && p->isLive()) p->advance(dt);
}

}  // namespace platform
