// The magnet's pull of coins towards the absorb point, and the reveal volume.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "pickups/coin_rotation.h"
#include "pickups/magnet.h"
#include "platform/systems/animation.h"
#include "support/run_until.h"
#include "support/track_world.h"

using namespace platform;

namespace {

// A magnet away from everything, so its stay events come only from the test.
struct MagnetScene {
  // The engine comes before the runner that is built from it, so it is also destroyed after it.
  Engine engine{{.seed = 2, .logToStderr = false}};
  HeadlessRunner runner;
  Handle<pickups::Magnet> magnet;
  Handle<GameObject> absorbPos;

  explicit MagnetScene(float frameTime = 1.0f / 60) : runner(engine, frameTime) {
    // The builder captures this and fills both handles as it runs, so they are usable only after
    // the load, and the scene has to stay where it was constructed.
    engine.scenes().registerSimple("M", [this](Engine& e) {
      auto& m = e.createObject("MagnetVolume");
      m.transform().setPosition({0, 0, -500});
      // The volume gets no collider; the tests call onTriggerStay themselves.
      magnet = m.addComponent<pickups::Magnet>();
      // Left at the origin, from which the tests' distances of 20 and 40 are measured.
      absorbPos = e.createObject("AbsorbPos");
      magnet->magnetAbsorbPos = absorbPos;
    });
    engine.scenes().load("M");
    runner.run(5);  // a steady smoothed frame time
    run::runState(engine).speed = 3.5f;
    run::runState(engine).iMagnet = true;
  }
};

// Returns the collider because onTriggerStay takes one. The reference is good only while the coin
// object lives.
Collider& makeCoin(Engine& e, Vec3 at) {
  return *fixtures::spawnPickup(e, "Coin", at).getComponent<Collider>();
}

}  // namespace

TEST(Magnet, ACoinComesInFasterTheFasterTheRunAndArrivesAtFourFifthsOfItsSize) {
  struct Case {
    float speed;
    float frameTime;
    int frames;  // pull steps until the coin, 20 away, is within 4 of the absorb point
  };
  // Each step takes speed x step time of the way left, so the top speed (30) halves it. A
  // 30 Hz display draws every second step: the same pull, half the frames.
  const Case cases[] = {{3.5f, 1.0f / 60, 27}, {3.5f, 1.0f / 30, 14}, {30, 1.0f / 60, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("speed " + std::to_string(c.speed) + ", frame " + std::to_string(c.frameTime));
    MagnetScene s(c.frameTime);
    run::runState(s.engine).speed = c.speed;
    Collider& coin = makeCoin(s.engine, {0, 0, 20});
    auto gap = [&] {
      return glm::distance(coin.transform().position(), s.absorbPos->transform().position());
    };
    s.magnet->onTriggerStay(coin);  // the first step comes at once
    float last = gap();
    float lastScale = coin.transform().localScale().x;
    EXPECT_LT(last, 20);
    int frames = 1;
    ASSERT_TRUE(testing_support::runUntil(
        [&] {
          s.runner.step();
          // Straight in and ever smaller: no step overshoots or grows the coin.
          EXPECT_LT(gap(), last);
          EXPECT_LT(coin.transform().localScale().x, lastScale);
          last = gap();
          lastScale = coin.transform().localScale().x;
          ++frames;
        },
        [&] { return !s.magnet->isLoop; }, 100, "the coin to arrive"));
    EXPECT_EQ(frames, c.frames);
    EXPECT_LT(gap(), 4);
    EXPECT_EQ(coin.transform().position().x, 0);
    // The shrink runs at a sixth of the pull, whatever the speed.
    EXPECT_NEAR(coin.transform().localScale().x, 0.79f, 0.02f);
  }
}

TEST(Magnet, PullStopsOnceTheCoinIsWithinFour) {
  MagnetScene s;
  Collider& c = makeCoin(s.engine, {0, 0, 20});
  s.magnet->onTriggerStay(c);
  ASSERT_TRUE(testing_support::runUntil(
      s.runner, [&] { return !s.magnet->isLoop; }, 1000, "the pull to end"));
  // At the default speed and frame time, step 26 leaves about 4.19 and step 27 about 3.95, so the
  // stop has to lie between 3 and 4.
  const float d = glm::distance(c.transform().position(), s.absorbPos->transform().position());
  EXPECT_LT(d, 4);
  EXPECT_GT(d, 3) << "it stops at the first step inside 4";
  const Vec3 stopped = c.transform().position();
  s.runner.run(10);
  EXPECT_EQ(c.transform().position(), stopped);
}

TEST(Magnet, NoPullWhileOffOrPausedButARunningPullGoesOn) {
  MagnetScene s;
  Collider& c = makeCoin(s.engine, {0, 0, 40});
  run::runState(s.engine).iMagnet = false;
  s.magnet->onTriggerStay(c);
  EXPECT_FALSE(s.magnet->isLoop);
  run::runState(s.engine).iMagnet = true;
  run::runState(s.engine).pause = true;
  s.magnet->onTriggerStay(c);
  EXPECT_FALSE(s.magnet->isLoop);
  // A pull makes its first step inside onTriggerStay, so if either refused call had started one,
  // the coin would have moved already.
  EXPECT_EQ(c.transform().position(), Vec3(0, 0, 40));

  run::runState(s.engine).pause = false;
  s.magnet->onTriggerStay(c);
  run::runState(s.engine).iMagnet = false;
  // Read after the call, which has moved the coin once, so the drop after step() comes from the
  // pull going on with the magnet switched off.
  const float z = c.transform().position().z;
  s.runner.step();
  EXPECT_LT(c.transform().position().z, z);
}

TEST(Magnet, PullEndsWhenTheCoinIsGone) {
  MagnetScene s;
  Collider& c = makeCoin(s.engine, {0, 0, 40});
  s.magnet->onTriggerStay(c);
  // From 40 away the pull would need 39 steps to get within 4, so three frames are far too few for
  // it to end by arrival.
  s.engine.destroy(c.gameObject());
  s.runner.run(3);
  EXPECT_FALSE(s.magnet->b);
}

TEST(Magnet, CoinsStayingInTheVolumeArePulledThroughPhysics) {
  Handle<GameObject> absorb;
  Handle<GameObject> coin;
  fixtures::World w([&](Engine& e, fixtures::World& self) {
    auto& vol = e.createObject("MagnetVolume", self.player.get());
    vol.addComponent<Collider>(Vec3{0, 0, 10}, Vec3{6, 6, 30}, true).setKinematic(true);
    auto& m = vol.addComponent<pickups::Magnet>();
    absorb = e.createObject("AbsorbPos", self.player.get());
    // One unit up, the height at which the coin is spawned; as a child, the point moves with the
    // player.
    absorb->transform().setLocalPosition({0, 1, 0});
    m.magnetAbsorbPos = absorb;
  });
  w.rs().speed = 10;
  w.rs().iMagnet = true;
  coin = fixtures::spawnPickup(w.engine, "Coin", {0, 1, 20});
  w.runner.run(120);
  // Pulled into the runner's own trigger, which counts it.
  EXPECT_FALSE(coin);
  EXPECT_EQ(w.rs().coin, 1);
}

TEST(CoinRotation, CoinsStartTheirClipAndPaidItemsVanish) {
  fixtures::World w([](Engine& e, fixtures::World& self) {
    auto& vol = e.createObject("RevealVolume", self.player.get());
    vol.addComponent<Collider>(Vec3{0, 1, 30}, Vec3{10, 4, 4}, true).setKinematic(true);
    vol.addComponent<pickups::CoinRotation>();
  });
  w.store.setInt("pg", 1);
  w.store.setInt("dk", 0);
  w.store.setInt("Ducks", 99);  // complete but unpaid
  Handle<GameObject> coin = fixtures::spawnPickup(w.engine, "Coin", {0, 1, 30});
  auto& clips = coin->addComponent<ClipPlayer>();
  // Added before the next frame runs, so the clip is there when the volume meets the coin.
  clips.addClip(std::make_shared<AnimationClip>("Spin", 1.0f, WrapMode::Loop));
  Handle<GameObject> pig = fixtures::spawnPickup(w.engine, "Pig", {1, 1, 30});
  Handle<GameObject> duck = fixtures::spawnPickup(w.engine, "Duck", {-1, 1, 30});
  Handle<GameObject> potato = fixtures::spawnPickup(w.engine, "Potato", {2, 1, 30});
  Handle<GameObject> magnet = fixtures::spawnPickup(w.engine, "Magnet", {-2, 1, 30});
  w.runner.run(3);
  EXPECT_TRUE(clips.isPlaying("Spin"));
  EXPECT_FALSE(pig->activeSelf());
  // The stored count of 99 does not hide the duck; the paid flag decides, as the pig shows.
  EXPECT_TRUE(duck->activeSelf());
  EXPECT_TRUE(potato->activeSelf());
  EXPECT_TRUE(magnet->activeSelf());
  EXPECT_EQ(w.rs().coin, 0) << "the reveal volume collects nothing";
}
