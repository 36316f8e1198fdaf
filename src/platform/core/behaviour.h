// Behaviours: components with the hooks the frame loop calls.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/slot_list.h"

namespace platform {

class Collider;
class Time;

class Behaviour : public Component {
 public:
  // Hooks, in the order a frame calls them (see Engine::step).
  virtual void onCreate() {}  // once, when the object first becomes active in a running scene
  virtual void onEnable() {}  // each time it becomes active and enabled
  virtual void onDisable() {}
  virtual void onStart() {}  // once, before its first frame tick
  virtual void onPhysicsTick() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTick() {}
  virtual void onLateTick() {}
  virtual void onAppPause(bool /*paused*/) {}
  virtual void onDestroy() {}

  // Runs the routine's first step now; it ends early if the object is destroyed or deactivated.
  void startRoutine(Routine r);
  void stopRoutines();
  // Calls a method of this behaviour after `seconds` of scaled time.
  template <class T>
  void invoke(void (T::*method)(), double seconds) {
    invokeFn([this, method] { (static_cast<T*>(this)->*method)(); }, seconds);
  }
  void invokeFn(std::function<void()> fn, double seconds);

  bool started() const { return started_; }
  const Time& time() const;

 private:
  friend class Engine;
  void enabledChanged() override;
  bool created_ = false;
  bool started_ = false;
  bool enableCalled_ = false;
  std::uint64_t startEpoch_ = 0;
  std::size_t slot_ = kNoSlot;  // place in the engine's list of behaviours
};

}  // namespace platform
