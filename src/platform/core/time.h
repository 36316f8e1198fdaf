// Step time, game time and the physics rate. A frame in the game's sense is one simulation step
// of exactly kStep seconds on every front end; a drawn frame runs as many as real time asks.
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

class Time {
 public:
  static constexpr float kStep = 1.0f / 60.0f;
  static constexpr float kFixedStep = 0.02f;
  // Steps one drawn frame may run: below 7.5 frames a second the game slows down rather than
  // spending ever longer frames catching up.
  static constexpr int kMaxStepsPerFrame = 8;

  // Scaled seconds of this frame (the fixed step inside physics ticks).
  float deltaTime() const { return inPhysics_ ? fixedDeltaTime() : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float smoothDeltaTime() const { return smoothDeltaTime_; }
  float fixedDeltaTime() const { return kFixedStep; }
  // Scaled seconds since start, as at the beginning of this frame.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = std::max(0.0f, s); }
  std::uint64_t frameCount() const { return frameCount_; }
  bool inPhysicsTick() const { return inPhysics_; }
  // Where a drawn frame lies between the last two steps: 0 at the one before, 1 at the last
  // (every frame of a display at 60 Hz or slower).
  float interpolation() const { return interpolation_; }
  std::uint64_t framesDrawn() const { return framesDrawn_; }

  // Stored for the front end, which honours them; -1 means as fast as the display allows.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int vSyncCount() const { return vSyncCount_; }
  void setVSyncCount(int n) { vSyncCount_ = std::max(0, n); }

 private:
  friend class Engine;
  void beginStep() {
    unscaledDeltaTime_ = kStep;
    deltaTime_ = kStep * timeScale_;
    smoothDeltaTime_ = frameCount_ == 0 ? deltaTime_ : smoothDeltaTime_ * 0.8f + deltaTime_ * 0.2f;
    time_ += deltaTime_;
    unscaledTime_ += unscaledDeltaTime_;
    ++frameCount_;
  }

  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float smoothDeltaTime_ = 0;
  double time_ = 0;
  double unscaledTime_ = 0;
  float timeScale_ = 1;
  std::uint64_t frameCount_ = 0;
  bool inPhysics_ = false;
  float interpolation_ = 1;
  std::uint64_t framesDrawn_ = 0;
  int targetFrameRate_ = -1;
  int vSyncCount_ = 1;
};

}  // namespace platform
