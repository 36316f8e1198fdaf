/*
 * Turns timed whole-body poses into an animation clip with one track per animated property, and
 * mirrors poses left to right. poseClip walks the pose list once for each track and picks one
 * field each time, so all tracks share the same key times.
 */
#include "assets/pose_clip.h"

#include "assets/character.h"

namespace assets {

using platform::Vec3;
using platform::Vec3Key;

namespace {

// A mirror across x = 0 keeps turns about x and reverses those about y and z: (8, 5, 16) becomes
// (8, -5, -16).
Vec3 mirrorEuler(const Vec3& e) { return {e.x, -e.y, -e.z}; }

}  // namespace

// Limbs are read from p, not from the half-changed copy m, so the sides can swap without a
// temporary.
Pose mirrored(const Pose& p) {
  Pose m = p;
  m.body.x = -p.body.x;
  m.bodyRot = mirrorEuler(p.bodyRot);
  m.torso = mirrorEuler(p.torso);
  m.head = mirrorEuler(p.head);
  m.armL = mirrorEuler(p.armR);
  m.armR = mirrorEuler(p.armL);
  m.legL = mirrorEuler(p.legR);
  m.legR = mirrorEuler(p.legL);
  return m;
}

std::shared_ptr<const platform::AnimationClip> poseClip(const std::string& name, float length,
                                                        platform::WrapMode wrap,
                                                        const std::vector<TimedPose>& poses,
                                                        const std::string& prefix) {
  auto clip = std::make_shared<platform::AnimationClip>(name, length, wrap);
  auto keys = [&](auto pick) {
    std::vector<Vec3Key> out;
    for (const auto& tp : poses) out.push_back({tp.time, pick(tp.pose)});
    return out;
  };
  const auto smooth = platform::Interpolation::Smooth;
  // Pose offsets count from standing height but the track holds a position, so the hip height is
  // added here; a zero offset means standing.
  clip->addPosition(prefix + "Body",
                    keys([](const Pose& p) { return p.body + Vec3(0, kHipHeight, 0); }), smooth);
  clip->addEuler(prefix + "Body", keys([](const Pose& p) { return p.bodyRot; }), smooth);
  clip->addEuler(prefix + "Body/Torso", keys([](const Pose& p) { return p.torso; }), smooth);
  clip->addEuler(prefix + "Body/Torso/Head", keys([](const Pose& p) { return p.head; }), smooth);
  clip->addEuler(prefix + "Body/Torso/ArmL", keys([](const Pose& p) { return p.armL; }), smooth);
  clip->addEuler(prefix + "Body/Torso/ArmR", keys([](const Pose& p) { return p.armR; }), smooth);
  clip->addEuler(prefix + "Body/LegL", keys([](const Pose& p) { return p.legL; }), smooth);
  clip->addEuler(prefix + "Body/LegR", keys([](const Pose& p) { return p.legR; }), smooth);
  return clip;
}

}  // namespace assets
