// Objects, transforms, look-ups, templates, destroy and keep-alive.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"

using namespace platform;

namespace {
// Builds small object trees in a real engine and checks where things end up, what look-ups return
// and when objects go away. Transform tests need no frames, since a change to a parent shows in
// the child's next query. The destroy and scene tests add a runner, because removals and loads
// take effect during a step. Positions are compared within a small tolerance, while the Euler
// turns are also compared bit by bit.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct Counter : Behaviour {
  // Points to a count outside the component, so the total can still be read after the component is
  // gone. The int must outlive it.
  int* destroyed;
  explicit Counter(int* d) : destroyed(d) {}
  void onDestroy() override { ++*destroyed; }
};
}  // namespace

TEST(Transform, WorldAndLocalFollowTheParent) {
  Engine engine({.seed = 1, .logToStderr = false});
  auto& parent = engine.createObject("p");
  auto& child = engine.createObject("c", &parent);
  parent.transform().setPosition({1, 2, 3});
  parent.transform().setEulerAngles({0, 90, 0});
  child.transform().setLocalPosition({0, 0, 1});
  expectNear(child.transform().position(), {2, 2, 3});  // forward of a 90° yaw is +x
  expectNear(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0});
  // Scale stretches the child's offset from 1 to 2, so its x goes from 1 + 1 to 1 + 2. The
  // position was already read once above, so this also shows that a later change of the parent is
  // not missed.
  parent.transform().setLocalScale({2, 2, 2});
  expectNear(child.transform().position(), {3, 2, 3});
  expectNear(child.transform().lossyScale(), {2, 2, 2});
}

TEST(Transform, SetParentKeepsWorldPlacement) {
  Engine engine({.seed = 1, .logToStderr = false});
  auto& a = engine.createObject("a");
  auto& b = engine.createObject("b");
  a.transform().setPosition({5, 0, 0});
  a.transform().setEulerAngles({0, 45, 0});
  b.transform().setPosition({1, 1, 1});
  // With true, the local placement is worked out again under the moved and yawed parent, so the
  // world position stays put. From then on the child follows: moving the parent by 1 along x moves
  // it by 1 along x, whatever the yaw.
  b.transform().setParent(&a.transform(), true);
  expectNear(b.transform().position(), {1, 1, 1});
  a.transform().setPosition({6, 0, 0});
  expectNear(b.transform().position(), {2, 1, 1});
  b.transform().setParent(nullptr, false);
  EXPECT_EQ(a.transform().childCount(), 0u);
}

TEST(Transform, EulerRoundTripAndTurns) {
  struct Case {
    Vec3 euler;
  };
  for (const Case& c :
       {Case{{20, 0, 0}}, Case{{10, 200, 30}}, Case{{350, 90, 0}}, Case{{0, 0, 270}}}) {
    Vec3 back = eulerFromQuat(quatFromEuler(c.euler));
    // Different Euler triples can describe one turn, so the rotations are compared and not the
    // angles. A quaternion and its negative are also the same turn, hence the absolute value of
    // the dot product.
    Quat q1 = quatFromEuler(c.euler), q2 = quatFromEuler(back);
    EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1.0f, 1e-5f) << c.euler.x << "," << c.euler.y;
  }
  Engine engine({.seed = 1, .logToStderr = false});
  auto& o = engine.createObject("o");
  // Thirty turns of 3 degrees add up to 90; the tolerance allows for rounding gathered along the
  // way.
  for (int i = 0; i < 30; ++i) o.transform().rotate({0, 3, 0}, Space::Self);
  EXPECT_NEAR(o.transform().eulerAngles().y, 90, 1e-3f);
  o.transform().setEulerAngles({0, 90, 0});
  // Forward already points along world x, the axis of this turn, so it does not move.
  o.transform().rotate({90, 0, 0}, Space::World);  // a world-x turn of a yawed object
  expectNear(o.transform().forward(), {1, 0, 0});
  // Sets the yaw again so that both kinds of turn start from the same pose.
  o.transform().setEulerAngles({0, 90, 0});
  o.transform().rotate({90, 0, 0}, Space::Self);  // pitches its own forward (+x) down
  expectNear(o.transform().forward(), {0, -1, 0});
}

// Runs are repeatable only if a turn is the same to the bit however it is found: the shortcut
// for unturned axes must give exactly what the three axis turns give, -0 included.
TEST(Transform, EulerTurnsAreExactToTheBit) {
  // The product applies z first, then x, then y. This order is part of what is checked, since
  // turns about different axes do not commute.
  auto reference = [](const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    return angleAxis(r.y, Vec3(0, 1, 0)) * angleAxis(r.x, Vec3(1, 0, 0)) *
           angleAxis(r.z, Vec3(0, 0, 1));
  };
  // Signed zeros stand alone and beside a real turn. The tiny 1e-30 is not zero, and 720 degrees
  // is a turn whose sine need not come out as exactly zero, so neither may be treated as an
  // unturned axis unless the bits agree.
  std::vector<Vec3> angles{{0, 0, 0},      {-0.0f, 0, 0},  {0, -0.0f, 0},  {0, 0, -0.0f},
                           {0, 90, 0},     {0, -90, 0},    {90, 0, 0},     {0, 0, 270},
                           {-0.0f, 45, 0}, {30, 0, -0.0f}, {1e-30f, 0, 0}, {0, 720, 0}};
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> a(-720, 720);
  // Zeroes x on every third pass, y on the pass after it and z on every fourth, which mixes turned
  // and unturned axes: pass 0 has only y turned, pass 4 only x, and pass 2 all three. Values in
  // braces are evaluated left to right, so the draws are used in a fixed order.
  for (int i = 0; i < 200; ++i)
    angles.push_back({i % 3 == 0 ? 0 : a(rng), i % 3 == 1 ? 0 : a(rng), i % 4 == 0 ? 0 : a(rng)});
  for (const Vec3& e : angles) {
    const Quat got = quatFromEuler(e), want = reference(e);
    // Comparing bytes tells 0 from -0, which == treats as equal.
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << e.x << ", " << e.y << ", " << e.z;
  }
}

// The world rotation is found lazily, apart from the matrix: every turn of an ancestor must still
// reach it, whichever of the two was asked for last.
TEST(Transform, WorldRotationFollowsEveryAncestorTurn) {
  Engine engine({.seed = 1, .logToStderr = false});
  auto& root = engine.createObject("root");
  auto& mid = engine.createObject("mid", &root);
  auto& leaf = engine.createObject("leaf", &mid);
  leaf.transform().setLocalEulerAngles({0, 10, 0});
  // Asks again on each call. All turns here are about y, so the expected yaw is the plain sum of
  // the three local yaws, such as 20 + 0 + 10 = 30.
  auto yaw = [&] { return leaf.transform().eulerAngles().y; };
  EXPECT_NEAR(yaw(), 10, 1e-3f);
  root.transform().setLocalEulerAngles({0, 20, 0});
  EXPECT_NEAR(yaw(), 30, 1e-3f);
  mid.transform().setLocalPosition({1, 0, 0});  // moves the leaf without a turn
  EXPECT_NEAR(yaw(), 30, 1e-3f);
  mid.transform().setLocalEulerAngles({0, 40, 0});
  leaf.transform().position();  // the matrix asked for alone
  // The sum is now 5 + 40 + 10 = 55. The 70 in between was never asked for as a rotation, so if
  // reading the position had marked the rotation as current too, an old yaw would show here.
  root.transform().setLocalEulerAngles({0, 5, 0});
  EXPECT_NEAR(yaw(), 55, 1e-3f);
  // Reaches the same answer another way: the x of a yawed forward is the sine of the yaw.
  EXPECT_NEAR(leaf.transform().forward().x, std::sin(glm::radians(55.0f)), 1e-5f);
}

TEST(SceneGraph, FindChildByNameAndPath) {
  Engine engine({.seed = 1, .logToStderr = false});
  auto& root = engine.createObject("root");
  auto& arm = engine.createObject("Arm", &root);
  auto& hand = engine.createObject("Hand", &arm);
  // Addresses are compared, so the result must be the object's own transform. A path gives null if
  // one of its parts is missing, not the last part that matched.
  EXPECT_EQ(root.transform().find("Arm"), &arm.transform());
  EXPECT_EQ(root.transform().find("Arm/Hand"), &hand.transform());
  EXPECT_EQ(root.transform().find("Hand"), nullptr);  // direct children only
  EXPECT_EQ(root.transform().find("Arm/Nope"), nullptr);
}

TEST(SceneGraph, LookupByTagAndNameSeesActiveObjectsOnly) {
  Engine engine({.seed = 1, .logToStderr = false});
  auto& a = engine.createObject("Runner");
  a.setTag("Player");
  auto& b = engine.createObject("Coin1");
  b.setTag("Coin");
  auto& c = engine.createObject("Coin2");
  c.setTag("Coin");
  EXPECT_EQ(engine.findWithTag("Player"), &a);
  EXPECT_EQ(engine.find("Coin2"), &c);
  EXPECT_EQ(engine.findAllWithTag("Coin").size(), 2u);
  // Takes effect on look-ups at once, with no step. The object still exists, so the reference
  // stays valid.
  c.setActive(false);
  EXPECT_EQ(engine.find("Coin2"), nullptr);
  EXPECT_EQ(engine.findAllWithTag("Coin").size(), 1u);
  EXPECT_EQ(engine.findWithTag("Nothing"), nullptr);
}

TEST(SceneGraph, InstantiatePlacesTheTemplateCopy) {
  Engine engine({.seed = 1, .logToStderr = false});
  int builds = 0;
  // The builder hands back the root, which is what gets placed; children follow through their
  // parent. It captures the counter by reference, so the counter must outlive the prefab.
  Prefab seg("Segment", [&](Engine& e) -> GameObject& {
    ++builds;
    auto& root = e.createObject("Segment");
    e.createObject("Coin", &root).transform().setLocalPosition({0, 1, 2});
    return root;
  });
  auto& copy = engine.instantiate(seg, {0, 0, 16.85f}, quatFromEuler({0, 0, 0}));
  // The coin's local z of 2 is added to the root's 16.85.
  expectNear(copy.transform().find("Coin")->position(), {0, 1, 18.85f});
  engine.instantiate(seg, {0, 0, 0}, Quat(1, 0, 0, 0));
  // The builder ran once for each copy. Two copies of a root with one coin make the four objects
  // counted below.
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(engine.objectCount(), 4u);
}

TEST(SceneGraph, DestroyIsDeferredToTheEndOfTheFrame) {
  // Declared before the engine so that it outlives the components that write to it.
  int destroyed = 0;
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine, 0.1f);
  auto& root = engine.createObject("root");
  root.addComponent<Counter>(&destroyed);
  engine.createObject("child", &root).addComponent<Counter>(&destroyed);
  Handle<GameObject> h(root);
  // Only the root is named, yet the count reaches 2 because its child goes with it. After the step
  // the root reference dangles, so the test asks the handle instead.
  engine.destroy(root);
  EXPECT_TRUE(h);  // still there until the frame ends
  runner.step();
  EXPECT_FALSE(h);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST(SceneGraph, DestroyAfterDelayUsesScaledTime) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine, 0.1f);
  Handle<GameObject> h(engine.createObject("fx"));
  engine.destroy(*h, 0.35f);
  // Three frames reach 0.3, short of 0.35. Ten frames at scale 0 add nothing, and the one after
  // them reaches 0.4.
  runner.run(3);
  EXPECT_TRUE(h);
  engine.time().setTimeScale(0);
  runner.run(10);
  EXPECT_TRUE(h);
  engine.time().setTimeScale(1);
  runner.step();
  EXPECT_FALSE(h);
}

TEST(SceneGraph, KeptObjectSurvivesASceneLoad) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine, 0.1f);
  engine.scenes().registerSimple("A", [](Engine& e) {
    e.createObject("music");
    e.createObject("level");
  });
  engine.scenes().registerSimple("B", [](Engine& e) { e.createObject("other"); });
  engine.scenes().load("A");
  runner.step();
  // Has to come before the step that switches scenes, as that step removes the old scene's other
  // objects. "level" is left unmarked to show the difference.
  engine.keepAlive(*engine.find("music"));
  engine.scenes().load("B");
  runner.step();
  EXPECT_NE(engine.find("music"), nullptr);
  EXPECT_EQ(engine.find("level"), nullptr);
  EXPECT_NE(engine.find("other"), nullptr);
  EXPECT_EQ(engine.scenes().activeName(), "B");
}
