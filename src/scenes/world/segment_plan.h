// The floor segments as plans: where each obstacle stands, where the coin lines run and which
// pickups a segment may show. One builder turns a plan into a template, and the content tests
// read the same plans to drive the runner through each obstacle kind.
//
// Segment frame: z from 0 to kSegmentLength along the track, lanes at x = -2, 0, +2 (lane index
// -1, 0, +1), the running surface at y = 0.
#pragma once

#include <string>
#include <vector>

#include "platform/core/mathx.h"

namespace scenes {

inline constexpr float kSegmentLength = 16.85f;
inline constexpr float kBuildingLength = 16.8f;
inline constexpr float kLaneWidth = 2.0f;
inline constexpr int kWholeTrack = 9;  // a piece across all three lanes
inline constexpr float kCoinHeight = 0.9f;
inline constexpr float kAirCoinHeight = 11.0f;

enum class PieceKind {
  Block,    // tall, tagged "Obstracles": steer around it
  Barrier,  // low, tagged "Obstracles": jump over it
  Gate,     // a board at head height, tagged "Obstracles": roll under it
  Lava,     // a slab tagged "Lava" that the mover passes through: jump or steer
  Gap,      // no floor: jump it
  Divider,  // a raised edge between two lanes, tagged "Floor": do not change lanes across it
};

struct Piece {
  PieceKind kind;
  int lane;      // -1, 0, +1, or kWholeTrack; a divider's lane is the boundary side (-1: x = -1)
  float z;       // near end
  float length;  // along z (blocks, lava, gaps, dividers); fixed for barriers and gates
};

struct PickupSpot {
  std::string tag;
  platform::Vec3 at;
};

struct CoinLinePlan {
  std::vector<platform::Vec3> coins;
  std::vector<PickupSpot> items;  // mission items riding with the line
};

// The move that gets the runner past a segment from the middle lane at its start.
enum class Answer { None, SteerLeft, SteerRight, Jump, Roll };

struct SegmentPlan {
  std::string name;
  std::vector<Piece> pieces;
  std::vector<CoinLinePlan> coinLines;
  std::vector<PickupSpot> powerUps;
  // For the content tests: the one piece that decides (index into pieces), the move that
  // passes it from the middle lane, and where to make it (z of the runner).
  int keyPiece = -1;
  Answer answer = Answer::None;
  float answerAt = 0;
};

// The plain floor (the first two places of the track).
SegmentPlan floorPlan();
// At least twelve obstacle segments, each with a way through.
const std::vector<SegmentPlan>& obstaclePlans();

// Coins along a lane between two z values, every `step` units, at coin height (or `y`).
std::vector<platform::Vec3> coinRun(int lane, float z0, float z1, float step = 1.6f,
                                    float y = kCoinHeight);
// Coins along a jump's arc over a point, in a lane.
std::vector<platform::Vec3> coinArc(int lane, float zCenter, int count = 7);
float laneX(int lane);

}  // namespace scenes
