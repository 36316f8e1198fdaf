// Frame time, game time and the physics rate.
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {

class Time {
 public:
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;
  static constexpr float kFixedStep = 0.02f;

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

  // Stored for the front end, which honours them; -1 means as fast as the display allows.
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int vSyncCount() const { return vSyncCount_; }
  void setVSyncCount(int n) { vSyncCount_ = std::max(0, n); }

 private:
  friend class Engine;
  void beginFrame(float realDt) {
    unscaledDeltaTime_ = std::clamp(realDt, 0.0f, kMaxFrameTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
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
  int targetFrameRate_ = -1;
  int vSyncCount_ = 1;
};

}  // namespace platform
