// The end of a carpet or plane flight in the world scenes as they ship: the runner comes down
// from flight height without a bump, on floor, whatever hole lies where the flight would end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "names/scene_names.h"
#include "names/tags.h"
#include "platform/systems/physics.h"
#include "scenes/world/segment_plan.h"
#include "scenes/world_fixture.h"
#include "support/run_until.h"
#include "track/generation.h"

using scenes_test::WorldRun;

namespace {

constexpr float k60 = 1.0f / 60.0f;
constexpr float k30 = 1.0f / 30.0f;
// Where the flight holds the runner.
constexpr float kFlightHeight = 11;

bool flying(WorldRun& w) { return w.rs().iFly || w.rs().iPlane; }
bool grounded(WorldRun& w) { return w.controller().controller->isGrounded(); }

// Floor (not lava, an obstacle or a hole) straight under the runner.
bool onFloor(WorldRun& w) {
  const platform::Vec3 at = w.at();
  auto hit = w.engine.system<platform::PhysicsWorld>().raycast(
      {at.x, 0.5f, at.z}, {0, -1, 0}, 2, ~(1u << platform::layers::kPassThrough));
  return hit && hit->collider->gameObject().compareTag(names::tag::Floor);
}

// The near end of the first hole of `segment` whose segment starts at least `ahead` past z.
float holeAhead(const std::string& segment, float z, float ahead) {
  float hole = 0;
  for (const auto& p : scenes::obstaclePlans())
    if (p.name == segment)
      for (const auto& piece : p.pieces)
        if (piece.kind == scenes::PieceKind::Gap) hole = piece.z;
  // Every place past the first two holds the one segment of the test world.
  float start = 2 * scenes::kSegmentLength;
  while (start < z + ahead) start += scenes::kSegmentLength;
  return start + hole;
}

// What the runner did from the end of a flight until its first landing (or its death).
struct Descent {
  float highest = 0;
  bool dead = false;
  bool landed = false;
  bool onFloor = false;
  bool shield = false;
  int flightFramesLeft = 0;  // frames from the end being due until the flight switch went off
};

// Follows the runner from the frame in which the flight's end falls due to its first landing.
[[nodiscard]] testing::AssertionResult descend(WorldRun& w, Descent& d) {
  auto step = [&] {
    w.run(1);
    d.highest = std::max(d.highest, w.at().y);
    if (flying(w)) ++d.flightFramesLeft;
  };
  testing::AssertionResult down = testing_support::runUntil(
      step, [&] { return w.rs().iDie || (!flying(w) && grounded(w)); }, 600,
      "the runner to land after its flight");
  d.dead = w.rs().iDie;
  d.landed = !d.dead && grounded(w);
  d.onFloor = d.landed && onFloor(w);
  d.shield = w.rs().SaveMe;
  return down;
}

}  // namespace

TEST(FlightLanding, TheDescentComesDownOnFloorWithoutABump) {
  struct Case {
    const char* segment;
    bool plane;
    float dt;
    float lead;  // where the flight's end falls due: this far before a hole's near end
    bool waits;  // the descent waits for floor (the flight lasts a little longer)
  };
  // With the speed at 3.5 a descent comes down about 7.5 past where it starts (9.5 at 30
  // frames a second): the near leads end over the hole, the far one well short of it.
  const Case cases[] = {
      {"GapRow", false, k60, 6, true},    {"GapRow", false, k60, 7.5f, true},
      {"GapRow", false, k60, 9, true},    {"BigGap", true, k60, 7, true},
      {"GapSides", false, k60, 7, true},  {"GapSides", true, k30, 8, true},
      {"BigGap", false, k30, 9.5f, true}, {"GapRow", true, k30, 10.5f, true},
      {"GapRow", false, k60, 16, false},  {"BigGap", true, k30, 16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.segment) + (c.plane ? " plane" : " carpet") + " at 1/" +
                 std::to_string(static_cast<int>(1 / c.dt + 0.5f)) + " s, lead " +
                 std::to_string(c.lead));
    WorldRun w("FarmWorld", {c.segment}, 1, false, c.dt);
    w.controller().speedAddDistance = 1e9f;  // the speed stays 3.5
    (c.plane ? w.rs().iPlane : w.rs().iFly) = true;
    ASSERT_TRUE(testing_support::runUntil(
        w.runner, [&] { return w.at().y >= kFlightHeight - 0.01f; }, 300, "flight height"));
    const float due = holeAhead(c.segment, w.at().z, 30) - c.lead;
    ASSERT_TRUE(w.runTo(due));
    // The end falls due in the next frame: 10 s of carpet (no upgrade) plus 3, or the plane's 18.
    (c.plane ? w.rs().pl : w.rs().cF) = (c.plane ? 18 : 13) - c.dt / 2;
    Descent d;
    ASSERT_TRUE(descend(w, d));
    EXPECT_FALSE(d.dead);
    EXPECT_TRUE(d.onFloor) << "landed at z " << w.at().z << " x " << w.at().x;
    EXPECT_TRUE(d.shield);
    EXPECT_LE(d.highest, kFlightHeight + 1e-4f) << "the runner bumps up as the flight ends";
    // Without a wait the switch goes off 0.1 s after the descent starts, give a frame.
    const int onTime = static_cast<int>(0.1f / c.dt) + 2;
    EXPECT_EQ(d.flightFramesLeft > onTime, c.waits) << d.flightFramesLeft << " frames";
  }
}

// The bot's first flight in this world at 30 frames a second, a plane's: its end used to throw
// the runner up to 12.5, and the fall from there came down in a hole (dead at frame 1514).
TEST(FlightLanding, SeedTwelveComesDownFromItsFirstFlight) {
  WorldRun w("FarmWorld", {}, 12, true, k30);
  ASSERT_TRUE(testing_support::runUntil(
      w.runner, [&] { return flying(w); }, 3000, "the first flight"));
  ASSERT_TRUE(testing_support::runUntil(
      w.runner, [&] { return !flying(w); }, 1200, "the first flight to end"));
  Descent d;
  ASSERT_TRUE(descend(w, d));
  EXPECT_FALSE(d.dead);
  EXPECT_TRUE(d.onFloor);
  EXPECT_TRUE(d.shield);
  EXPECT_LE(d.highest, kFlightHeight + 1e-4f);
}

// The bot plays the farm and the city (the other worlds draw the same tracks as one of them)
// at both frame times over many seeds: whatever else ends its runs, none ends coming down from
// a flight or in the shield phase after it (a fall is the only death the shield lets through).
// The sanitizer build plays three seeds, long enough for a flight or two in each.
TEST(FlightLanding, AutoplayNeverDiesComingDownFromAFlight) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr int kFrames = 3000;
  constexpr std::uint64_t kSeeds = 3;
#else
  constexpr int kFrames = 6000;
  constexpr std::uint64_t kSeeds = 16;
#endif
  int flights = 0;
  for (std::string_view world : {names::scene::FarmWorld, names::scene::CityWorld})
    for (float dt : {k60, k30})
      for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        WorldRun w(std::string(world), {}, seed, true, dt);
        bool wasFlying = false, afterFlight = false, wasDead = false;
        for (int frame = 0; frame < kFrames; ++frame) {
          w.run(1);
          const bool nowFlying = flying(w);
          if (wasFlying && !nowFlying) {
            afterFlight = true;
            ++flights;
          }
          wasFlying = nowFlying;
          const bool dead = w.rs().iDie;
          if (dead && !wasDead && afterFlight)
            ADD_FAILURE() << world << " seed " << seed << " at 1/"
                          << static_cast<int>(1 / dt + 0.5f) << " s: died at frame "
                          << w.engine.frame() << ", z " << w.at().z << ", y " << w.at().y
                          << " after a flight";
          wasDead = dead;
          // Down, and the shield over: from here the run is the bot's own.
          if (afterFlight && !w.rs().SaveMe && grounded(w)) afterFlight = false;
        }
      }
  EXPECT_GT(flights, 0) << "no flight to come down from";
}
