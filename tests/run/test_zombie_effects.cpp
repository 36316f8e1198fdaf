// The chasing zombie, and the small effect and prop helpers.
#include <gtest/gtest.h>

#include "run/animation_pah.h"
#include "run/destroy_effect.h"
#include "run/fx_die.h"
#include "run/set_animation_speed.h"
#include "run/zombie_controller.h"
#include "support/run_world.h"

using fixtures::RunHarness;

namespace {

// The zombie tests add a zombie with two clips and a body mesh to the run world, then set the
// run's flags or make the runner stumble and see how ZombieController answers. It does so through
// the body's visibility, the distance behind the runner, the clip and the growl, which ZombieView
// reads from the live objects. Flags take effect in a frame, so a step comes between a change and
// its check. The Effects tests attach one small component to a plain object and let time pass.
fixtures::HarnessOptions withZombie(float floorEnd = 2000) {
  fixtures::HarnessOptions o;
  o.floorEnd = floorEnd;
  o.extra = [](platform::Engine& e) {
    auto& z = e.createObject("Zombie");
    auto& player = z.addComponent<platform::ClipPlayer>();
    player.addClip(fixtures::clip("ZombieRun", 0.6f, platform::WrapMode::Loop));
    player.addClip(fixtures::clip("ZombieAttack", 0.6f, platform::WrapMode::Loop));
    // The mesh sits on a child, so hiding it leaves the zombie's own object active and findable.
    auto& mesh = fixtures::child(e, "Body", z);
    auto& renderer = mesh.addComponent<platform::MeshRenderer>(
        platform::makeBox({0.5f, 1.8f, 0.5f}), std::make_shared<platform::Material>());
    z.addComponent<run::ZombieController>().meshZombie = renderer;
  };
  return o;
}

// Holds the harness by reference and looks the zombie up on each call, so it must not outlive the
// harness.
struct ZombieView {
  RunHarness& h;
  platform::GameObject& z() { return *h.engine.find("Zombie"); }
  bool visible() {
    return z()
        .transform()
        .find("Body")
        ->gameObject()
        .getComponent<platform::MeshRenderer>()
        ->visible();
  }
  // The runner heads towards greater z, so a positive result means the zombie is at its back.
  float behind() { return h.z() - z().transform().position().z; }
  platform::ClipPlayer& clips() { return *z().getComponent<platform::ClipPlayer>(); }
  // Counts from the start of the run, so later chases add to the total.
  int growls() { return h.countPlayed("Zomb.wav"); }
};

}  // namespace

TEST(Zombie, ChasesAtTheStartAndGrowlsOnlyAfterOnePointTwoSeconds) {
  RunHarness h(withZombie());
  ZombieView zv{h};
  EXPECT_TRUE(zv.visible());
  EXPECT_FLOAT_EQ(zv.behind(), 1.5f);
  EXPECT_TRUE(zv.clips().isPlaying("ZombieRun"));
  // 1.15 seconds is just short of the 1.2 second delay; the 0.1 below brings it to 1.25, just
  // past.
  h.seconds(1.15f);
  EXPECT_EQ(zv.growls(), 0);
  h.seconds(0.1f);
  EXPECT_EQ(zv.growls(), 1);
  // The chase ends five seconds in: the zombie drops back out of sight.
  ASSERT_TRUE(h.outlastChase());
  h.step();
  EXPECT_FALSE(zv.visible());
  EXPECT_FLOAT_EQ(zv.behind(), 5);
  EXPECT_EQ(zv.growls(), 1);
}

TEST(Zombie, AStumbleBringsItBackWithOneGrowl) {
  RunHarness h(withZombie());
  ZombieView zv{h};
  ASSERT_TRUE(h.outlastChase());
  h.step();
  ASSERT_FALSE(zv.visible());
  // The wall stands in the right lane beside the runner, so the swipe meets its side and causes a
  // stumble, not a death.
  fixtures::obstacle(h.engine, 2, h.z() - 2, 60);
  h.swipeRight();
  ASSERT_TRUE(testing_support::runUntil(
      h, [&] { return h.state().zombieFollow; }, 30, "the side hit to start the chase"));
  h.step();
  EXPECT_TRUE(zv.visible());
  EXPECT_FLOAT_EQ(zv.behind(), 1.5f);
  // Long enough for the growl's 1.2 second delay, and for a wrong second growl to show.
  h.seconds(2);
  EXPECT_EQ(zv.growls(), 2);  // the opening chase's and this one's
}

TEST(Zombie, EachChaseLastsFiveSeconds) {
  struct Case {
    const char* start;
    void (*begin)(RunHarness&);
  };
  const Case cases[] = {
      {"the run start", [](RunHarness&) {}},
      {"a side hit",
       [](RunHarness& h) {
         ASSERT_TRUE(h.outlastChase());
         fixtures::obstacle(h.engine, 2, h.z() - 2, 60);  // a wall along the right lane
         h.swipeRight();
         ASSERT_TRUE(testing_support::runUntil(
             h, [&] { return h.state().zombieFollow; }, 30, "the wall to stumble the runner"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    RunHarness h(withZombie());
    ZombieView zv{h};
    c.begin(h);
    // An ASSERT that fails inside begin returns only from that lambda, so the test has to stop
    // itself here.
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(zv.visible());
    int frames = 0;
    ASSERT_TRUE(testing_support::runUntil(
        h, [&] { return !zv.visible(); }, 600, "the zombie to drop out of sight", &frames));
    // At 60 frames a second five seconds is 300 frames; 0.05 allows three either way.
    EXPECT_NEAR(frames / 60.0f, 5, 0.05f);
    EXPECT_FALSE(h.state().iDie);
  }
}

TEST(Zombie, AttacksOnDeathWithoutGrowlingAgain) {
  RunHarness h(withZombie());
  ZombieView zv{h};
  // Gets the opening growl over with, so that any growl at the death would raise the count to 2.
  h.seconds(2);
  ASSERT_EQ(zv.growls(), 1);
  h.state().iDie = true;
  h.step();
  EXPECT_TRUE(zv.visible());
  EXPECT_FLOAT_EQ(zv.behind(), 1.7f);
  EXPECT_TRUE(zv.clips().isPlaying("ZombieAttack"));
  EXPECT_NEAR(zv.clips().speed("ZombieAttack"), 0.65f, 1e-6f);
  // A save: the chase mode returns without a hidden frame, so no new growl.
  h.state().iDie = false;
  h.step(10);
  EXPECT_TRUE(zv.clips().isPlaying("ZombieRun"));
  EXPECT_EQ(zv.growls(), 1);
}

TEST(Zombie, ModeTable) {
  struct Case {
    // The first five fields are the flags set on the run, the last three what the zombie must show
    // for them.
    bool iDie, iFly, iJump, iPlane, chase;
    bool visible;
    float behind;
    const char* clip;
  };
  const Case cases[] = {
      {true, false, false, false, false, true, 1.7f, "ZombieAttack"},
      {true, false, true, false, false, false, 5, "ZombieRun"},   // died in mid-jump, no chase
      {true, false, true, false, true, true, 1.5f, "ZombieRun"},  // died in mid-jump, chased
      {false, true, false, false, true, false, 5, "ZombieRun"},   // flying hides it
      {true, true, false, false, true, false, 5, "ZombieRun"},    // even a death in flight
      {true, false, false, true, true, false, 5, "ZombieRun"},    // or on the plane
      {false, false, false, true, true, false, 5, "ZombieRun"},   // so does the plane
      {false, false, false, false, true, true, 1.5f, "ZombieRun"},
      {false, false, false, false, false, false, 5, "ZombieRun"},
  };
  for (const Case& c : cases) {
    // A new harness for each row keeps the flags and the zombie's mode from carrying over.
    RunHarness h(withZombie());
    ZombieView zv{h};
    h.step();
    run::RunState& s = h.state();
    s.iDie = c.iDie;
    s.iFly = c.iFly;
    s.iJump = c.iJump;
    s.iPlane = c.iPlane;
    s.zombieFollow = c.chase;
    // Only the zombie's late tick is under test: hold the runner's own flags still.
    h.controller().setEnabled(false);
    h.step();
    // c refers into the array, so the subtraction gives the row's index, counted from 0, for the
    // failure message.
    EXPECT_EQ(zv.visible(), c.visible) << &c - cases;
    EXPECT_FLOAT_EQ(zv.behind(), c.behind) << &c - cases;
    EXPECT_TRUE(zv.clips().isPlaying(c.clip)) << &c - cases;
  }
}

TEST(Zombie, StopsFollowingBelowMinusOne) {
  // The floor ends at 12 instead of 2000, so the runner soon drops off it.
  RunHarness h(withZombie(12));
  ZombieView zv{h};
  ASSERT_TRUE(testing_support::runUntil(
      h, [&] { return h.body().position().y < -1; }, 600, "the runner to fall below -1"));
  const platform::Vec3 stood = zv.z().transform().position();
  h.seconds(1);
  // Exact equality is meant: the zombie must not move at all while the runner falls on.
  EXPECT_EQ(zv.z().transform().position(), stood);
}

TEST(Zombie, FollowsSidewaysWithLag) {
  RunHarness h(withZombie());
  ZombieView zv{h};
  h.swipeLeft();
  const float x = zv.z().transform().position().x;
  EXPECT_LT(x, 0);
  // Both are on their way to -2 and the runner leads, so the zombie's x lies between the runner's
  // and 0.
  EXPECT_GT(x, h.body().position().x);
  h.seconds(2);
  EXPECT_NEAR(zv.z().transform().position().x, -2, 0.01f);
}

TEST(Effects, FxDieSpinsByItsRatePerSecond) {
  fixtures::HarnessOptions o;
  o.extra = [](platform::Engine& e) {
    e.createObject("Spark").addComponent<run::FX_Die>().rotation = {0, 90, 0};
  };
  RunHarness h(o);
  h.seconds(1);
  // At 90 degrees a second one frame turns 1.5 degrees, so the tolerance of 2 forgives one frame
  // more or less.
  EXPECT_NEAR(h.engine.find("Spark")->transform().eulerAngles().y, 90, 2);
}

TEST(Effects, DestroyEffectRemovesItsObjectAfterItsTime) {
  RunHarness h;
  auto& puff = h.engine.createObject("Puff");
  puff.addComponent<run::DestroyEffect>().time = 0.5f;
  // The handle turns false once the object is destroyed. The puff reference cannot tell, and must
  // not be used after that.
  platform::Handle<platform::GameObject> handle = puff;
  h.seconds(0.45f);
  EXPECT_TRUE(handle);
  // 0.45 and 0.1 make 0.55 seconds, just past the 0.5 set above.
  h.seconds(0.1f);
  EXPECT_FALSE(handle);
}

TEST(Effects, SetAnimationSpeedSlowsThePropAndStopsItOnDeath) {
  RunHarness h;
  auto& prop = h.engine.createObject("Windmill");
  auto& player = prop.addComponent<platform::ClipPlayer>();
  player.addClip(fixtures::clip("Turn", 1, platform::WrapMode::Loop));
  player.play();
  prop.addComponent<run::SetAnimationSpeed>();
  h.step();
  EXPECT_EQ(player.speed("Turn"), 0.5f);
  EXPECT_TRUE(player.isPlaying("Turn"));
  h.state().iDie = true;
  h.step();
  EXPECT_FALSE(player.isPlaying());
  h.state().iDie = false;
  h.step(10);
  // The stop is for good: unlike the zombie, the prop does not start again when the runner is
  // saved.
  EXPECT_FALSE(player.isPlaying());
}

TEST(Effects, AnimationPahRestartsTheAnimatorAtSceneStart) {
  RunHarness h;
  auto& target = h.engine.createObject("Crowd");
  auto& animator = target.addComponent<platform::StateAnimator>();
  // Switched off first, so that finding it enabled after the step proves the component did it.
  animator.setEnabled(false);
  h.engine.createObject("Restart").addComponent<run::AnimationPah>().anim = target;
  h.step();
  EXPECT_TRUE(animator.enabled());
  EXPECT_EQ(animator.rebindCount(), 1);
}
