// The runner's clips, one per animation state, named as the states are. Transient clips hold
// their last pose (ClampForever), so a state waiting for 0.95 of its clip always sees it; run,
// fly, plane and idle loop.
#pragma once

#include <memory>

#include "platform/systems/animation.h"

namespace assets {

using ClipPtr = std::shared_ptr<const platform::AnimationClip>;

// The roll lasts 0.55 s; its clip tucks for as long, then gets up.
inline constexpr float kRollLength = 0.55f;

struct RunnerClips {
  ClipPtr idle, idle2, select, run, turnLeft, turnRight, roll, jumpStart, jumpStart2, jumpLoop,
      jumpEnd, fly, flyUp, flyLeft, flyRight, plane, planeUp, planeLeft, planeRight, lava, die;
  // The run clip's speed per unit of run speed: at the start speed 3.5 a stride takes 0.57 s.
  static constexpr float kRunSpeedPerUnit = 0.3f;
};

RunnerClips makeRunnerClips();

}  // namespace assets
