// Keyframed clips, the per-object clip player and the state-machine animator stand-in.
//
// A clip moves child transforms found by path below the player's object. Players advance by the
// scaled frame time once per frame, after the routines and before the late ticks, so a late tick
// (the camera) sees this frame's pose.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/handle.h"
#include "platform/core/mathx.h"

namespace platform {

// What a clip does when its time passes its length.
//   Once:         the clip shows its last pose, stops and rewinds to 0 (normalised time reads 0).
//   Loop:         it starts over; normalised time keeps growing (1.5 = half way through lap two).
//   ClampForever: it holds its last pose and keeps playing; normalised time keeps growing.
// A state that waits for normalised time to pass 0.95 needs Loop or ClampForever: a Once clip
// may end between two frames without ever reading 0.95.
enum class WrapMode { Once, Loop, ClampForever };

// Smooth eases in and out of every key (zero slope at the keys, so no overshoot).
enum class Interpolation { Linear, Smooth };

// Local position, local Euler angles (degrees, blended per angle, so 0 -> 720 spins twice),
// local rotation as a quaternion (shortest arc) or local scale.
enum class ClipProperty { Position, Euler, Rotation, Scale };

struct Vec3Key {
  float time = 0;  // seconds into the clip
  Vec3 value{0};
};

struct QuatKey {
  float time = 0;
  Quat value{1, 0, 0, 0};
};

struct ClipChannel {
  std::string path;  // "" for the player's own object, else "child/grandchild"
  ClipProperty property = ClipProperty::Position;
  Interpolation interpolation = Interpolation::Linear;
  std::vector<Vec3Key> keys;      // Position, Euler, Scale; sorted by time
  std::vector<QuatKey> quatKeys;  // Rotation; sorted by time

  // The value at a clip time in seconds: the first key before it, the last key after it.
  Vec3 sample(float t) const;
  Quat sampleRotation(float t) const;
};

// A named clip. Build it once (with the add* calls), then share it read-only between players.
class AnimationClip {
 public:
  // A clip lasts at least kMinLength seconds, so normalised time is always defined.
  static constexpr float kMinLength = 1e-3f;

  AnimationClip(std::string name, float length, WrapMode wrap = WrapMode::Once);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  WrapMode wrapMode() const { return wrap_; }
  const std::vector<ClipChannel>& channels() const { return channels_; }

  AnimationClip& addPosition(std::string path, std::vector<Vec3Key> keys,
                             Interpolation interp = Interpolation::Linear);
  AnimationClip& addEuler(std::string path, std::vector<Vec3Key> keys,
                          Interpolation interp = Interpolation::Linear);
  AnimationClip& addRotation(std::string path, std::vector<QuatKey> keys,
                             Interpolation interp = Interpolation::Linear);
  AnimationClip& addScale(std::string path, std::vector<Vec3Key> keys,
                          Interpolation interp = Interpolation::Linear);

 private:
  AnimationClip& add(ClipChannel c);
  std::string name_;
  float length_;
  WrapMode wrap_;
  std::vector<ClipChannel> channels_;
};

// The playing state of one clip on one player.
class ClipState {
 public:
  explicit ClipState(std::shared_ptr<const AnimationClip> clip) : clip_(std::move(clip)) {}

  const AnimationClip& clip() const { return *clip_; }
  const std::string& name() const { return clip_->name(); }
  float length() const { return clip_->length(); }

  // Playback rate: 1 is the clip's own pace, 0 holds it, negative plays it backwards.
  float speed = 1;

  bool playing() const { return playing_; }
  // Seconds played (scaled by speed); grows past the length for Loop and ClampForever.
  float time() const { return time_; }
  void setTime(float seconds) { time_ = seconds; }
  float normalizedTime() const { return time_ / clip_->length(); }
  void setNormalizedTime(float t) { time_ = t * clip_->length(); }

 private:
  friend class ClipPlayer;
  std::shared_ptr<const AnimationClip> clip_;
  float time_ = 0;
  bool playing_ = false;
  // Targets of the clip's channels, found on first use; empty where a path is missing.
  std::vector<Handle<GameObject>> targets_;
  bool bound_ = false;
  bool complete_ = false;  // every path was found
};

// Plays named clips on its object. One clip plays at a time: play(name) stops the others. A
// disabled player (or one on an inactive object) freezes: no clip advances and no pose is set.
class ClipPlayer : public Behaviour {
 public:
  ClipPlayer() = default;

  // Adds or replaces the clip under its name; the first clip added is the default clip.
  ClipState& addClip(std::shared_ptr<const AnimationClip> clip);
  void setDefaultClip(std::string_view name);
  const std::string& defaultClipName() const { return defaultName_; }
  // The default clip starts when the object first wakes.
  bool playAutomatically() const { return playAutomatically_; }
  void setPlayAutomatically(bool on) { playAutomatically_ = on; }

  // Starts the clip and stops every other one. A clip that is already playing goes on from
  // where it is; one that is not starts from its current time (0 unless set). False, and
  // nothing changes, when the player has no clip of that name.
  bool play(std::string_view name);
  // Plays the default clip.
  bool play();
  // Stops every clip and rewinds it to 0; speeds stay.
  void stop();
  void stop(std::string_view name);

  bool isPlaying() const;
  bool isPlaying(std::string_view name) const;

  // Null when the player has no clip of that name.
  ClipState* state(std::string_view name);
  const ClipState* state(std::string_view name) const;
  ClipState* defaultState() { return state(defaultName_); }
  // Conveniences that ignore unknown names (and read 0 for them).
  void setSpeed(std::string_view name, float speed);
  float speed(std::string_view name) const;
  float normalizedTime(std::string_view name) const;

  // Stable: adding clips never moves a state.
  const std::deque<ClipState>& states() const { return states_; }

  // Advances the playing clips by dt scaled seconds and poses their targets (the system calls
  // this once per frame for every live player).
  void advance(float dt);

 protected:
  void onAttach() override;
  void onDetach() override;
  void onCreate() override;

 private:
  void pose(ClipState& s);
  void bind(ClipState& s);
  void warnMissing(std::string_view name);

  std::deque<ClipState> states_;
  std::string defaultName_;
  bool playAutomatically_ = false;
  std::vector<std::string> warned_;
};

// Evaluates every live clip player once per frame.
class AnimationSystem : public System {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}

  void animate() override;

  void add(ClipPlayer& p);
  void remove(ClipPlayer& p);
  std::size_t playerCount() const { return players_.size(); }

 private:
  Engine& engine_;
  std::vector<Handle<ClipPlayer>> players_;
};

// Stand-in for a state-machine animator: the game only switches it on and rebinds it when its
// scene starts, so it records that and nothing more.
class StateAnimator : public Component {
 public:
  // Re-reads the animated object's hierarchy; counted so a scene's start can be checked.
  void rebind() { ++rebinds_; }
  int rebindCount() const { return rebinds_; }

 private:
  int rebinds_ = 0;
};

}  // namespace platform
