/*
 * Builds the runner's clips from whole-body poses. Small helpers make a pose from a few numbers;
 * the clip blocks copy one, override the fields that differ and hand timed keys to poseClip. Clips
 * meant to follow each other meet in a common pose, such as tuck() between the jump clips or
 * surf(0) between the carpet clips, so changing a helper affects both sides of a join. A negative
 * x angle swings a limb forward, while a positive one leans the body forward.
 */
#include "assets/runner_clips.h"

#include "assets/pose_clip.h"

namespace assets {

using platform::Vec3;
using platform::WrapMode;

namespace {

// Used by every clip except Idle, Run, Fly and Plane, which loop. The last key of such a clip
// therefore matters as the pose it rests in.
constexpr WrapMode kHold = WrapMode::ClampForever;

// A running stride at phase 0 (left leg forward) and its mirror half a stride later.
Pose stride(float swing, float bob) {
  // Arms swing against the legs at nine tenths of their angle: a swing of 42 puts the left leg at
  // -42 and the left arm at 37.8.
  Pose p;
  p.body = {0, bob, 0};
  p.bodyRot = {8, 0, 0};
  p.legL = {-swing, 0, 0};
  p.legR = {swing, 0, 0};
  p.armL = {swing * 0.9f, 0, -4};
  p.armR = {-swing * 0.9f, 0, 4};
  p.head = {-6, 0, 0};
  return p;
}

// The moment between strides: the arms hang without swing, and the legs are nearly together at -10
// and 10.
Pose passing(float bob) {
  Pose p = stride(0, bob);
  p.legL = {-10, 0, 0};
  p.legR = {10, 0, 0};
  return p;
}

// Both quarter points use the same passing pose, so with a swing of 42 the left leg goes through
// -42, -10, 42, -10 and -42. The last key repeats the first to close the loop.
std::vector<TimedPose> runCycle(float length, float swing) {
  const float q = length / 4;
  return {{0, stride(swing, 0)},
          {q, passing(0.07f)},
          {2 * q, mirrored(stride(swing, 0))},
          {3 * q, passing(0.07f)},
          {length, stride(swing, 0)}};
}

// The sign chooses the side. Both arms subtract the lean to offset the roll they inherit from the
// body: at 16 they stand at -26 and -6, at -16 they stand at 6 and 26.
Pose lean(float degrees) {
  Pose p = stride(20, 0.03f);
  p.bodyRot = {8, -degrees * 0.4f, degrees};
  p.torso = {0, 0, degrees * 0.3f};
  p.armL = {-10, 0, -10 - degrees};
  p.armR = {10, 0, 10 - degrees};
  return p;
}

Pose tuck() {
  Pose p;
  p.body = {0, 0.05f, 0};
  p.legL = {-75, 0, 0};
  p.legR = {-45, 0, 0};
  p.armL = {-150, 0, -10};
  p.armR = {-150, 0, 10};
  p.head = {-10, 0, 0};
  return p;
}

Pose landing() {
  Pose p;
  p.body = {0, -0.08f, 0};
  p.bodyRot = {12, 0, 0};
  p.legL = {-25, 0, 0};
  p.legR = {-5, 0, 0};
  p.armL = {20, 0, -25};
  p.armR = {20, 0, 25};
  return p;
}

// Standing on the carpet, side-on like a surfer, arms out for balance.
Pose surf(float sway) {
  // The torso's -20 and the head's -15 turn back the body's 30 degrees of yaw, so the face looks
  // roughly ahead. Both arms subtract the sway to stay near level: at 22 they are at -92 and 48.
  Pose p;
  p.body = {0, -0.06f, 0};
  p.bodyRot = {0, 30, sway};
  p.torso = {10, -20, 0};
  p.legL = {-20, 0, -8};
  p.legR = {15, 0, 8};
  p.armL = {0, 0, -70 - sway};
  p.armR = {0, 0, 70 - sway};
  p.head = {0, -15, 0};
  return p;
}

// Seated in the plane, hands forward on the stick.
Pose seated(float bank) {
  // The head tilts back against the bank by three tenths of it, -7.5 degrees for a bank of 25.
  Pose p;
  p.body = {0, -0.3f, 0};
  p.bodyRot = {0, 0, bank};
  p.legL = {-85, 0, 0};
  p.legR = {-85, 0, 0};
  p.armL = {-70, 0, 8};
  p.armR = {-70, 0, -8};
  p.head = {-5, 0, -bank * 0.3f};
  return p;
}

Pose rest() {
  Pose p;
  p.armL = {0, 0, -5};
  p.armR = {0, 0, 5};
  return p;
}

// Leans fully by 0.12 s and takes the rest of the 0.35 s to return to the stride it began with.
ClipPtr turn(const char* name, float degrees) {
  return poseClip(name, 0.35f, kHold,
                  {{0, stride(25, 0)}, {0.12f, lean(degrees)}, {0.35f, stride(25, 0)}});
}

}  // namespace

RunnerClips makeRunnerClips() {
  RunnerClips c;

  // --- Menu and idle
  {
    Pose breathe = rest();
    breathe.torso = {2, 0, 0};
    breathe.body = {0, -0.01f, 0};
    c.idle = poseClip("Idle", 2.0f, WrapMode::Loop, {{0, rest()}, {1.0f, breathe}, {2.0f, rest()}});
    Pose wave = rest();
    wave.armR = {0, 0, 150};
    Pose wave2 = wave;
    wave2.armR = {0, 0, 120};
    wave2.head = {0, 10, 5};
    c.idle2 = poseClip(
        "Idle2", 1.6f, kHold,
        {{0, rest()}, {0.3f, wave}, {0.6f, wave2}, {0.9f, wave}, {1.2f, wave2}, {1.6f, rest()}});
    // Serves twice in the clip, as the wind-up before the leap and as the landing after it.
    Pose crouch = rest();
    crouch.body = {0, -0.15f, 0};
    crouch.legL = {-30, 0, 0};
    crouch.legR = {-30, 0, 0};
    Pose cheer = rest();
    cheer.body = {0, 0.35f, 0};
    cheer.armL = {0, 0, -160};
    cheer.armR = {0, 0, 160};
    c.select =
        poseClip("Select", 1.0f, kHold,
                 {{0, rest()}, {0.25f, crouch}, {0.5f, cheer}, {0.75f, crouch}, {1.0f, rest()}});
  }

  // --- Running, turning, jumping
  c.run = poseClip("Run", 0.6f, WrapMode::Loop, runCycle(0.6f, 42));
  c.turnLeft = turn("TurnLeft", 16);
  c.turnRight = turn("TurnRight", -16);
  {
    // The push-off before the leap: a tuck with the hips at standing height and the legs almost
    // straight. The head keeps the tuck's angle.
    Pose down = tuck();
    down.body = {0, 0.0f, 0};
    down.legL = {-20, 0, 0};
    down.legR = {-20, 0, 0};
    down.armL = {-60, 0, -20};
    down.armR = {-60, 0, 20};
    Pose up = tuck();
    c.jumpStart2 =
        poseClip("JumpStart2", 0.3f, kHold, {{0, stride(25, 0)}, {0.08f, down}, {0.3f, up}});
    // The boots jump is a somersault.
    Pose flip = tuck();
    // The half-turn key leads on to 360 degrees, which looks the same as the 0 at which JumpLoop
    // begins.
    flip.bodyRot = {180, 0, 0};
    Pose flipEnd = tuck();
    flipEnd.bodyRot = {360, 0, 0};
    c.jumpStart = poseClip("JumpStart", 0.4f, kHold, {{0, up}, {0.2f, flip}, {0.4f, flipEnd}});
    // Loosens the tuck halfway through JumpLoop, which starts and ends in tuck() to join the clips
    // before and after it.
    Pose hang = tuck();
    hang.legL = {-60, 0, 0};
    hang.legR = {-70, 0, 0};
    hang.armL = {-165, 0, -20};
    hang.armR = {-165, 0, 20};
    c.jumpLoop = poseClip("JumpLoop", 0.3f, kHold, {{0, tuck()}, {0.15f, hang}, {0.3f, tuck()}});
    c.jumpEnd =
        poseClip("JumpEnd", 0.3f, kHold, {{0, tuck()}, {0.18f, landing()}, {0.3f, stride(20, 0)}});
  }

  // --- The roll: a tuck rolled forward once about the hips.
  {
    // The hips sink by 0.2 so that the curled body turns closer to the ground. The keys below
    // differ from this ball only in bodyRot.
    Pose ball = tuck();
    ball.body = {0, -0.2f, 0.05f};
    ball.torso = {60, 0, 0};
    ball.legL = {-110, 0, 0};
    ball.legR = {-110, 0, 0};
    ball.armL = {-100, 0, -15};
    ball.armR = {-100, 0, 15};
    ball.head = {35, 0, 0};
    Pose start = ball;
    start.bodyRot = {20, 0, 0};
    Pose mid = ball;
    mid.bodyRot = {190, 0, 0};
    Pose late = ball;
    late.bodyRot = {340, 0, 0};
    Pose up = stride(20, 0);
    // 368 is a full turn plus the stride's own 8 degree lean. Written as 8, the keyed angle would
    // fall from 340 instead of rising to the end.
    up.bodyRot = {368, 0, 0};
    // The ball is held until just before kRollLength and then unfolds. That key must fall between
    // 0.45 and 0.6 s, so kRollLength has to stay between 0.47 and 0.62.
    c.roll = poseClip(
        "Roll", 0.6f, kHold,
        {{0, start}, {0.25f, mid}, {0.45f, late}, {kRollLength - 0.02f, late}, {0.6f, up}});
  }

  // --- Lava: a hot-footed hop with flapping arms, back into the stride.
  {
    Pose hop = stride(10, 0.35f);
    hop.legL = {-60, 0, 0};
    hop.legR = {-30, 0, 0};
    hop.armL = {-20, 0, -120};
    hop.armR = {-20, 0, 120};
    hop.head = {-20, 0, 0};
    // The lower half of the flap: arms drop from 120 to 80 degrees and the legs trade angles, so
    // alternating the two poses looks like hopping from foot to foot.
    Pose hop2 = hop;
    hop2.body = {0, 0.2f, 0};
    hop2.armL = {-20, 0, -80};
    hop2.armR = {-20, 0, 80};
    hop2.legL = {-30, 0, 0};
    hop2.legR = {-60, 0, 0};
    c.lava = poseClip(
        "Lava", 0.9f, kHold,
        {{0, stride(20, 0)}, {0.2f, hop}, {0.4f, hop2}, {0.6f, hop}, {0.9f, stride(20, 0)}});
  }

  // --- Death: knocked flat on the back.
  {
    Pose hit = rest();
    hit.bodyRot = {-25, 0, 0};
    hit.armL = {-40, 0, -60};
    hit.armR = {-40, 0, 60};
    hit.head = {-20, 0, 0};
    Pose flat = rest();
    // The body turns about the hips, so -90 degrees alone would leave it floating at hip height;
    // the offset brings it down. The pose is keyed twice to lie still at the end.
    flat.body = {0, -0.72f, -0.3f};
    flat.bodyRot = {-90, 0, 0};
    flat.armL = {-10, 0, -80};
    flat.armR = {-10, 0, 80};
    flat.legL = {-10, 0, -10};
    flat.legR = {-20, 0, 10};
    flat.head = {10, 25, 0};
    c.die =
        poseClip("Die", 0.8f, kHold, {{0, stride(20, 0)}, {0.2f, hit}, {0.6f, flat}, {0.8f, flat}});
  }

  // --- Carpet
  {
    c.flyUp = poseClip("FlyUp", 0.8f, kHold, {{0, stride(20, 0)}, {0.3f, tuck()}, {0.8f, surf(0)}});
    // The sway peaks a quarter and three quarters of the way through, giving an even rock to both
    // sides.
    c.fly = poseClip("Fly", 1.6f, WrapMode::Loop,
                     {{0, surf(0)}, {0.4f, surf(6)}, {1.2f, surf(-6)}, {1.6f, surf(0)}});
    c.flyLeft = poseClip("FlyLeft", 0.5f, kHold, {{0, surf(0)}, {0.2f, surf(22)}, {0.5f, surf(0)}});
    c.flyRight =
        poseClip("FlyRight", 0.5f, kHold, {{0, surf(0)}, {0.2f, surf(-22)}, {0.5f, surf(0)}});
  }

  // --- Plane
  {
    c.planeUp =
        poseClip("PlaneUp", 0.8f, kHold, {{0, stride(20, 0)}, {0.3f, tuck()}, {0.8f, seated(0)}});
    Pose bob = seated(0);
    // Added to the seated height rather than assigned, so the hips rise from -0.3 to -0.26 and the
    // runner stays in the seat.
    bob.body.y += 0.04f;
    c.plane =
        poseClip("Plane", 1.0f, WrapMode::Loop, {{0, seated(0)}, {0.5f, bob}, {1.0f, seated(0)}});
    // Banks to 25 degrees in 0.2 s and levels out to seated(0), the pose where Plane begins and
    // PlaneUp ends.
    c.planeLeft =
        poseClip("PlaneLeft", 0.5f, kHold, {{0, seated(0)}, {0.2f, seated(25)}, {0.5f, seated(0)}});
    c.planeRight = poseClip("PlaneRight", 0.5f, kHold,
                            {{0, seated(0)}, {0.2f, seated(-25)}, {0.5f, seated(0)}});
  }
  return c;
}

}  // namespace assets
