// Ray casts, the capsule mover, trigger events and the broad phase that serves them.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/systems/physics.h"

using namespace platform;

namespace {

// Steps the engine one physics step at a time: five steps of 1/60 s in six carry a physics
// tick of 0.02 s, and the one without is run first, so each call ends on a step with a tick.
class PhysicsSteps {
 public:
  explicit PhysicsSteps(Engine& e) : engine_(e), ticks_(e.system<Ticks>()) {}
  void step() {
    const int before = ticks_.count;
    if (engine_.frame() % 6 == 0) engine_.step();
    engine_.step();
    EXPECT_EQ(ticks_.count, before + 1) << "step " << engine_.frame();
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) step();
  }

 private:
  struct Ticks : System {
    explicit Ticks(Engine&) {}
    int count = 0;
    void physicsStep() override { ++count; }
  };
  Engine& engine_;
  Ticks& ticks_;
};

struct World {
  Engine engine{{.seed = 1, .logToStderr = false}};
  PhysicsWorld& physics = engine.system<PhysicsWorld>();

  GameObject& box(const std::string& name, const Vec3& pos, const Vec3& size, bool trigger = false,
                  int layer = layers::kDefault) {
    GameObject& o = engine.createObject(name);
    o.setLayer(layer);
    o.transform().setPosition(pos);
    o.addComponent<Collider>(Vec3(0), size, trigger);
    return o;
  }

  // A runner-sized capsule: standing shape centre (0, 1.1, 0), height 1.5, radius 0.4.
  CharacterMover& mover(const Vec3& pos, const std::string& name = "runner") {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(pos);
    return o.addComponent<CharacterMover>(Vec3(0, 1.1f, 0), 1.5f, 0.4f);
  }

  std::string hitName(const Vec3& origin, const Vec3& dir, float maxDist,
                      std::uint32_t mask = layers::kAll) {
    auto hit = physics.raycast(origin, dir, maxDist, mask);
    return hit ? hit->collider->gameObject().name() : "";
  }
};

// Writes every trigger event its object receives.
struct TriggerLog : Behaviour {
  std::vector<std::string>* out;
  explicit TriggerLog(std::vector<std::string>* o) : out(o) {}
  void onTriggerEnter(Collider& c) override {
    out->push_back(gameObject().name() + " enter " + c.gameObject().name());
  }
  void onTriggerStay(Collider& c) override {
    out->push_back(gameObject().name() + " stay " + c.gameObject().name());
  }
};

// Moves its mover every frame with gravity, as the runner does.
struct Walker : Behaviour {
  CharacterMover* mover = nullptr;
  Vec3 velocity{0};
  float gravity = 30;
  void onTick() override {
    if (mover->isGrounded()) velocity.y = 0;
    velocity.y -= gravity * time().deltaTime();
    mover->move(velocity * time().deltaTime());
  }
};

float capsuleBottom(const CharacterMover& m) {
  auto c = m.worldCapsule();
  return c.center.y - c.halfSegment - c.radius;
}

}  // namespace

// --- Ray casts

TEST(Raycast, NearestSolidHitWithPointAndDistance) {
  World w;
  w.box("far", {0, 0, 10}, {1, 1, 1});
  w.box("near", {0, 0, 5}, {1, 1, 1});
  w.box("beside", {3, 0, 2}, {1, 1, 1});
  auto hit = w.physics.raycast({0, 0, 0}, {0, 0, 2}, 100);  // direction need not be unit length
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "near");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-5f);
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);
}

TEST(Raycast, MaxDistanceTriggersOriginAndLayers) {
  World w;
  w.box("wall", {0, 0, 5}, {1, 1, 1});
  w.box("pickup", {0, 0, 2}, {1, 1, 1}, true);
  w.box("lava", {0, -1, 0}, {4, 1, 4}, false, layers::kPassThrough);
  w.box("ghost", {0, 0, -7}, {1, 1, 1}, false, 5);
  w.box("shell", {0, 0, -5}, {20, 20, 0.5f});  // in front of the ghost
  struct Case {
    const char* what;
    Vec3 origin, dir;
    float maxDist;
    std::uint32_t mask;
    const char* expect;
  };
  const Case cases[] = {
      {"short of the wall", {0, 0, 0}, {0, 0, 1}, 4.4f, layers::kAll, ""},
      {"reaches the wall face", {0, 0, 0}, {0, 0, 1}, 4.5f, layers::kAll, "wall"},
      {"trigger is passed", {0, 0, 0}, {0, 0, 1}, 10, layers::kAll, "wall"},
      {"origin inside is skipped", {0, 0, 5}, {0, 0, -1}, 9, layers::kAll, ""},
      {"origin inside, next one hit", {0, 0, 5.2f}, {0, 0, 1}, 10, layers::kAll, ""},
      {"pass-through layer seen by rays", {0, 1, 0}, {0, -1, 0}, 2, layers::kAll, "lava"},
      {"mask leaves the layer out", {0, 1, 0}, {0, -1, 0}, 2, ~(1u << layers::kPassThrough), ""},
      {"mask picks a layer behind", {0, 0, -4}, {0, 0, -1}, 5, 1u << 5, "ghost"},
      {"default layer first", {0, 0, -4}, {0, 0, -1}, 5, layers::kAll, "shell"},
      {"zero direction", {0, 0, 0}, {0, 0, 0}, 10, layers::kAll, ""},
      {"zero distance", {0, 0, 0}, {0, 0, 1}, 0, layers::kAll, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(w.hitName(c.origin, c.dir, c.maxDist, c.mask), c.expect) << c.what;
  // Behind the wall, outward from inside it, a second box is found.
  w.box("second", {0, 0, 8}, {1, 1, 1});
  EXPECT_EQ(w.hitName({0, 0, 5}, {0, 0, 1}, 10), "second");
}

TEST(Raycast, FollowsMovesScaleAndActivity) {
  World w;
  GameObject& seg = w.engine.createObject("segment");
  GameObject& block = w.box("block", {0, 0, 0}, {1, 1, 1});
  block.transform().setParent(&seg.transform(), false);
  EXPECT_EQ(w.hitName({0, 0, -3}, {0, 0, 1}, 5), "block");
  // Moving the parent far along the track moves the child's box with it.
  seg.transform().setPosition({0, 0, 500});
  EXPECT_EQ(w.hitName({0, 0, -3}, {0, 0, 1}, 5), "");
  EXPECT_EQ(w.hitName({0, 0, 497}, {0, 0, 1}, 5), "block");
  // Scale grows the box: the face at z = 500 - 2.
  block.transform().setLocalScale({4, 4, 4});
  auto hit = w.physics.raycast({0, 0, 497}, {0, 0, 1}, 5);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 1.0f, 1e-4f);
  // A quarter turn swaps the box's x and z extents.
  block.transform().setLocalScale({1, 1, 1});
  block.getComponent<Collider>()->setSize({1, 1, 6});
  block.transform().setLocalEulerAngles({0, 90, 0});
  EXPECT_EQ(w.hitName({0, 0, 497}, {0, 0, 1}, 2.6f), "block");
  EXPECT_EQ(w.hitName({-4, 0, 500}, {1, 0, 0}, 2), "block");
  seg.setActive(false);
  EXPECT_EQ(w.hitName({0, 0, 497}, {0, 0, 1}, 5), "");
  seg.setActive(true);
  w.engine.destroy(seg);
  w.engine.step();
  EXPECT_EQ(w.hitName({0, 0, 497}, {0, 0, 1}, 5), "");
  EXPECT_EQ(w.physics.colliderCount(), 0u);
}

TEST(Raycast, EndlessRaysAndFarBoxes) {
  World w;
  w.box("near", {0, 0, 1000}, {1, 1, 1});
  w.box("far", {0, 0, 3e9f}, {1000, 1000, 1000});  // beyond where z-buckets reach
  auto hit = w.physics.raycast({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity());
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "near");
  EXPECT_NEAR(hit->distance, 999.5f, 1e-2f);
  EXPECT_EQ(w.hitName({0, 0, 3e9f - 5000}, {0, 0, 1}, 1e4f), "far");
  EXPECT_EQ(w.hitName({0, 0, 2000}, {0, 0, -1}, std::numeric_limits<float>::infinity()), "near");
}

TEST(Raycast, SeesAMoverOnlyFromOutside) {
  World w;
  CharacterMover& m = w.mover({0, 0, 0});
  auto hit = w.physics.raycast({0, 1.1f, -5}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &m);
  EXPECT_NEAR(hit->distance, 4.6f, 1e-4f);
  EXPECT_FALSE(w.physics.raycast({0, 1.1f, 0}, {0, 0, 1}, 10));  // the runner's own rays
}

// Brute force over every box agrees with the bucketed answer while boxes come, go and move far.
TEST(Raycast, BroadPhaseAgreesWithBruteForce) {
  World w;
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> z(0, 400), x(-6, 6), y(-1, 3), s(0.2f, 3);
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 300; ++i)
    boxes.push_back(
        &w.box("b" + std::to_string(i), {x(rng), y(rng), z(rng)}, {s(rng), s(rng), s(rng)}));
  boxes.push_back(&w.box("long", {0, -2, 200}, {2, 1, 900}));  // longer than the buckets allow

  auto brute = [&](const Vec3& o, const Vec3& d, float maxDist) {
    float best = maxDist;
    std::string name;
    for (GameObject* b : boxes) {
      if (!b->activeInHierarchy()) continue;
      const Aabb& bb = b->getComponent<Collider>()->bounds();
      if (bb.contains(o)) continue;
      float t0 = 0, t1 = best;
      bool ok = true;
      for (int k = 0; k < 3 && ok; ++k) {
        if (std::abs(d[k]) < 1e-9f) {
          ok = o[k] >= bb.min[k] && o[k] <= bb.max[k];
          continue;
        }
        float a = (bb.min[k] - o[k]) / d[k], c = (bb.max[k] - o[k]) / d[k];
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        ok = t0 <= t1;
      }
      if (ok && t0 < best) {
        best = t0;
        name = b->name();
      }
    }
    return name;
  };

  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 200; ++i) {
      const Vec3 o(x(rng), y(rng), z(rng));
      Vec3 d(x(rng), y(rng) - 1, z(rng) - 200);
      d = glm::normalize(d);
      const float maxDist = s(rng) * 20;
      // The ray cast brings the boxes up to date that the brute force then reads.
      const std::string hit = w.hitName(o, d, maxDist);
      ASSERT_EQ(hit, brute(o, d, maxDist)) << "round " << round << " ray " << i;
    }
    // Teleport a third of the boxes along the track, hide a few, show others again.
    for (std::size_t i = static_cast<std::size_t>(round) % 3; i < boxes.size(); i += 3)
      boxes[i]->transform().setPosition({x(rng), y(rng), z(rng)});
    for (std::size_t i = 0; i < boxes.size(); i += 7) boxes[i]->setActive(round % 2 == 1);
  }
}

// The track runs on for kilometres, then a box appears far behind it and another far beyond
// the buckets' reach: every query still finds exactly the boxes that overlap it.
TEST(Raycast, BroadPhaseFollowsTheTrackForKilometres) {
  World w;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-6, 6), dz(0, 120), s(0.2f, 3);
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 60; ++i)
    boxes.push_back(&w.box("t" + std::to_string(i), {x(rng), 0, dz(rng)}, {s(rng), 1, s(rng)}));

  auto expect = [&](const Aabb& q, const char* what) {
    std::vector<Collider*> found;
    w.physics.query(q, found, false);
    std::vector<std::string> got, want;
    for (Collider* c : found) got.push_back(c->gameObject().name());
    for (GameObject* b : boxes)
      if (b->getComponent<Collider>()->bounds().overlaps(q)) want.push_back(b->name());
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << what << " at z " << q.min.z;
  };

  for (float at = 0; at < 8e5f; at += 2500) {
    if (at == 1e5f) {
      boxes.push_back(&w.box("left behind", {0, 0, 0}, {1, 1, 1}));
      boxes.push_back(&w.box("far ahead", {0, 0, 5e5f}, {1, 1, 1}));
    }
    for (GameObject* b : boxes)
      if (b->name()[0] == 't') b->transform().setPosition({x(rng), 0, at + dz(rng)});
    expect({{-7, -1, at - 1}, {7, 1, at + 130}}, "the track");
    for (int k = 0; k < 20; ++k) {
      const float z = at + dz(rng);
      expect({{-7, -1, z}, {7, 1, z + 0.5f}}, "a short stretch of it");
    }
    expect({{-1, -1, -1}, {1, 1, 1}}, "the start");
    expect({{-1, -1, 5e5f - 1}, {1, 1, 5e5f + 1}}, "far ahead");
  }
  expect({{-7, -1, -1e7f}, {7, 1, 1e7f}}, "everything");
}

// --- Character mover

TEST(CharacterMover, LandsAndIsGroundedOnlyOnTheFloor) {
  World w;
  w.box("floor", {0, -0.5f, 0}, {6, 1, 40});
  CharacterMover& m = w.mover({0, 2, 0});
  EXPECT_EQ(m.move({0, -0.5f, 0}), 0u);
  EXPECT_FALSE(m.isGrounded());
  m.move({0, -5, 0});
  EXPECT_TRUE(m.isGrounded());
  EXPECT_NEAR(capsuleBottom(m), m.skinWidth(), 1e-3f);
  // A step forward with a little gravity keeps the contact; a jump loses it.
  m.move({0, -0.01f, 0.2f});
  EXPECT_TRUE(m.isGrounded());
  EXPECT_NEAR(m.transform().position().z, 0.2f, 1e-4f);
  m.move({0, 0.5f, 0});
  EXPECT_FALSE(m.isGrounded());
}

TEST(CharacterMover, StaysGroundedOverSeamsAtRunningSpeed) {
  World w;
  for (int i = 0; i < 8; ++i)
    w.box("floor" + std::to_string(i), {0, -0.5f, 16.85f * i}, {6, 1, 16.85f});
  CharacterMover& m = w.mover({0, 0.3f, 0});
  // A solid part of the runner itself never blocks it.
  w.engine.createObject("board", &m.gameObject())
      .addComponent<Collider>(Vec3(0, 0.5f, 0), Vec3(1, 1, 1));
  auto& walker = m.gameObject().addComponent<Walker>();
  walker.mover = &m;
  walker.velocity = {0, 0, 14};
  HeadlessRunner runner(w.engine, 1 / 60.0f);
  runner.run(20);
  int airborne = 0;
  for (int f = 0; f < 400; ++f) {
    runner.step();
    airborne += m.isGrounded() ? 0 : 1;
  }
  EXPECT_EQ(airborne, 0);
  EXPECT_NEAR(m.transform().position().z, 14 * 420 / 60.0f, 0.05f);
  EXPECT_NEAR(capsuleBottom(m), m.skinWidth(), 2e-3f);
}

TEST(CharacterMover, BlockedAheadAndSlidesAlongAWall) {
  World w;
  w.box("floor", {0, -0.5f, 0}, {20, 1, 40});
  w.box("obstacle", {0, 1, 5}, {1.5f, 2, 1});
  w.box("wall", {2.5f, 1, 0}, {1, 2, 40});
  CharacterMover& m = w.mover({0, -0.33f, 0});
  // Head-on: stops a skin short of the face at z = 4.5.
  unsigned flags = m.move({0, -0.01f, 10});
  EXPECT_TRUE(flags & kCollidedSides);
  EXPECT_TRUE(flags & kCollidedBelow);
  EXPECT_NEAR(m.transform().position().z, 4.5f - 0.4f - m.skinWidth(), 1e-3f);
  EXPECT_NEAR(m.transform().position().x, 0, 1e-4f);
  // Into the wall at an angle: the along-wall part carries on.
  m.transform().setPosition({0, -0.33f, -10});
  m.move({3, -0.01f, 4});
  const Vec3 p = m.transform().position();
  EXPECT_NEAR(p.x, 2 - 0.4f - m.skinWidth(), 1e-3f);
  EXPECT_NEAR(p.z, -6, 1e-3f);
  // Nothing tunnels: a thin wall stops a very long move.
  w.box("thin", {-5, 1, 10}, {2, 2, 0.05f});
  m.transform().setPosition({-5, -0.33f, 0});
  m.move({0, 0, 100});
  EXPECT_LT(m.transform().position().z, 10);
}

TEST(CharacterMover, PassesThroughThePassThroughLayer) {
  World w;
  w.box("lava", {0, -0.5f, 10}, {6, 1, 4}, false, layers::kPassThrough);
  w.box("floor", {0, -5.5f, 10}, {6, 1, 40});
  CharacterMover& m = w.mover({0, 0.03f, 10});
  m.move({0, -3, 0});
  EXPECT_FALSE(m.isGrounded());
  EXPECT_NEAR(m.transform().position().y, -2.97f, 1e-4f);
  EXPECT_EQ(w.hitName(m.transform().position() + Vec3(0, 3.2f, 0), {0, -1, 0}, 0.7f), "lava");
  // A scene can turn the layer back on for its movers.
  w.physics.setLayerCollision(layers::kDefault, layers::kPassThrough, true);
  m.transform().setPosition({0, 0.03f, 10});
  m.move({0, -3, 0});
  EXPECT_TRUE(m.isGrounded());
}

TEST(CharacterMover, RollShapeTakesEffectAtTheNextMove) {
  World w;
  w.box("floor", {0, -0.5f, 0}, {6, 1, 40});
  w.box("bar", {0, 1.6f, 5}, {6, 1, 0.5f});  // underside at 1.1: the standing capsule hits it
  CharacterMover& m = w.mover({0, -0.33f, 0});
  m.setCapsuleCenter({0, 0.6f, 0});
  m.setHeight(0);  // below 2 x radius: a ball of radius 0.4
  auto before = m.worldCapsule();
  EXPECT_NEAR(before.center.y, 0.77f, 1e-4f);
  EXPECT_NEAR(before.halfSegment, 0.35f, 1e-4f);
  m.move({0, -0.01f, 10});
  auto rolled = m.worldCapsule();
  EXPECT_NEAR(rolled.halfSegment, 0, 1e-6f);
  EXPECT_NEAR(m.transform().position().z, 10, 1e-3f);  // under the bar
  EXPECT_NEAR(capsuleBottom(m), m.skinWidth(),
              1e-3f);  // the lower ball was lifted out of the floor
  // Standing again in front of the bar: blocked.
  m.setCapsuleCenter({0, 1.1f, 0});
  m.setHeight(1.5f);
  m.transform().setPosition({0, -0.33f, 0});
  m.move({0, -0.01f, 10});
  EXPECT_LT(m.transform().position().z, 5);
}

TEST(CharacterMover, PushedOutOfABoxItStartsIn) {
  World w;
  w.box("floor", {0, -0.5f, 0}, {6, 1, 40});
  CharacterMover& m = w.mover({0, -0.33f, 0});
  // The lane blend slid the runner into the side of a crate.
  w.box("crate", {0.7f, 1, 0}, {1, 2, 4});
  m.move({0, -0.01f, 0});
  EXPECT_NEAR(m.transform().position().x, 0.2f - 0.4f - m.skinWidth(), 1e-3f);
  EXPECT_TRUE(m.isGrounded());
}

// --- Trigger events

TEST(Triggers, EnterOnceThenStayEveryStep) {
  World w;
  std::vector<std::string> log;
  w.box("coin", {0, 1, 0.5f}, {1, 1, 1}, true).addComponent<TriggerLog>(&log);
  CharacterMover& runner = w.mover({0, 0, -3});
  runner.gameObject().addComponent<TriggerLog>(&log);
  PhysicsSteps frames(w.engine);
  frames.step();
  EXPECT_TRUE(log.empty());
  runner.transform().setPosition({0, 0, 0});
  frames.run(3);
  EXPECT_EQ(log,
            (std::vector<std::string>{"runner enter coin", "coin enter runner", "runner stay coin",
                                      "coin stay runner", "runner stay coin", "coin stay runner"}));
  // Leaving and coming back is a new enter.
  log.clear();
  runner.transform().setPosition({0, 0, -3});
  frames.step();
  runner.transform().setPosition({0, 0, 0.2f});
  frames.step();
  EXPECT_EQ(log, (std::vector<std::string>{"runner enter coin", "coin enter runner"}));
}

TEST(Triggers, KinematicVolumesMeetTriggersAndSolids) {
  World w;
  std::vector<std::string> log;
  CharacterMover& runner = w.mover({0, 0, 0});
  GameObject& magnet = w.engine.createObject("magnet", &runner.gameObject());
  magnet.addComponent<Collider>(Vec3(0, 1, 3), Vec3(8, 4, 10), true).setKinematic(true);
  magnet.addComponent<TriggerLog>(&log);
  GameObject& clearer = w.engine.createObject("clearer", &runner.gameObject());
  clearer.addComponent<Collider>(Vec3(0, 1, 0), Vec3(2, 2, 2), true).setKinematic(true);
  clearer.addComponent<TriggerLog>(&log);
  runner.gameObject().addComponent<TriggerLog>(&log);
  w.box("coin", {3, 1, 6}, {1, 1, 1}, true).addComponent<TriggerLog>(&log);
  w.box("crate", {0, 1, 0.5f}, {1, 1, 1}).addComponent<TriggerLog>(&log);
  w.box("far", {0, 1, 30}, {1, 1, 1}, true).addComponent<TriggerLog>(&log);
  // Static triggers that overlap each other but no moving collider stay silent.
  w.box("twin", {0, 1, 30.5f}, {1, 1, 1}, true).addComponent<TriggerLog>(&log);
  PhysicsSteps frames(w.engine);
  frames.step();
  std::sort(log.begin(), log.end());
  // The runner's own volumes never pair with its capsule or each other; solid-solid gives nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"clearer enter crate", "coin enter magnet",
                                           "crate enter clearer", "crate enter magnet",
                                           "magnet enter coin", "magnet enter crate"}));
  // Moving the runner moves its volumes: the coin is left behind.
  log.clear();
  runner.transform().setPosition({0, 0, 25});
  frames.step();
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"far enter magnet", "magnet enter far",
                                           "magnet enter twin", "twin enter magnet"}));
}

TEST(Triggers, TwoMovingBodiesPairOnce) {
  World w;
  std::vector<std::string> log;
  for (const char* name : {"magnet", "zombie"}) {
    GameObject& o = w.engine.createObject(name);
    o.addComponent<Collider>(Vec3(0), Vec3(2, 2, 2), true).setKinematic(true);
    o.addComponent<TriggerLog>(&log);
  }
  PhysicsSteps frames(w.engine);
  frames.run(2);
  EXPECT_EQ(log, (std::vector<std::string>{"magnet enter zombie", "zombie enter magnet",
                                           "magnet stay zombie", "zombie stay magnet"}));
}

// Coins come and go by the dozen where the runner is: one made where a touched one was destroyed
// (often in the very memory it left) is met with an enter, never a stay.
TEST(Triggers, AReplacementIsANewEnter) {
  World w;
  std::vector<std::string> log;
  CharacterMover& runner = w.mover({0, 0, 0});
  runner.gameObject().addComponent<TriggerLog>(&log);
  PhysicsSteps frames(w.engine);
  GameObject* coin = &w.box("coin", {0, 1, 0}, {1, 1, 1}, true);
  for (int round = 0; round < 4; ++round) {
    frames.step();
    EXPECT_EQ(log, (std::vector<std::string>{"runner enter coin"})) << "round " << round;
    log.clear();
    frames.step();
    EXPECT_EQ(log, (std::vector<std::string>{"runner stay coin"})) << "round " << round;
    log.clear();
    w.engine.destroy(*coin);
    frames.step();  // the last step that sees it
    log.clear();
    coin = &w.box("coin", {0, 1, 0}, {1, 1, 1}, true);
  }
}

TEST(Triggers, NoneAfterDeactivationOrDestroy) {
  World w;
  std::vector<std::string> log;
  GameObject& coin = w.box("coin", {0, 1, 0}, {1, 1, 1}, true);
  coin.addComponent<TriggerLog>(&log);
  GameObject& gem = w.box("gem", {0, 1, 0.2f}, {1, 1, 1}, true);
  CharacterMover& runner = w.mover({0, 0, 0});
  runner.gameObject().addComponent<TriggerLog>(&log);
  PhysicsSteps frames(w.engine);
  frames.step();
  EXPECT_EQ(log, (std::vector<std::string>{"runner enter coin", "coin enter runner",
                                           "runner enter gem"}));
  log.clear();
  coin.setActive(false);
  frames.run(2);
  EXPECT_EQ(log, (std::vector<std::string>{"runner stay gem", "runner stay gem"}));
  // Back on: it enters again rather than staying.
  log.clear();
  coin.setActive(true);
  frames.step();
  EXPECT_EQ(
      log, (std::vector<std::string>{"runner enter coin", "coin enter runner", "runner stay gem"}));
  log.clear();
  w.engine.destroy(gem);
  frames.step();  // destroyed at the end of the frame: this step still sees it
  log.clear();
  frames.step();
  EXPECT_EQ(log, (std::vector<std::string>{"runner stay coin", "coin stay runner"}));
  // A disabled collider takes no part either.
  log.clear();
  coin.getComponent<Collider>()->setEnabled(false);
  frames.step();
  EXPECT_TRUE(log.empty());
}

namespace {
// Picks up what it touches, as the runner's pickup behaviour does: hides or destroys the other.
struct Picker : Behaviour {
  std::vector<std::string>* out;
  explicit Picker(std::vector<std::string>* o) : out(o) {}
  void onTriggerEnter(Collider& c) override {
    out->push_back("picked " + c.gameObject().name());
    if (c.gameObject().compareTag("Hide"))
      c.gameObject().setActive(false);
    else
      engine().destroy(c.gameObject());
  }
};
}  // namespace

TEST(Triggers, AnObjectHiddenDuringTheEventsLeavesAtOnce) {
  World w;
  std::vector<std::string> log;
  CharacterMover& runner = w.mover({0, 0, 0});
  runner.gameObject().addComponent<Picker>(&log);
  runner.gameObject().addComponent<TriggerLog>(&log);
  GameObject& item = w.box("item", {0, 1, 0}, {1, 1, 1}, true);
  item.setTag("Hide");
  item.addComponent<TriggerLog>(&log);
  GameObject& coin = w.box("coin", {0, 1, 0.3f}, {1, 1, 1}, true);
  coin.addComponent<TriggerLog>(&log);
  PhysicsSteps frames(w.engine);
  frames.step();
  // The hidden item hears nothing of its own pick-up; the coin, destroyed later, still does.
  EXPECT_EQ(log, (std::vector<std::string>{"picked item", "picked coin", "runner enter coin",
                                           "coin enter runner"}));
  // Shown again before the next step: a new enter, not a stay.
  log.clear();
  item.setActive(true);
  frames.step();
  EXPECT_EQ(log, (std::vector<std::string>{"picked item"}));
  log.clear();
  frames.run(2);
  EXPECT_TRUE(log.empty());
}

TEST(Triggers, LayerMatrixFiltersPairs) {
  World w;
  std::vector<std::string> log;
  w.box("coin", {0, 1, 0}, {1, 1, 1}, true, 3).addComponent<TriggerLog>(&log);
  w.mover({0, 0, 0});
  w.physics.setLayerCollision(layers::kDefault, 3, false);
  PhysicsSteps frames(w.engine);
  frames.step();
  EXPECT_TRUE(log.empty());
  w.physics.setLayerCollision(3, layers::kDefault, true);
  frames.step();
  EXPECT_EQ(log, (std::vector<std::string>{"coin enter runner"}));
}
