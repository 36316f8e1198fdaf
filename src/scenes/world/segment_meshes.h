// The meshes of a world's segment templates, which every copy of a template shares and nothing
// changes: a floor segment's static pieces merged into one with its floor's stretches, its
// obstacles' meshes, and the building segments' scenery and props. They follow from the theme
// alone, so the asset cache makes them once per theme (asset_cache.h).
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/palette.h"
#include "assets/scenery_models.h"
#include "platform/systems/render.h"
#include "scenes/world/segment_plan.h"
#include "scenes/world/theme.h"

namespace scenes {

// A stretch of floor, x0 to x1 across and z0 to z1 along.
struct FloorRect {
  float x0, x1, z0, z1;
};

// A floor or obstacle segment's meshes and its floor.
struct SegmentMeshes {
  platform::MeshPtr statics;
  std::vector<platform::MeshPtr> pieces;  // one per plan piece (null for gaps and dividers)
  std::vector<FloorRect> floor;
};

struct WindmillMeshes {
  platform::MeshPtr tower, blades;
};

// A building segment's meshes; a prop's stay null where its variant or the theme does not show
// it.
struct BuildingMeshes {
  platform::MeshPtr strip;
  assets::MammothMeshes mammoth;
  assets::ScarecrowMeshes scarecrow;
  WindmillMeshes windmill;
};

inline constexpr int kBuildingVariants = 4;

// Which of the building segments' props a variant shows in a theme.
struct BuildingProps {
  bool mammoth = false, scarecrow = false, windmill = false;
};
BuildingProps buildingProps(const Theme& theme, int variant);

// Every template's meshes of a theme: the floor's and each obstacle plan's (by plan name, which
// stands for the plan's layout), and each building variant's.
struct TrackMeshes {
  std::map<std::string, std::shared_ptr<const SegmentMeshes>> floors;
  std::array<std::shared_ptr<const BuildingMeshes>, kBuildingVariants> buildings;
};

SegmentMeshes makeSegmentMeshes(const assets::Palette& palette, const SegmentPlan& plan);
BuildingMeshes makeBuildingMeshes(const Theme& theme, int variant);
TrackMeshes makeTrackMeshes(const Theme& theme);

}  // namespace scenes
