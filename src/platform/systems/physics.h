// Box colliders, the capsule character mover, ray casts and trigger events.
//
// Layers are the GameObject's layer() (0..31). Defaults of the collision matrix:
//   layers::kDefault (0)      collides with everything.
//   layers::kPassThrough (8)  collides with no layer: movers pass through its solid colliders
//                             while ray casts still see them (a lava slab sits here).
// The matrix filters both mover collisions and trigger pairs; ray casts filter by their mask.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/mathx.h"
#include "platform/core/slot_list.h"

namespace platform {

namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kPassThrough = 8;
inline constexpr int kCount = 32;
inline constexpr std::uint32_t kAll = 0xffffffffu;
}  // namespace layers

struct Aabb {
  Vec3 min{0};
  Vec3 max{0};
  // All six sides at once, one branch: queries test long runs of boxes that mostly miss.
  bool overlaps(const Aabb& o) const {
    const unsigned x = unsigned(min.x <= o.max.x) & unsigned(o.min.x <= max.x);
    const unsigned y = unsigned(min.y <= o.max.y) & unsigned(o.min.y <= max.y);
    const unsigned z = unsigned(min.z <= o.max.z) & unsigned(o.min.z <= max.z);
    return (x & y & z) != 0;
  }
  bool contains(const Vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
  }
};

class PhysicsWorld;

// An axis-aligned box on a scene object: centre and size in the object's space. The world box
// follows the transform's position and scale; a turned object gets the box that encloses its
// turned box (exact for quarter turns).
class Collider : public Component, private TransformListener {
 public:
  Collider() = default;
  Collider(const Vec3& center, const Vec3& size, bool trigger = false)
      : center_(center), size_(size), trigger_(trigger) {}
  ~Collider() override;

  const Vec3& center() const { return center_; }
  void setCenter(const Vec3& c);
  const Vec3& size() const { return size_; }
  void setSize(const Vec3& s);
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on) { trigger_ = on; }
  // A moving collider (a volume parented to the runner): it takes part in trigger pairs.
  bool kinematic() const { return kinematic_; }
  void setKinematic(bool on);
  int layer() const { return gameObject().layer(); }

  // The world box as of the last physics update (ray cast, move or step).
  const Aabb& bounds() const { return bounds_; }
  virtual bool isMover() const { return false; }

 protected:
  void onAttach() override;
  void onDetach() override;
  // World box from the current transform; the mover replaces it with its capsule's box.
  virtual Aabb computeBounds() const;
  void markMoved();
  PhysicsWorld* world() const { return world_; }

 private:
  friend class PhysicsWorld;
  void transformMoved(Transform&) override { markMoved(); }
  // The behaviours on this collider's object, which hear its trigger events. Components are
  // only ever added to an object, so the count tells when to look again.
  const std::vector<Behaviour*>& siblingBehaviours() {
    if (gameObject().components().size() != seenComponents_) findBehaviours();
    return behaviours_;
  }
  void findBehaviours();

  Vec3 center_{0};
  Vec3 size_{1};
  bool trigger_ = false;
  bool kinematic_ = false;

  // Kept by the world.
  PhysicsWorld* world_ = nullptr;
  std::uint64_t id_ = 0;
  Aabb bounds_{};
  std::size_t slot_ = kNoSlot;  // index in the world's list
  bool listening_ = false;
  bool mover_ = false;     // isMover(), asked once on joining
  bool queued_ = false;    // waiting in the world's refresh queue
  bool oversize_ = false;  // too long for the buckets: tested by every query
  int bucketLo_ = 0, bucketHi_ = -1;
  // Where this collider sits in each bucket it spans (bucketLo_ first), so leaving one is O(1).
  std::vector<std::uint32_t> bucketSlots_;
  std::uint64_t visit_ = 0;  // query stamp, so a box spanning buckets is seen once
  std::size_t seenComponents_ = 0;
  std::vector<Behaviour*> behaviours_;
  // The colliders this one touched at the last step (both sides of a pair list each other).
  std::vector<Collider*> touching_;
};

enum CollisionFlags : unsigned {
  kCollidedNone = 0,
  kCollidedSides = 1,
  kCollidedAbove = 2,
  kCollidedBelow = 4,
};

// A vertical capsule moved by game code with collide-and-slide against the solid boxes whose
// layer collides with its own (never against its own object's or children's boxes, nor other
// movers). The capsule counts as a moving collider for triggers (it enters pickups' volumes);
// it is never a trigger itself.
class CharacterMover : public Collider {
 public:
  CharacterMover() = default;
  CharacterMover(const Vec3& center, float height, float radius)
      : shapeCenter_(center), height_(height), radius_(radius), applied_{center, height} {}

  // Centre and height take effect at the next move(); a height below 2 x radius means 2 x radius.
  const Vec3& capsuleCenter() const { return shapeCenter_; }
  void setCapsuleCenter(const Vec3& c) { shapeCenter_ = c; }
  float height() const { return height_; }
  void setHeight(float h) { height_ = h; }
  float radius() const { return radius_; }
  void setRadius(float r);
  // Gap kept between the capsule and what it touches.
  float skinWidth() const { return skinWidth_; }
  void setSkinWidth(float s) { skinWidth_ = s; }

  // Moves by delta (world units), sliding along what it hits; returns where it was touched.
  unsigned move(const Vec3& delta);
  bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
  unsigned collisionFlags() const { return flags_; }

  // The capsule in world space as it is now: centre, half length of the core segment, radius.
  struct Capsule {
    Vec3 center;
    float halfSegment;
    float radius;
  };
  Capsule worldCapsule() const;
  bool isMover() const override { return true; }

 protected:
  Aabb computeBounds() const override;

 private:
  struct Shape {
    Vec3 center{0, 1, 0};
    float height = 2;
  };
  Vec3 shapeCenter_{0, 1, 0};
  float height_ = 2;
  float radius_ = 0.5f;
  float skinWidth_ = 0.02f;
  Shape applied_{};
  unsigned flags_ = kCollidedNone;
  // Reused between moves.
  struct Block {
    Vec3 c, e;
  };
  std::vector<Collider*> candidates_;
  std::vector<Block> blocks_;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
};

// The engine's physics: engine.system<PhysicsWorld>(). Colliders join it when attached.
class PhysicsWorld : public System {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // Nearest solid collider along the ray within maxDistance whose layer is in layerMask.
  // Triggers and colliders that contain the origin are not hit.
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    std::uint32_t layerMask = layers::kAll);

  void setLayerCollision(int a, int b, bool collide);
  bool layersCollide(int a, int b) const;

  // Trigger events between moving colliders (movers, kinematic colliders) and every other live
  // collider, at least one of the two a trigger, told to the live behaviours of both objects:
  // enter at the first step the two overlap, stay at each later one. Parts of one moving body
  // (the runner and the volumes parented to it) do not pair.
  void physicsStep() override;

  std::size_t colliderCount() const { return colliders_.size(); }

  // Live colliders (only solid ones if asked) whose boxes overlap `box`, with every moved
  // collider's box brought up to date first.
  void query(const Aabb& box, std::vector<Collider*>& out, bool solidOnly);

 private:
  // Colliders and movers join, leave and report moves themselves.
  friend class Collider;
  friend class CharacterMover;
  void add(Collider& c);
  void remove(Collider& c);
  void queueRefresh(Collider& c);
  void kinematicChanged(Collider& c);
  // Brings every moved collider's world box up to date.
  void refresh();
  // query() as the boxes stand, for callers that have just refreshed.
  void gather(const Aabb& box, std::vector<Collider*>& out, bool solidOnly);
  void insert(Collider& c);
  void unbucket(Collider& c);
  // unbucket() then insert() for a box that still spans the same buckets.
  void toBack(Collider& c);
  // Grows the window to hold buckets lo..hi; false when that would stretch it past its limit.
  bool makeRoom(int lo, int hi);
  // A collider in a bucket, with a copy of its box: queries test the boxes in a row and read
  // only the colliders that overlap.
  struct BucketEntry {
    Aabb box;
    Collider* collider;
  };
  // Bucket b's list, null outside the window.
  std::vector<BucketEntry>* bucketAt(int b);
  void trimWindow();
  void dropPairsOf(Collider& c);
  bool touchedAtLastStep(const Collider& a, const Collider& b) const;
  void keepPairs();
  bool overlapping(Collider& moving, Collider& other) const;
  void deliver(Collider& self, Collider& other, bool enter);
  bool present(const Collider& a, const Collider& b) const;

  struct Contact {
    Collider* a;
    Collider* b;
    bool enter;
  };

  Engine& engine_;
  SlotList<Collider, &Collider::slot_, Removal::SwapAndPop> colliders_;
  std::vector<Collider*> moving_;  // movers and kinematic colliders
  std::vector<Collider*> refreshQueue_;
  // The buckets as a dense window along z: window_[i] holds bucket windowBase_ + i. The track
  // only moves on, so the window slides forward and stays a few hundred metres long.
  std::vector<std::vector<BucketEntry>> window_;
  int windowBase_ = 0;
  std::size_t filledBuckets_ = 0;
  std::vector<Collider*> oversize_;
  std::array<std::uint32_t, layers::kCount> matrix_{};
  std::uint64_t nextId_ = 1;
  std::uint64_t visitStamp_ = 0;
  // Colliders with a pair from the last step (their touching_ lists are not empty).
  std::vector<Collider*> touchingAny_;
  std::vector<Collider*> scratch_;
  std::vector<Contact> contacts_;
  bool inStep_ = false;
  std::vector<const Collider*> removedInStep_;
};

}  // namespace platform
