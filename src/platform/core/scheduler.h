// Resumes timed routines and runs delayed calls, each owned by a behaviour.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/routine.h"

namespace platform {

class Time;

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine's first step at once; later steps after its waits.
  void start(Behaviour* owner, Routine routine);
  // Calls fn once `seconds` of scaled time have passed (never in the frame that asked).
  void invoke(Behaviour* owner, double seconds, std::function<void()> fn);
  // Ends every routine and delayed call of the owner.
  void stopAll(const Behaviour* owner);

  // Frame phases.
  void resumeDue();  // waits for seconds, next frame and conditions; then delayed calls
  void resumeEndOfFrame();

  std::size_t routineCount() const;
  // A routine waits for the end of this frame (a capture must find the frame drawn).
  bool endOfFrameWaiting() const;
  std::size_t pendingCalls() const { return calls_.size(); }

  // Used by the awaitables.
  double now() const;
  std::uint64_t frame() const;

 private:
  struct Entry {
    Routine::HandleType handle;
    Behaviour* owner;
    bool dead = false;
  };
  struct Call {
    Behaviour* owner;
    double deadline;
    std::uint64_t frame;
    std::function<void()> fn;
    bool dead = false;
  };
  void resume(Entry& e);
  void compact();

  const Time& time_;
  std::vector<Entry> entries_;
  std::vector<Call> calls_;
  // Routines executing right now, innermost last; one of them asked to stop is ended once it
  // suspends, never while its frame is on the stack.
  struct Running {
    Routine::HandleType handle;
    bool cancelled;
  };
  std::vector<Running> running_;
};

}  // namespace platform
