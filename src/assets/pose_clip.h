// Clips for the blocky characters, written as whole-body poses at times. Every pose keys every
// pivot, so a clip that starts after an interrupted one never inherits a stray limb. Clips move
// the body only: where the runner's rays start follows its roll state, not the clip that plays.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/systems/animation.h"

namespace assets {

struct Pose {
  platform::Vec3 body{0};  // hips offset from standing height
  platform::Vec3 bodyRot{0};
  platform::Vec3 torso{0};
  platform::Vec3 head{0};
  platform::Vec3 armL{0};
  platform::Vec3 armR{0};
  platform::Vec3 legL{0};
  platform::Vec3 legR{0};
};

struct TimedPose {
  float time;
  Pose pose;
};

// The zombie's body sits under `prefix` ("Model/").
std::shared_ptr<const platform::AnimationClip> poseClip(const std::string& name, float length,
                                                        platform::WrapMode wrap,
                                                        const std::vector<TimedPose>& poses,
                                                        const std::string& prefix = "");

// The same pose seen in a mirror (left and right swapped): a turn right from a turn left.
Pose mirrored(const Pose& p);

}  // namespace assets
