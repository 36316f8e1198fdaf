#include "scenes/world/segment_meshes.h"

#include "assets/mesh_kit.h"
#include "assets/track_models.h"

namespace scenes {

using platform::Vec3;

namespace {

// A short apron under the previous segment's end (see makeSegmentMeshes).
constexpr float kApron = 3.3f;

struct Interval {
  float z0, z1;
};

// Where a lane has floor: the whole segment less the gaps that cut it.
std::vector<Interval> floorOf(const SegmentPlan& plan, int lane) {
  std::vector<Interval> out{{0, kSegmentLength}};
  for (const Piece& p : plan.pieces) {
    if (p.kind != PieceKind::Gap || (p.lane != lane && p.lane != kWholeTrack)) continue;
    std::vector<Interval> next;
    for (const Interval& iv : out) {
      if (p.z >= iv.z1 || p.z + p.length <= iv.z0) {
        next.push_back(iv);
        continue;
      }
      if (p.z > iv.z0) next.push_back({iv.z0, p.z});
      if (p.z + p.length < iv.z1) next.push_back({p.z + p.length, iv.z1});
    }
    out = next;
  }
  return out;
}

bool sameFloor(const std::vector<Interval>& a, const std::vector<Interval>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].z0 != b[i].z0 || a[i].z1 != b[i].z1) return false;
  return true;
}

// The x span of a lane's floor strip; the outer strips reach the track's edges.
std::pair<float, float> laneSpan(int lane) {
  if (lane < 0) return {-assets::kTrackHalfWidth, -1};
  if (lane > 0) return {1, assets::kTrackHalfWidth};
  return {-1, 1};
}

// The track's whole width where every lane has the same floor, else a strip per lane.
std::vector<FloorRect> floorRects(const SegmentPlan& plan) {
  const std::array<std::vector<Interval>, 3> lanes = {floorOf(plan, -1), floorOf(plan, 0),
                                                      floorOf(plan, 1)};
  std::vector<FloorRect> out;
  if (sameFloor(lanes[0], lanes[1]) && sameFloor(lanes[1], lanes[2])) {
    for (const Interval& iv : lanes[1])
      out.push_back({-assets::kTrackHalfWidth, assets::kTrackHalfWidth, iv.z0, iv.z1});
    return out;
  }
  for (int lane = -1; lane <= 1; ++lane) {
    const auto [x0, x1] = laneSpan(lane);
    for (const Interval& iv : lanes[static_cast<std::size_t>(lane + 1)])
      out.push_back({x0, x1, iv.z0, iv.z1});
  }
  return out;
}

}  // namespace

SegmentMeshes makeSegmentMeshes(const assets::Palette& pal, const SegmentPlan& plan) {
  assets::MeshKit statics;
  SegmentMeshes m;
  m.floor = floorRects(plan);
  for (const FloorRect& r : m.floor)
    statics.add(assets::trackPatch(r.x0, r.x1, r.z0, r.z1, pal), Vec3(0));
  statics.add(assets::outerEdges(0, kSegmentLength, pal), Vec3(0));
  // The camera looks at the ground a few metres behind the runner, where the segment it has left
  // is already gone: a short apron under the previous segment's end (lower, so it never shows
  // through it; obstacles keep clear of segment ends, so it never fills a gap) covers that.
  statics.add(assets::trackSlab(-kApron, 0, pal), {0, -0.02f, 0});
  statics.add(assets::outerEdges(-kApron, 0, pal), {0, -0.02f, 0});
  for (const Piece& p : plan.pieces) {
    switch (p.kind) {
      case PieceKind::Gap:
        statics.add(assets::gapPit(p.length, pal),
                    {p.lane == kWholeTrack ? 0 : laneX(p.lane), 0, p.z + p.length * 0.5f});
        m.pieces.push_back(nullptr);
        break;
      case PieceKind::Divider:
        statics.add(assets::laneDivider(p.length, pal),
                    {static_cast<float>(p.lane), 0, p.z + p.length * 0.5f});
        m.pieces.push_back(nullptr);
        break;
      case PieceKind::Block:
        m.pieces.push_back(
            assets::tallBlock(p.length, pal, static_cast<int>(m.pieces.size())).build());
        break;
      case PieceKind::Barrier:
        m.pieces.push_back(assets::lowBarrier(pal).build());
        break;
      case PieceKind::Gate:
        m.pieces.push_back(assets::rollGate(pal).build());
        break;
      case PieceKind::Lava: {
        if (p.lane != kWholeTrack) {
          m.pieces.push_back(assets::lavaSlab(p.length, pal).build());
          break;
        }
        // Across the track: three slabs side by side, their seams hidden under the glow.
        const float w = assets::kTrackHalfWidth * 2 / 3;
        assets::MeshKit k;
        for (int lane = -1; lane <= 1; ++lane)
          k.add(assets::lavaSlab(p.length, pal), {w * static_cast<float>(lane), 0, 0});
        m.pieces.push_back(k.build());
        break;
      }
    }
  }
  m.statics = statics.build();
  return m;
}

namespace {

WindmillMeshes makeWindmillMeshes(const assets::Palette& pal) {
  assets::MeshKit t;
  t.box({0, 4, 0}, {2.4f, 8, 2.4f}, pal.wallB, {0, 45, 0})
      .box({0, 8.4f, 0}, {2.8f, 1.2f, 2.8f}, pal.roof, {0, 45, 0});
  assets::MeshKit b;
  for (int i = 0; i < 4; ++i)
    b.box({0, 0, 0}, {0.1f, 7, 0.7f}, pal.stripe, {static_cast<float>(i) * 90.0f, 0, 0});
  return {t.build(), b.build()};
}

}  // namespace

BuildingProps buildingProps(const Theme& theme, int variant) {
  return {variant == 1 && theme.mammoth, variant == 2 && theme.scarecrow,
          variant == 3 && theme.windmill};
}

BuildingMeshes makeBuildingMeshes(const Theme& theme, int variant) {
  BuildingMeshes m;
  m.strip = assets::sceneryStrip(theme.palette, variant, kBuildingLength).build();
  const BuildingProps props = buildingProps(theme, variant);
  if (props.mammoth) m.mammoth = assets::makeMammothMeshes(theme.palette);
  if (props.scarecrow) m.scarecrow = assets::makeScarecrowMeshes(theme.palette);
  if (props.windmill) m.windmill = makeWindmillMeshes(theme.palette);
  return m;
}

TrackMeshes makeTrackMeshes(const Theme& theme) {
  TrackMeshes t;
  const SegmentPlan floor = floorPlan();
  t.floors[floor.name] =
      std::make_shared<const SegmentMeshes>(makeSegmentMeshes(theme.palette, floor));
  for (const SegmentPlan& plan : obstaclePlans())
    t.floors[plan.name] =
        std::make_shared<const SegmentMeshes>(makeSegmentMeshes(theme.palette, plan));
  for (int v = 0; v < kBuildingVariants; ++v)
    t.buildings[static_cast<std::size_t>(v)] =
        std::make_shared<const BuildingMeshes>(makeBuildingMeshes(theme, v));
  return t;
}

}  // namespace scenes
