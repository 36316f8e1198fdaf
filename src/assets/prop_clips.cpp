/*
 * Builds the clips for the zombie, the coin and two props. The zombie's clips go through poseClip
 * as full poses derived from shamble, while the others key single pivots by path. The looping
 * clips begin and end in the same orientation, so the wrap does not show.
 */
#include "assets/prop_clips.h"

#include "assets/pose_clip.h"

namespace assets {

using platform::Vec3;
using platform::Vec3Key;
using platform::WrapMode;

namespace {

// Swing is in degrees and drives the legs in opposition, with small shares for arms and body roll.
// A swing of 34 puts the legs at -34 and 34, the arms at -88.2 and -101.8, and the roll at 4.08.
Pose shamble(float swing, float bob) {
  Pose p;
  p.body = {0, bob, 0};
  p.bodyRot = {14, 0, swing * 0.12f};
  p.legL = {-swing, 0, 0};
  p.legR = {swing, 0, 0};
  p.armL = {-95 + swing * 0.2f, 0, 6};
  p.armR = {-95 - swing * 0.2f, 0, -6};
  p.head = {10, 0, 12};
  return p;
}

}  // namespace

// The body is highest at the quarter points, where the legs pass each other, and lowest at full
// swing.
ClipPtr makeZombieRun() {
  const float len = 0.7f;
  return poseClip("ZombieRun", len, WrapMode::Loop,
                  {{0, shamble(34, 0)},
                   {len / 4, shamble(0, 0.06f)},
                   {len / 2, shamble(-34, 0)},
                   {3 * len / 4, shamble(0, 0.06f)},
                   {len, shamble(34, 0)}},
                  std::string(kZombieModel) + "/");
}

// The arms sweep from -150 to -60 degrees in 0.35 s; the repeated swipe key holds them down until
// 0.55 s before they rise again.
ClipPtr makeZombieAttack() {
  Pose reach = shamble(10, 0.05f);
  reach.bodyRot = {25, 0, 0};
  reach.armL = {-150, 0, 20};
  reach.armR = {-150, 0, -20};
  Pose swipe = shamble(-10, 0);
  swipe.bodyRot = {35, 0, 0};
  swipe.armL = {-60, 0, -10};
  swipe.armR = {-60, 0, 10};
  swipe.head = {25, 0, -10};
  return poseClip("ZombieAttack", 0.8f, WrapMode::Loop,
                  {{0, reach}, {0.35f, swipe}, {0.55f, swipe}, {0.8f, reach}},
                  std::string(kZombieModel) + "/");
}

ClipPtr makeCoinSpin() {
  auto clip = std::make_shared<platform::AnimationClip>("CoinSpin", 1.0f, WrapMode::Loop);
  clip->addEuler("", {{0, Vec3(0, 0, 0)}, {0.5f, Vec3(0, 180, 0)}, {1.0f, Vec3(0, 360, 0)}});
  return clip;
}

// The forequarters drop from -26 to 2 degrees between 0.75 s and kMamontStamp, a fall of 0.1 s.
// The constant is itself a key time here and for the head, so it must stay between 0.75 and 1.0 to
// keep the keys in order.
ClipPtr makeMamont() {
  auto clip = std::make_shared<platform::AnimationClip>("Mamont", 2.0f, WrapMode::Once);
  const auto smooth = platform::Interpolation::Smooth;
  clip->addEuler("Front",
                 {{0, Vec3(0)},
                  {0.6f, Vec3(-24, 0, 0)},
                  {0.75f, Vec3(-26, 0, 0)},
                  {kMamontStamp, Vec3(2, 0, 0)},
                  {1.0f, Vec3(0)},
                  {2.0f, Vec3(0)}},
                 smooth);
  clip->addEuler("Front/Head",
                 {{0, Vec3(0)},
                  {0.6f, Vec3(-15, 0, 0)},
                  {kMamontStamp, Vec3(10, 0, 0)},
                  {1.4f, Vec3(0, 0, 0)},
                  {2.0f, Vec3(0)}},
                 smooth);
  clip->addEuler("Front/Head/Trunk",
                 {{0, Vec3(0)},
                  {0.5f, Vec3(-80, 0, 0)},
                  {0.8f, Vec3(-95, 0, 0)},
                  {1.2f, Vec3(-20, 0, 0)},
                  {2.0f, Vec3(0)}},
                 smooth);
  return clip;
}

// The swing fades from 20 to 15 degrees and starts and ends at zero, so the arms finish where they
// began.
ClipPtr makeScarecrowWave() {
  auto clip = std::make_shared<platform::AnimationClip>("Wave", 1.5f, WrapMode::Once);
  clip->addEuler("Arms",
                 {{0, Vec3(0)},
                  {0.3f, Vec3(0, 0, 20)},
                  {0.75f, Vec3(0, 0, -20)},
                  {1.2f, Vec3(0, 0, 15)},
                  {1.5f, Vec3(0)}},
                 platform::Interpolation::Smooth);
  return clip;
}

}  // namespace assets
