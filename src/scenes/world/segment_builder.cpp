#include "scenes/world/segment_builder.h"

#include <algorithm>
#include <map>

#include "assets/scenery_models.h"
#include "assets/track_models.h"
#include "names/tags.h"
#include "platform/systems/animation.h"
#include "platform/systems/physics.h"
#include "run/anim_pl.h"
#include "scenes/world/segment_meshes.h"
#include "track/fsp_continuous_rotation.h"
#include "track/ob_random.h"

namespace scenes {

using platform::Collider;
using platform::Engine;
using platform::GameObject;
using platform::MeshPtr;
using platform::MeshRenderer;
using platform::Prefab;
using platform::Vec3;

namespace {

// The last air coins, where a flying runner still has the segment (see buildPickups).
constexpr float kAirCoinsEnd = 12;
// A flight passes at four times the run speed: at speed 10 and 30 frames a second the runner
// moves 1.3 between two looks of the physics step, more than a thin coin and the capsule span
// together (0.9), so the air coins reach further along the track.
constexpr float kAirCoinDepth = 1.5f;

GameObject& child(Engine& e, const std::string& name, GameObject& parent,
                  const Vec3& local = Vec3(0)) {
  auto& o = e.createObject(name, &parent);
  o.transform().setLocalPosition(local);
  return o;
}

void addBox(GameObject& o, const Vec3& center, const Vec3& size, bool trigger = false) {
  o.addComponent<Collider>(center, size, trigger);
}

void buildFloorColliders(Engine& e, GameObject& root, const SegmentPlan& plan,
                         const std::vector<FloorRect>& rects) {
  auto& floor = child(e, "Floor", root);
  floor.setTag(names::tag::Floor);
  const float depth = assets::kSlabDepth;
  for (const FloorRect& r : rects)
    addBox(floor, {(r.x0 + r.x1) * 0.5f, -depth * 0.5f, (r.z0 + r.z1) * 0.5f},
           {r.x1 - r.x0, depth, r.z1 - r.z0});
  // The raised outer edges and the dividers between lanes.
  for (float side : {-1.0f, 1.0f})
    addBox(floor,
           {side * assets::kEdgeX, (assets::kEdgeHeight - 0.1f) * 0.5f, kSegmentLength * 0.5f},
           {assets::kEdgeWidth, assets::kEdgeHeight + 0.1f, kSegmentLength});
  for (const Piece& p : plan.pieces)
    if (p.kind == PieceKind::Divider)
      addBox(floor,
             {static_cast<float>(p.lane), assets::kDividerHeight * 0.5f, p.z + p.length * 0.5f},
             {assets::kDividerWidth, assets::kDividerHeight, p.length});
}

void buildPiece(Engine& e, GameObject& root, const Piece& p, const MeshPtr& mesh,
                const WorldKit& kit) {
  if (!mesh) return;
  const float x = p.lane == kWholeTrack ? 0 : laneX(p.lane);
  switch (p.kind) {
    case PieceKind::Block: {
      auto& o = child(e, "Block", root, {x, 0, p.z + p.length * 0.5f});
      o.setTag(names::tag::Obstracles);
      o.addComponent<MeshRenderer>(mesh, kit.world);
      addBox(o, {0, assets::kBlockHeight * 0.5f, 0},
             {assets::kBlockWidth, assets::kBlockHeight, p.length});
      break;
    }
    case PieceKind::Barrier: {
      auto& o = child(e, "Barrier", root, {x, 0, p.z + assets::kBarrierDepth * 0.5f});
      o.setTag(names::tag::Obstracles);
      o.addComponent<MeshRenderer>(mesh, kit.world);
      addBox(o, {0, assets::kBarrierHeight * 0.5f, 0},
             {assets::kBarrierWidth, assets::kBarrierHeight, assets::kBarrierDepth});
      break;
    }
    case PieceKind::Gate: {
      auto& o = child(e, "Gate", root, {x, 0, p.z + assets::kGateDepth * 0.5f});
      o.setTag(names::tag::Obstracles);
      o.addComponent<MeshRenderer>(mesh, kit.world);
      const float board = assets::kGateTop - assets::kGateBottom;
      addBox(o, {0, assets::kGateBottom + board * 0.5f, 0},
             {assets::kGateSpan, board, assets::kGateDepth});
      for (float s : {-1.0f, 1.0f})
        addBox(o, {s * assets::kGateSpan * 0.5f, assets::kGateTop * 0.5f, 0},
               {assets::kGatePost, assets::kGateTop, assets::kGatePost});
      break;
    }
    case PieceKind::Lava: {
      auto& o = child(e, "Lava", root, {x, 0, p.z + p.length * 0.5f});
      o.setTag(names::tag::Lava);
      o.setLayer(platform::layers::kPassThrough);
      o.addComponent<MeshRenderer>(mesh, kit.world);
      const float w = p.lane == kWholeTrack ? assets::kTrackHalfWidth * 2 : assets::kLavaWidth;
      addBox(o, {0, (assets::kLavaTop - 0.12f) * 0.5f, 0}, {w, assets::kLavaTop + 0.12f, p.length});
      break;
    }
    case PieceKind::Gap:
    case PieceKind::Divider:
      break;
  }
}

constexpr float kCoinDepth = 0.4f;

GameObject& coin(Engine& e, GameObject& parent, const Vec3& at, const WorldKit& kit,
                 float depth = kCoinDepth) {
  auto& c = child(e, "Coin", parent, at);
  c.setTag(names::tag::Coin);
  auto& r = c.addComponent<MeshRenderer>(kit.coin, kit.world);
  r.setInstanced(true);
  addBox(c, Vec3(0), {0.8f, 0.8f, depth}, true);
  c.addComponent<platform::ClipPlayer>().addClip(kit.coinSpin);
  return c;
}

GameObject& pickup(Engine& e, GameObject& parent, const PickupSpot& s, const WorldKit& kit) {
  auto& o = child(e, s.tag, parent, s.at);
  o.setTag(s.tag);
  auto it = kit.pickups.find(s.tag);
  if (it != kit.pickups.end() && it->second) o.addComponent<MeshRenderer>(it->second, kit.world);
  addBox(o, Vec3(0), {0.9f, 0.9f, 0.6f}, true);
  auto& spin = o.addComponent<track::FSP_ContinuousRotation>();
  spin.Y = 90;
  return o;
}

GameObject& hiddenGroup(Engine& e, const std::string& name, GameObject& parent,
                        const Vec3& at = Vec3(0)) {
  auto& g = child(e, name, parent, at);
  g.setActive(false);
  return g;
}

void buildPickups(Engine& e, GameObject& root, const SegmentPlan& plan, const WorldKit& kit) {
  auto& ob = root.addComponent<track::ObRandom>();
  for (std::size_t i = 0; i < plan.coinLines.size(); ++i) {
    auto& g = hiddenGroup(e, kCoinLineName + std::to_string(i), root);
    for (const Vec3& c : plan.coinLines[i].coins) coin(e, g, c, kit);
    for (const PickupSpot& s : plan.coinLines[i].items) pickup(e, g, s, kit);
    ob.coinLine.push_back(g);
  }
  for (std::size_t i = 0; i < plan.powerUps.size(); ++i) {
    auto& g = hiddenGroup(e, kPowerUpName + std::to_string(i), root);
    pickup(e, g, plan.powerUps[i], kit);
    ob.powerUp.push_back(g);
  }
  // A flight's coins: the middle lane every two units, the side lanes every four. The flight
  // holds the runner kAirCoinHeight above the floor, and the track, measuring in space, drops
  // a floor segment once the runner is sqrt(16.85^2 - 11^2 - x^2) into it (12.8 in the middle
  // lane, 12.6 at the sides): the coins stop short of that and start over the segment before.
  auto& air = hiddenGroup(e, kAirCoinName, root, {0, kAirCoinHeight, 0});
  for (float z = -2; z <= kAirCoinsEnd; z += 2) coin(e, air, {0, 1.0f, z}, kit, kAirCoinDepth);
  for (float z = 0; z <= kAirCoinsEnd; z += 4) {
    coin(e, air, {-kLaneWidth, 1.0f, z}, kit, kAirCoinDepth);
    coin(e, air, {kLaneWidth, 1.0f, z}, kit, kAirCoinDepth);
  }
  ob.airCoin = air;
}

// The theme's meshes of the plan, or new ones for a plan the theme's set does not hold.
std::shared_ptr<const SegmentMeshes> meshesOf(const WorldKit& kit, const SegmentPlan& plan) {
  if (kit.track)
    if (auto it = kit.track->floors.find(plan.name); it != kit.track->floors.end())
      return it->second;
  return std::make_shared<const SegmentMeshes>(makeSegmentMeshes(kit.theme.palette, plan));
}

}  // namespace

Prefab makeFloorSegment(const WorldKitPtr& kit, const SegmentPlan& plan) {
  auto meshes = meshesOf(*kit, plan);
  return Prefab(plan.name, [kit, plan, meshes](Engine& e) -> GameObject& {
    auto& root = e.createObject(plan.name);
    root.addComponent<MeshRenderer>(meshes->statics, kit->world);
    buildFloorColliders(e, root, plan, meshes->floor);
    for (std::size_t i = 0; i < plan.pieces.size(); ++i)
      buildPiece(e, root, plan.pieces[i], meshes->pieces[i], *kit);
    // A plan without coin lines or power-ups is scenery (the menu's backdrop): no pickups at
    // all, nor air coins, nor the draws that would pick them.
    if (!plan.coinLines.empty() || !plan.powerUps.empty()) buildPickups(e, root, plan, *kit);
    return root;
  });
}

namespace {

// A prop that plays its clip when the runner passes: the trigger spans the track beside it.
void animatedProp(Engine& e, GameObject& root, GameObject& prop, const assets::ClipPtr& clip,
                  float z) {
  auto& player = prop.addComponent<platform::ClipPlayer>();
  player.addClip(clip);
  auto& trigger = child(e, "PropTrigger", root, {0, 1, z});
  trigger.addComponent<Collider>(Vec3(0), Vec3(assets::kTrackHalfWidth * 2, 3, 1.5f), true);
  trigger.addComponent<run::AnimPl>().obj = prop;
}

void windmill(Engine& e, GameObject& root, const WorldKit& kit, const WindmillMeshes& m, float side,
              float z) {
  auto& tower = child(e, "Windmill", root, {side * 14, 0, z});
  tower.addComponent<MeshRenderer>(m.tower, kit.world);
  auto& blades = child(e, "Blades", tower, {-side * 1.5f, 7.5f, 0});
  blades.addComponent<MeshRenderer>(m.blades, kit.world);
  auto& spin = blades.addComponent<track::FSP_ContinuousRotation>();
  spin.X = 45;
  spin.local = true;
}

}  // namespace

std::vector<Prefab> makeBuildingSegments(const WorldKitPtr& kit) {
  std::vector<Prefab> out;
  const auto& theme = kit->theme;
  for (int variant = 0; variant < kBuildingVariants; ++variant) {
    std::shared_ptr<const BuildingMeshes> meshes =
        kit->track ? kit->track->buildings[static_cast<std::size_t>(variant)] : nullptr;
    if (!meshes)
      meshes = std::make_shared<const BuildingMeshes>(makeBuildingMeshes(theme, variant));
    const BuildingProps props = buildingProps(theme, variant);
    const bool mammoth = props.mammoth, scarecrow = props.scarecrow, mill = props.windmill;
    const std::string name = "Buildings" + std::to_string(variant);
    out.emplace_back(name, [kit, meshes, mammoth, scarecrow, mill, name](Engine& e) -> GameObject& {
      auto& root = e.createObject(name);
      root.addComponent<MeshRenderer>(meshes->strip, kit->world);
      if (mammoth) {
        auto& holder = child(e, "MammothSpot", root, {12, 0, kBuildingLength * 0.5f});
        auto& m = assets::buildMammoth(e, holder, kit->world, meshes->mammoth);
        animatedProp(e, root, m, kit->mamont, kBuildingLength * 0.5f - 4);
      }
      if (scarecrow) {
        auto& holder = child(e, "ScarecrowSpot", root, {-5.5f, 0, kBuildingLength * 0.5f});
        auto& s = assets::buildScarecrow(e, holder, kit->world, meshes->scarecrow);
        animatedProp(e, root, s, kit->wave, kBuildingLength * 0.5f - 3);
      }
      if (mill) windmill(e, root, *kit, meshes->windmill, 1, kBuildingLength * 0.5f);
      return root;
    });
  }
  return out;
}

}  // namespace scenes
