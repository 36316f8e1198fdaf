/*
 * Lays out the floor and obstacle segments as data: pieces, coin lines, power-ups and the move
 * that passes each one. Small helpers turn lane numbers and z ranges into coin positions, and
 * makePlans fills its table from them. Only when the whole table stands does it hand out the
 * mission items, because an item's place depends on its line's last coin and on the plan's
 * power-ups. obstaclePlans keeps that result for every later call, while floorPlan makes a fresh
 * plan each time.
 */
#include "scenes/world/segment_plan.h"

#include <array>
#include <cmath>

#include "names/tags.h"
#include "pickups/item_table.h"

namespace scenes {

using platform::Vec3;

// Takes lane indices only: kWholeTrack would come out as x = 18, so code placing a piece must test
// for it first.
float laneX(int lane) { return kLaneWidth * static_cast<float>(lane); }

std::vector<Vec3> coinRun(int lane, float z0, float z1, float step, float y) {
  std::vector<Vec3> out;
  // The small tolerance keeps a coin due exactly at z1 despite rounding: 6.5 to 10.5 by 0.8 gives
  // six coins. A run may also end short of z1: 1.5 to 14 by 1.6 stops at 12.7. The step must be
  // above zero or the loop does not end.
  for (float z = z0; z <= z1 + 1e-3f; z += step) out.push_back({laneX(lane), y, z});
  return out;
}

// A jump leaves the ground at 10 per second against gravity 30 while the runner covers 7 per
// second at the start speed: the arc peaks 1.67 up, 2.3 past the take-off.
std::vector<Vec3> coinArc(int lane, float zCenter, int count) {
  // Needs a count of at least 2, since the time is shared out over count - 1 steps.
  std::vector<Vec3> out;
  for (int i = 0; i < count; ++i) {
    const float t = 0.667f * static_cast<float>(i) / static_cast<float>(count - 1);
    const float h = 10 * t - 15 * t * t;
    // With seven coins the fourth has t = 0.33 and h = 1.67, so it hangs at y = 2.57 right over
    // zCenter; the first and last lie at about coin height, 2.33 before and after it.
    out.push_back({laneX(lane), kCoinHeight + h, zCenter + 7 * (t - 0.333f)});
  }
  return out;
}

namespace {

// Short names, so a piece below reads as kind, lane, near end, length.
constexpr PieceKind B = PieceKind::Block;
constexpr PieceKind Ba = PieceKind::Barrier;
constexpr PieceKind G = PieceKind::Gate;
constexpr PieceKind L = PieceKind::Lava;
constexpr PieceKind Gp = PieceKind::Gap;
constexpr PieceKind D = PieceKind::Divider;
namespace tag = names::tag;

CoinLinePlan line(std::vector<Vec3> coins) { return {std::move(coins), {}}; }

// The order matters: itemSpot goes by the last coin, so the second run decides where a mission
// item lands.
std::vector<Vec3> joined(std::vector<Vec3> a, const std::vector<Vec3>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

PickupSpot spot(std::string_view tag, int lane, float z) {
  return {std::string(tag), {laneX(lane), kCoinHeight, z}};
}

// Just past the line's last coin; but a power-up may show with the line, so where one stands
// there the item takes the last coin's place instead of standing in it.
Vec3 itemSpot(const SegmentPlan& plan, CoinLinePlan& l) {
  // A copy, because pop_back below destroys the coin itself. The line must have at least one coin.
  const Vec3 last = l.coins.back();
  const Vec3 past{last.x, kCoinHeight, std::min(last.z + 1.2f, kSegmentLength - 0.4f)};
  // In BlockSides the first line ends at 14.3, so the item would go to 15.5, only 0.3 from the
  // power-up at 15.8; it takes the coin's place at 14.3. In BlockMiddle the left item at 13.9 is
  // 1.6 clear of its power-up, and the coin stays.
  for (const PickupSpot& s : plan.powerUps)
    if (std::abs(s.at.x - past.x) < kLaneWidth / 2 && std::abs(s.at.z - past.z) < 1.0f) {
      l.coins.pop_back();
      return {last.x, kCoinHeight, last.z};
    }
  return past;
}

std::vector<SegmentPlan> makePlans() {
  std::vector<SegmentPlan> p;
  // The last three values are the key piece's index, the answer and its z, so reordering a plan's
  // pieces means updating the index too.
  p.push_back({"BlockMiddle",
               {{B, 0, 5, 7}},
               {line(coinRun(-1, 1.5f, 14)), line(coinRun(1, 1.5f, 14))},
               {spot(tag::Magnet, -1, 15.5f), spot(tag::Star, 1, 15.5f)},
               0,
               Answer::SteerLeft,
               1.0f});
  p.push_back({"BlockSides",
               {{B, -1, 4, 9}, {B, 1, 4, 9}},
               {line(coinRun(0, 1.5f, 15)), line(coinRun(0, 5, 12, 1.0f))},
               {spot(tag::Fly, 0, 15.8f)},
               0,
               Answer::None,
               0});
  p.push_back({"BlockStagger",
               {{B, -1, 3, 4}, {B, 1, 9.5f, 4}},
               {line(coinRun(0, 1.5f, 15)), line(joined(coinRun(1, 1.5f, 7), coinRun(-1, 9, 15)))},
               {spot(tag::Bots, 0, 15.8f)},
               0,
               Answer::None,
               0});
  // Jump answers sit close to where the coin arc starts: 8.15 - 2.33 = 5.82 here, against an
  // answer at 5.8. Moving the barriers means moving the arcs and the answer with them.
  p.push_back({"BarrierRow",
               {{Ba, -1, 8, 0}, {Ba, 0, 8, 0}, {Ba, 1, 8, 0}},
               {line(coinArc(0, 8.15f)), line(joined(coinRun(-1, 1.5f, 5), coinArc(-1, 8.15f, 5)))},
               {spot(tag::Star, 0, 14.5f), spot(tag::Potato, 1, 14.5f)},
               1,
               Answer::Jump,
               5.8f});
  p.push_back({"BarrierBlock",
               {{Ba, 0, 7, 0}, {B, -1, 4, 8}},
               {line(coinRun(1, 1.5f, 15)), line(coinArc(0, 7.15f))},
               {spot(tag::Plane, 1, 15.8f)},
               0,
               Answer::Jump,
               4.8f});
  // The low coins, at y = 0.45, lead under the board; the second line breaks off around the gate
  // instead.
  p.push_back({"GateRow",
               {{G, -1, 8, 0}, {G, 0, 8, 0}, {G, 1, 8, 0}},
               {line(coinRun(0, 6.5f, 10.5f, 0.8f, 0.45f)),
                line(joined(coinRun(-1, 1.5f, 5.5f), coinRun(-1, 10.5f, 15)))},
               {spot(tag::Magnet, 0, 14.5f)},
               1,
               Answer::Roll,
               6.0f});
  p.push_back({"GateBlocks",
               {{B, -1, 4, 9}, {B, 1, 4, 9}, {G, 0, 9, 0}},
               {line(joined(coinRun(0, 1.5f, 7.5f), coinRun(0, 8.5f, 10.5f, 0.8f, 0.45f))),
                line(coinRun(0, 11, 15))},
               {spot(tag::GoldPack, 0, 15.8f)},
               2,
               Answer::Roll,
               7.0f});
  p.push_back({"LavaMiddle",
               {{L, 0, 4, 6}},
               {line(coinRun(-1, 2, 14)), line(coinRun(1, 2, 14))},
               {spot(tag::Fly, 1, 15.5f), spot(tag::Bots, -1, 15.5f)},
               0,
               Answer::SteerLeft,
               1.0f});
  p.push_back({"LavaRow",
               {{L, kWholeTrack, 8, 2.2f}},
               {line(coinArc(0, 9.1f)), line(joined(coinRun(1, 1.5f, 6), coinArc(1, 9.1f, 5)))},
               {spot(tag::Star, 0, 14.5f)},
               0,
               Answer::Jump,
               6.8f});
  p.push_back({"GapRow",
               {{Gp, kWholeTrack, 7, 2.5f}},
               {line(coinArc(0, 8.25f)), line(joined(coinRun(-1, 1.5f, 5), coinArc(-1, 8.25f, 5)))},
               {spot(tag::Potato, 0, 14.5f)},
               0,
               Answer::Jump,
               6.0f});
  // The side gaps end at z = 8 and the middle block begins at 10.5, so the change of lane has to
  // fall between them, hence 8.5.
  p.push_back({"GapSides",
               {{Gp, -1, 5, 3}, {Gp, 1, 5, 3}, {B, 0, 10.5f, 3}},
               {line(joined(coinRun(0, 1.5f, 9), coinRun(1, 10, 15))),
                line(joined(coinRun(0, 1.5f, 9), coinRun(-1, 10, 15)))},
               {spot(tag::Magnet, 0, 15.8f)},
               2,
               Answer::SteerLeft,
               8.5f});
  p.push_back({"Dividers",
               {{D, -1, 3, 10}, {D, 1, 3, 10}, {G, -1, 8, 0}, {Ba, 1, 8, 0}},
               {line(coinRun(0, 1.5f, 15)), line(coinRun(0, 1.5f, 15, 0.9f))},
               {spot(tag::Plane, 0, 15.8f)},
               0,
               Answer::None,
               0});
  p.push_back({"Mixed",
               {{Ba, -1, 6, 0}, {G, 0, 6, 0}, {B, 1, 4, 7}},
               {line(coinRun(0, 4.5f, 8.5f, 0.8f, 0.45f)),
                line(joined(coinRun(-1, 1.5f, 3), coinArc(-1, 6.15f, 5)))},
               {spot(tag::Bots, 0, 14.5f), spot(tag::GoldPack, -1, 14.5f)},
               1,
               Answer::Roll,
               4.0f});
  // The left line pauses between 4.5 and 9.5 to keep its coins off the lava, which lies from 6 to
  // 8.5.
  p.push_back(
      {"LavaBlock",
       {{B, 0, 3, 10}, {L, -1, 6, 2.5f}},
       {line(coinRun(1, 1.5f, 15)), line(joined(coinRun(-1, 1.5f, 4.5f), coinRun(-1, 9.5f, 15)))},
       {spot(tag::Star, 1, 15.8f)},
       0,
       Answer::SteerRight,
       1.0f});
  p.push_back({"BigGap",
               {{Gp, kWholeTrack, 6, 3}},
               {line(coinArc(0, 7.5f)), line(coinArc(1, 7.5f))},
               {spot(tag::Fly, 0, 14.5f), spot(tag::Potato, 0, 14.5f)},
               0,
               Answer::Jump,
               5.2f});
  p.push_back({"BlockLanes",
               {{B, -1, 3, 5}, {B, 0, 9, 4.5f}},
               {line(coinRun(1, 1.5f, 15)), line(joined(coinRun(0, 1.5f, 7), coinRun(1, 9, 15)))},
               {spot(tag::Magnet, 1, 15.8f)},
               1,
               Answer::SteerRight,
               1.0f});

  // Each of the 23 mission items rides at the end of one coin line.
  const auto& items = pickups::kItemKinds;
  std::size_t next = 0;
  for (int round = 0; round < 2 && next < items.size(); ++round)
    for (auto& plan : p) {
      if (next >= items.size()) break;
      // Round 0 serves each plan's first line and round 1 its second. With 16 plans, 23 items fill
      // all the first lines and then the second lines of the first seven plans, so reordering the
      // table moves items to other segments.
      auto& l = plan.coinLines[static_cast<std::size_t>(round) % plan.coinLines.size()];
      l.items.push_back({std::string(items[next++].tag), itemSpot(plan, l)});
    }
  return p;
}

}  // namespace

SegmentPlan floorPlan() {
  SegmentPlan f;
  // makeTrackMeshes keys its meshes by plan name, so no obstacle plan may share this one.
  f.name = "Floor";
  f.coinLines = {line(coinRun(0, 4, 15)), line(coinRun(-1, 4, 15)), line(coinRun(1, 4, 15))};
  return f;
}

const std::vector<SegmentPlan>& obstaclePlans() {
  // Built on the first call; C++ makes that initialisation happen once even when threads race to
  // it.
  static const std::vector<SegmentPlan> kPlans = makePlans();
  return kPlans;
}

}  // namespace scenes
