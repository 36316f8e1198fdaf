// Clip sampling, the clip player's play/stop rules, wrap modes, freezing and frame placement.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/systems/animation.h"

using namespace platform;

namespace {

// One fixed step, so frame counts turn directly into clip time: 30 frames are 0.5 s.
constexpr float kDt = 1.0f / 60;

// A clip that slides the child "body" along x from 0 to 1 over its length.
std::shared_ptr<AnimationClip> slide(const std::string& name, float length, WrapMode wrap) {
  // With linear keys at both ends, x equals the fraction of the lap already played. Tests read the
  // pose as progress: 12 steps of a 0.5 s clip give 0.2 / 0.5 = 0.4.
  auto c = std::make_shared<AnimationClip>(name, length, wrap);
  c->addPosition("body", {{0, {0, 0, 0}}, {length, {1, 0, 0}}});
  return c;
}

// Members are built in the order they are declared, so the engine must stay first: the runner and
// the objects all refer to it. The player sits on the root, and the child's name has to match the
// channel path "body" used by slide().
struct Rig {
  Engine engine{{.seed = 1, .logToStderr = false}};
  HeadlessRunner runner{engine, kDt};
  GameObject& root = engine.createObject("rig");
  GameObject& body = engine.createObject("body", &root);
  ClipPlayer& player = root.addComponent<ClipPlayer>();

  float x() const { return body.transform().localPosition().x; }
};

}  // namespace

TEST(ClipChannel, SamplesLinearSmoothAndClampedEnds) {
  ClipChannel c;
  // Each segment moves one axis only. At 0.25 x is a quarter of 4, and at 1.5 y is half of 8, so a
  // wrong choice of segment shows up at once.
  c.keys = {{0, {0, 0, 0}}, {1, {4, 0, 0}}, {2, {4, 8, 0}}};
  EXPECT_FLOAT_EQ(c.sample(-1).x, 0);  // before the first key
  EXPECT_FLOAT_EQ(c.sample(0.25f).x, 1);
  EXPECT_FLOAT_EQ(c.sample(1.5f).y, 4);
  EXPECT_FLOAT_EQ(c.sample(9).y, 8);  // after the last key
  c.interpolation = Interpolation::Smooth;
  // Smoothstep is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. At the middle it meets
  // the linear value, so only the quarter point tells the two modes apart.
  EXPECT_FLOAT_EQ(c.sample(0.25f).x, 4 * 0.15625f);  // smoothstep(0.25)
  EXPECT_FLOAT_EQ(c.sample(0.5f).x, 2);

  ClipChannel r;
  r.property = ClipProperty::Rotation;
  r.quatKeys = {{0, quatFromEuler({0, 0, 0})}, {1, quatFromEuler({0, 90, 0})}};
  Quat half = r.sampleRotation(0.5f);
  // A quaternion and its negative are the same rotation, so the sign of the dot product is dropped
  // and a magnitude of 1 means equal.
  EXPECT_NEAR(std::abs(glm::dot(half, quatFromEuler({0, 45, 0}))), 1.0f, 1e-5f);
}

TEST(AnimationClip, KeysAreSortedAndLengthHasAFloor) {
  // Normalized time is a fraction of the length, so a length of zero has to be raised above zero.
  AnimationClip c("c", 0, WrapMode::Loop);
  EXPECT_GT(c.length(), 0.0f);
  // The later key is given first. Halfway between scales 1 and 2 the sample is 1.5 only if the
  // keys were put in time order.
  c.addScale("", {{1, {2, 2, 2}}, {0, {1, 1, 1}}});
  EXPECT_FLOAT_EQ(c.channels()[0].sample(0.5f).x, 1.5f);
}

TEST(ClipPlayer, PlayDoesNotRewindAPlayingClip) {
  Rig r;
  r.player.addClip(slide("run", 1, WrapMode::Loop));
  r.player.addClip(slide("turn", 1, WrapMode::ClampForever));
  ASSERT_TRUE(r.player.play("run"));
  r.runner.run(30);  // 0.5 s
  ASSERT_NEAR(r.player.normalizedTime("run"), 0.5f, 1e-4f);
  // Asked again every frame, as a state method does: it goes on.
  for (int i = 0; i < 12; ++i) {
    r.player.play("run");
    r.runner.step();
  }
  // Twelve more steps add 0.2 to the 0.5 already played. If play() rewound a running clip, only
  // the last step would be left, about 0.017.
  EXPECT_NEAR(r.player.normalizedTime("run"), 0.7f, 1e-4f);
  EXPECT_NEAR(r.x(), 0.7f, 1e-4f);

  // Another clip stops and rewinds it; coming back starts it over.
  r.player.play("turn");
  EXPECT_FALSE(r.player.isPlaying("run"));
  EXPECT_EQ(r.player.normalizedTime("run"), 0.0f);
  r.runner.run(5);
  r.player.play("run");
  EXPECT_FALSE(r.player.isPlaying("turn"));
  r.runner.step();
  // One step from zero. A clip that had merely been paused would stand near 0.717 instead.
  EXPECT_NEAR(r.player.normalizedTime("run"), kDt, 1e-4f);
}

TEST(ClipPlayer, WrapModesAndSpeed) {
  struct Case {
    WrapMode wrap;
    float speed;
    int frames;
    // Laps since the start, not wrapped back to 0..1: 42 steps are 0.7 s, and 0.7 / 0.5 gives 1.4,
    // while the pose uses only the 0.4. Speed multiplies the time: 24 steps at speed 2 give 0.8 /
    // 0.5 = 1.6.
    float normalized;  // afterwards
    bool playing;
    float x;  // pose of the child
  };
  // A clip of 0.5 s, 1/60 s steps.
  const Case cases[] = {
      {WrapMode::Loop, 1, 42, 1.4f, true, 0.4f},          // second lap
      {WrapMode::Loop, 2, 24, 1.6f, true, 0.6f},          // twice as fast
      {WrapMode::ClampForever, 1, 60, 2.0f, true, 1.0f},  // holds the end pose, time goes on
      {WrapMode::ClampForever, 0.5f, 24, 0.4f, true, 0.4f},
      {WrapMode::Once, 1, 12, 0.4f, true, 0.4f},
      {WrapMode::Once, 1, 36, 0.0f, false, 1.0f},  // ended: stopped, rewound, end pose kept
  };
  for (const Case& c : cases) {
    Rig r;
    // addClip returns the player's state for the clip, and the speed is set there rather than on
    // the clip itself.
    r.player.addClip(slide("c", 0.5f, c.wrap)).speed = c.speed;
    r.player.play("c");
    r.runner.run(static_cast<std::uint64_t>(c.frames));
    SCOPED_TRACE(testing::Message() << "wrap " << static_cast<int>(c.wrap) << " speed " << c.speed);
    EXPECT_NEAR(r.player.normalizedTime("c"), c.normalized, 1e-3f);
    EXPECT_EQ(r.player.isPlaying("c"), c.playing);
    // Without a name the question covers the whole player. It holds a single clip here, so both
    // answers must agree.
    EXPECT_EQ(r.player.isPlaying(), c.playing);
    EXPECT_NEAR(r.x(), c.x, 1e-3f);
  }
}

TEST(ClipPlayer, OnceClipPlayedAgainAfterItEndedStartsOver) {
  Rig r;
  r.player.addClip(slide("hop", 0.1f, WrapMode::Once));
  r.player.play("hop");
  // Six steps are 0.1 s, exactly the clip's length, where rounding could fall either way. The
  // seventh is clearly past the end.
  r.runner.run(7);
  ASSERT_FALSE(r.player.isPlaying("hop"));
  r.player.play("hop");
  r.runner.step();
  EXPECT_NEAR(r.player.normalizedTime("hop"), kDt / 0.1f, 1e-4f);
}

TEST(ClipPlayer, DisabledPlayerFreezesItsClips) {
  Rig r;
  r.player.addClip(slide("c", 1, WrapMode::Loop));
  r.player.play("c");
  r.runner.run(12);
  r.player.setEnabled(false);
  r.body.transform().setLocalPosition({5, 0, 0});  // nothing may overwrite this while frozen
  r.runner.run(10);
  // The 12 steps before the freeze give 0.2. The ten frozen ones would have brought it to about
  // 0.367.
  EXPECT_NEAR(r.player.normalizedTime("c"), 0.2f, 1e-4f);
  EXPECT_TRUE(r.player.isPlaying("c"));
  EXPECT_FLOAT_EQ(r.x(), 5);
  r.player.setEnabled(true);
  r.runner.step();
  EXPECT_NEAR(r.player.normalizedTime("c"), 0.2f + kDt, 1e-4f);
  // The pose is computed from clip time and written over the 5 set by hand, not added to it.
  EXPECT_NEAR(r.x(), 0.2f + kDt, 1e-4f);

  // An inactive object and a stopped clock freeze it as well.
  r.root.setActive(false);
  r.runner.run(5);
  r.root.setActive(true);
  r.engine.time().setTimeScale(0);
  r.runner.run(5);
  // Both runs of five steps are checked together: one under an inactive root, the other with the
  // time scale at 0. Neither may add to the clip's time.
  EXPECT_NEAR(r.player.normalizedTime("c"), 0.2f + kDt, 1e-4f);
}

TEST(ClipPlayer, UnknownClipChangesNothingAndLogsOnce) {
  Rig r;
  r.player.addClip(slide("c", 1, WrapMode::Loop));
  r.player.play("c");
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(r.player.play("missing"));
  EXPECT_TRUE(r.player.isPlaying("c"));
  EXPECT_EQ(r.player.state("missing"), nullptr);
  r.player.setSpeed("missing", 3);  // ignored, no crash
  int lines = 0;
  for (const auto& l : r.engine.log().lines()) lines += l.find("missing") != std::string::npos;
  // All five failed plays and the setSpeed call name the same missing clip, yet they share one
  // line, so a caller that asks every frame cannot flood the log.
  EXPECT_EQ(lines, 1);
}

TEST(ClipPlayer, DefaultClipAndPlayAutomatically) {
  Engine engine({.seed = 1, .logToStderr = false});
  auto idle = slide("idle", 1, WrapMode::Loop);
  auto wave = slide("wave", 1, WrapMode::Loop);
  // The builder captures the clips by reference, so they must outlive every instantiate() of this
  // prefab.
  Prefab prop("prop", [&](Engine& e) -> GameObject& {
    auto& o = e.createObject("prop");
    e.createObject("body", &o);
    auto& p = o.addComponent<ClipPlayer>();
    p.addClip(idle);
    p.addClip(wave);
    p.setDefaultClip("wave");
    p.setPlayAutomatically(true);
    // Still being built: it has not woken yet.
    EXPECT_FALSE(p.isPlaying());
    return o;
  });
  auto& o = engine.instantiate(prop);
  auto* p = o.getComponent<ClipPlayer>();
  // The automatic play happens as the object wakes inside instantiate(), so no engine step is
  // needed before this check. The clip is the default one, not the first added.
  EXPECT_TRUE(p->isPlaying("wave"));
  EXPECT_FALSE(p->isPlaying("idle"));
  p->stop();
  EXPECT_FALSE(p->isPlaying());
  // Without a name, play() takes the default clip, here "wave".
  EXPECT_TRUE(p->play());
  EXPECT_TRUE(p->isPlaying("wave"));
}

namespace {
// Reads the child's x in its frame tick and late tick.
struct Watcher : Behaviour {
  // Must be set before the first step, since both ticks read through it without a check.
  Transform* body = nullptr;
  std::vector<float> ticks, lates;
  void onTick() override { ticks.push_back(body->localPosition().x); }
  void onLateTick() override { lates.push_back(body->localPosition().x); }
};
}  // namespace

TEST(AnimationSystem, PosesAfterFrameTicksBeforeLateTicks) {
  Rig r;
  auto& w = r.root.addComponent<Watcher>();
  w.body = &r.body.transform();
  r.player.addClip(slide("c", 1, WrapMode::Loop));
  r.player.play("c");
  r.runner.run(3);
  ASSERT_EQ(w.lates.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The player writes its pose between the two ticks. Over three frames the late ticks see 1, 2
    // and 3 steps of movement, and the frame ticks 0, 1 and 2.
    EXPECT_NEAR(w.lates[i], kDt * static_cast<float>(i + 1), 1e-5f);
    EXPECT_NEAR(w.ticks[i], kDt * static_cast<float>(i), 1e-5f);  // last frame's pose
  }
}

TEST(AnimationSystem, SurvivesDestroyedPlayersAndTargets) {
  Rig r;
  auto clip = slide("c", 1, WrapMode::Loop);
  r.player.addClip(clip);
  r.player.play("c");
  auto& other = r.engine.createObject("other");
  // Both players share one clip object, so destroying this one must leave the clip usable for the
  // rig. This object has no child named "body" either.
  other.addComponent<ClipPlayer>().addClip(clip);
  other.getComponent<ClipPlayer>()->play();
  r.runner.step();
  auto& sys = r.engine.system<AnimationSystem>();
  EXPECT_EQ(sys.playerCount(), 2u);
  r.engine.destroy(other);
  r.engine.destroy(r.body);  // the rig's target goes: its channel is skipped
  r.runner.run(3);
  EXPECT_EQ(sys.playerCount(), 1u);
  // One step before the destruction and three after it: the clip's time runs on although its only
  // channel has no target.
  EXPECT_NEAR(r.player.normalizedTime("c"), 4 * kDt, 1e-4f);

  // A part that arrives later under the same path is animated again.
  auto& body2 = r.engine.createObject("body", &r.root);
  r.runner.step();
  // The fifth step. The new child takes up the pose at the clip's current time instead of starting
  // at 0.
  EXPECT_NEAR(body2.transform().localPosition().x, 5 * kDt, 1e-4f);
}

TEST(AnimationSystem, ChannelsDriveEveryProperty) {
  Rig r;
  auto& arm = r.engine.createObject("arm", &r.body);
  auto c = std::make_shared<AnimationClip>("pose", 1, WrapMode::ClampForever);
  // Paths start at the player's own object: the empty path is the root itself, and a slash goes
  // down to a grandchild. The checks read local values, so the root's turn does not leak into the
  // arm's angle.
  c->addEuler("body/arm", {{0, {0, 0, 0}}, {1, {0, 90, 0}}});
  c->addScale("body", {{0, {1, 1, 1}}, {1, {3, 3, 3}}});
  c->addRotation("", {{0, quatFromEuler({0, 0, 0})}, {1, quatFromEuler({0, 0, 90})}});
  r.player.addClip(c);
  r.player.play("pose");
  r.runner.run(30);  // half way
  EXPECT_NEAR(arm.transform().localEulerAngles().y, 45, 1e-3f);
  EXPECT_NEAR(r.body.transform().localScale().x, 2, 1e-4f);
  EXPECT_NEAR(r.root.transform().localEulerAngles().z, 45, 1e-3f);
}
