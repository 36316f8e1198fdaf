#include "platform/systems/physics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/assertion.h"

namespace platform {

namespace {

// Broad phase: boxes sit in every z-bucket their extent touches. 4 units keeps a bucket to a
// handful of track pieces; a box longer than 64 buckets is tested by every query instead.
constexpr float kBucketSize = 4.0f;
constexpr int kMaxBucketSpan = 64;
// A mover this close to a surface (beyond its skin) counts as touching it.
constexpr float kContact = 1e-4f;
constexpr int kSlideIterations = 5;

// Past this |z| a box or query leaves the buckets (bucket numbers must fit an int).
constexpr float kBucketReach = 1e9f;
// The bucket window's longest stretch (262 km); a box beyond it is tested by every query.
constexpr std::size_t kMaxWindow = std::size_t{1} << 16;
// Empty buckets left behind at the window's start are dropped in runs of at least this many.
constexpr std::size_t kTrimRun = 64;

int bucketOf(float z) { return static_cast<int>(std::floor(z / kBucketSize)); }

bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Too long, too far or not finite for the buckets: such a box is tested by every query.
bool needsOwnList(const Aabb& b) {
  return !finite(b.min) || !finite(b.max) || std::abs(b.min.z) > kBucketReach ||
         std::abs(b.max.z) > kBucketReach ||
         (static_cast<double>(b.max.z) - b.min.z) / kBucketSize > kMaxBucketSpan;
}

std::uint32_t layerBit(int layer) {
  return 1u << static_cast<unsigned>(layer >= 0 && layer < layers::kCount ? layer
                                                                          : layers::kDefault);
}

Vec3 axisNormal(int axis, const Vec3& d) {
  Vec3 n(0);
  n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  return n;
}

struct SweepHit {
  float t;
  Vec3 normal;
};

// Entry time in [0, tMax] of the ray p + t*d into the box of half extents e centred at the
// origin, and the axis of the entry face. A ray starting inside does not enter.
bool slab(const Vec3& p, const Vec3& d, const Vec3& e, float tMax, float& tHit, int& axis) {
  float tNear = -std::numeric_limits<float>::infinity();
  float tFar = tMax;
  axis = -1;
  for (int k = 0; k < 3; ++k) {
    if (std::abs(d[k]) < 1e-12f) {
      if (std::abs(p[k]) > e[k]) return false;
      continue;
    }
    const float inv = 1.0f / d[k];
    float t1 = (-e[k] - p[k]) * inv;
    float t2 = (e[k] - p[k]) * inv;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tNear) {
      tNear = t1;
      axis = k;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  if (axis < 0 || tNear < 0) return false;
  tHit = tNear;
  return true;
}

// First t in [0, tMax] at which p + t*d comes within r of the box (centre c, half extents e):
// the box grown along each axis, its twelve edge cylinders and eight corner spheres. p starts
// farther than r from the box.
std::optional<SweepHit> sweepRoundedBox(const Vec3& p0, const Vec3& d, float tMax, const Vec3& c,
                                        const Vec3& e, float r) {
  const Vec3 p = p0 - c;
  float t = 0;
  int axis = 0;
  if (!slab(p, d, e + Vec3(r), tMax, t, axis)) return std::nullopt;
  if (r <= 0) return SweepHit{t, axisNormal(axis, d)};

  float best = std::numeric_limits<float>::infinity();
  Vec3 normal(0);
  for (int i = 0; i < 3; ++i) {
    Vec3 grown = e;
    grown[i] += r;
    if (slab(p, d, grown, tMax, t, axis) && t < best) {
      best = t;
      normal = axisNormal(axis, d);
    }
  }
  const float r2 = r * r;
  for (int a = 0; a < 3; ++a) {
    const int b = (a + 1) % 3, k = (a + 2) % 3;
    const float A = d[b] * d[b] + d[k] * d[k];
    if (A < 1e-12f) continue;
    for (float sb : {-1.0f, 1.0f})
      for (float sk : {-1.0f, 1.0f}) {
        const float qb = p[b] - sb * e[b], qk = p[k] - sk * e[k];
        const float B = qb * d[b] + qk * d[k];
        const float disc = B * B - A * (qb * qb + qk * qk - r2);
        if (disc < 0) continue;
        const float th = (-B - std::sqrt(disc)) / A;
        if (th < 0 || th >= best || th > tMax || std::abs(p[a] + th * d[a]) > e[a]) continue;
        best = th;
        normal = Vec3(0);
        normal[b] = (qb + th * d[b]) / r;
        normal[k] = (qk + th * d[k]) / r;
      }
  }
  const float A = glm::dot(d, d);
  if (A >= 1e-12f)
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 s((corner & 1) ? 1 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 1 : -1);
      const Vec3 q = p - s * e;
      const float B = glm::dot(q, d);
      const float disc = B * B - A * (glm::dot(q, q) - r2);
      if (disc < 0) continue;
      const float th = (-B - std::sqrt(disc)) / A;
      if (th < 0 || th >= best || th > tMax) continue;
      best = th;
      normal = (q + th * d) / r;
    }
  if (best > tMax) return std::nullopt;
  return SweepHit{best, normal};
}

// Offset from the nearest point of the box (centre c, half extents e) to p, and its length;
// inside the box the way out is along the axis of least depth.
struct Separation {
  Vec3 normal;
  float distance;  // negative inside: minus the depth
};

Separation separation(const Vec3& p, const Vec3& c, const Vec3& e) {
  const Vec3 rel = p - c;
  const Vec3 q = glm::clamp(rel, -e, e);
  const Vec3 diff = rel - q;
  const float d2 = glm::dot(diff, diff);
  if (d2 > 1e-12f) {
    const float d = std::sqrt(d2);
    return {diff / d, d};
  }
  int axis = 0;
  float depth = std::numeric_limits<float>::infinity();
  for (int k = 0; k < 3; ++k) {
    const float dk = e[k] - std::abs(rel[k]);
    if (dk < depth) {
      depth = dk;
      axis = k;
    }
  }
  Vec3 n(0);
  n[axis] = rel[axis] >= 0 ? 1.0f : -1.0f;
  return {n, -depth};
}

unsigned classify(const Vec3& n) {
  if (n.y > 0.05f) return kCollidedBelow;
  if (n.y < -0.05f) return kCollidedAbove;
  return kCollidedSides;
}

// Removes the part of v that points into the surface with normal n.
Vec3 clipInto(const Vec3& v, const Vec3& n) {
  const float dn = glm::dot(v, n);
  return dn < 0 ? v - n * dn : v;
}

Vec3 boxCenter(const Aabb& b) { return (b.min + b.max) * 0.5f; }
Vec3 boxHalf(const Aabb& b) { return (b.max - b.min) * 0.5f; }

Transform& rootOf(Transform& t) {
  Transform* at = &t;
  while (at->parent()) at = at->parent();
  return *at;
}

}  // namespace

// --- Collider

Collider::~Collider() {
  if (world_) world_->remove(*this);
  if (listening_) transform().removeListener(*this);
}

void Collider::setCenter(const Vec3& c) {
  center_ = c;
  markMoved();
}

void Collider::setSize(const Vec3& s) {
  size_ = s;
  markMoved();
}

void Collider::setKinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  if (world_) world_->kinematicChanged(*this);
}

void Collider::onAttach() {
  world_ = &engine().system<PhysicsWorld>();
  transform().addListener(*this);
  listening_ = true;
  world_->add(*this);
}

void Collider::onDetach() {
  if (world_) world_->remove(*this);
  world_ = nullptr;
  if (listening_) transform().removeListener(*this);
  listening_ = false;
}

void Collider::markMoved() {
  if (world_ && !queued_) world_->queueRefresh(*this);
}

Aabb Collider::computeBounds() const {
  const Mat4& m = transform().worldMatrix();
  const Vec3 c(m * Vec4(center_, 1));
  const Vec3 h = glm::abs(size_) * 0.5f;
  // The box enclosing the turned and scaled box: |M| h.
  const Vec3 e =
      glm::abs(Vec3(m[0])) * h.x + glm::abs(Vec3(m[1])) * h.y + glm::abs(Vec3(m[2])) * h.z;
  return {c - e, c + e};
}

// --- CharacterMover

void CharacterMover::setRadius(float r) {
  radius_ = std::max(r, 0.0f);
  markMoved();
}

CharacterMover::Capsule CharacterMover::worldCapsule() const {
  const Mat4& m = transform().worldMatrix();
  const Vec3 c(m * Vec4(applied_.center, 1));
  const float sx = glm::length(Vec3(m[0])), sy = glm::length(Vec3(m[1])),
              sz = glm::length(Vec3(m[2]));
  const float r = radius_ * std::max(sx, sz);
  const float h = std::max(applied_.height * sy, 2 * r);
  return {c, h * 0.5f - r, r};
}

Aabb CharacterMover::computeBounds() const {
  const Capsule cap = worldCapsule();
  const Vec3 e(cap.radius, cap.halfSegment + cap.radius, cap.radius);
  return {cap.center - e, cap.center + e};
}

unsigned CharacterMover::move(const Vec3& delta) {
  flags_ = kCollidedNone;
  if (!world() || !enabled() || !gameObject().activeInHierarchy() || !finite(delta)) return flags_;
  world()->refresh();
  applied_ = {shapeCenter_, height_};
  markMoved();

  const Capsule cap = worldCapsule();
  const float skin = std::max(skinWidth_, 0.0f);
  const float outer = cap.radius + skin;
  const float reach = glm::length(delta) + outer + kContact;
  const Vec3 span(reach, reach + cap.halfSegment, reach);
  world()->gather({cap.center - span, cap.center + span}, candidates_, true);

  // What blocks the capsule's centre: each box grown by the core segment's half length in y,
  // to be kept `outer` away from.
  std::vector<Block>& blocks = blocks_;
  blocks.clear();
  for (Collider* c : candidates_) {
    if (c->isMover() || !world()->layersCollide(layer(), c->layer())) continue;
    if (c->transform().isChildOf(transform())) continue;
    blocks.push_back({boxCenter(c->bounds()), boxHalf(c->bounds()) + Vec3(0, cap.halfSegment, 0)});
  }

  Vec3 pos = cap.center;
  // Out of anything the capsule already sits in (a shape change, a box moved onto it).
  for (int pass = 0; pass < 4; ++pass) {
    bool pushed = false;
    for (const Block& b : blocks) {
      const Separation s = separation(pos, b.c, b.e);
      if (s.distance >= cap.radius) continue;
      pos += s.normal * (outer - s.distance);
      flags_ |= classify(s.normal);
      pushed = true;
    }
    if (!pushed) break;
  }

  // Collide and slide: advance to the first contact, keep the part of the rest along the
  // surfaces met so far.
  Vec3 rest = delta;
  std::array<Vec3, 3> planes{};
  int planeCount = 0;
  for (int it = 0; it < kSlideIterations && glm::dot(rest, rest) > 1e-12f; ++it) {
    float bestT = 2;
    Vec3 bestN(0);
    for (const Block& b : blocks) {
      const Separation s = separation(pos, b.c, b.e);
      if (s.distance < outer + kContact) {
        // Touching: blocks only a push into it (distance to a box never shrinks moving away).
        if (glm::dot(rest, s.normal) < -1e-9f) {
          bestT = 0;
          bestN = s.normal;
        }
        continue;
      }
      if (auto hit = sweepRoundedBox(pos, rest, 1.0f, b.c, b.e, outer); hit && hit->t < bestT) {
        bestT = hit->t;
        bestN = hit->normal;
      }
    }
    if (bestT > 1) {
      pos += rest;
      break;
    }
    pos += rest * bestT;
    flags_ |= classify(bestN);
    if (planeCount == static_cast<int>(planes.size())) break;
    planes[planeCount++] = bestN;
    Vec3 left = clipInto(rest * (1 - bestT), bestN);
    for (int j = 0; j + 1 < planeCount; ++j) {
      if (glm::dot(left, planes[j]) >= -1e-7f) continue;
      // Into an earlier surface again: only the crease between the two is left.
      const Vec3 crease = glm::cross(planes[j], bestN);
      const float len = glm::length(crease);
      left = len < 1e-6f ? Vec3(0) : crease / len * glm::dot(left, crease / len);
      for (int k = 0; k < planeCount; ++k)
        if (glm::dot(left, planes[k]) < -1e-7f) left = Vec3(0);
      break;
    }
    rest = left;
  }

  const Vec3 shift = pos - cap.center;
  if (glm::dot(shift, shift) > 0) transform().setPosition(transform().position() + shift);
  return flags_;
}

// --- PhysicsWorld

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {
  matrix_.fill(layers::kAll);
  for (int l = 0; l < layers::kCount; ++l) setLayerCollision(layers::kPassThrough, l, false);
}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) c->world_ = nullptr;
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
  const auto ia = static_cast<std::size_t>(std::countr_zero(layerBit(a)));
  const auto ib = static_cast<std::size_t>(std::countr_zero(layerBit(b)));
  if (collide) {
    matrix_[ia] |= layerBit(b);
    matrix_[ib] |= layerBit(a);
  } else {
    matrix_[ia] &= ~layerBit(b);
    matrix_[ib] &= ~layerBit(a);
  }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
  return (matrix_[static_cast<std::size_t>(std::countr_zero(layerBit(a)))] & layerBit(b)) != 0;
}

void PhysicsWorld::add(Collider& c) {
  c.id_ = nextId_++;
  c.mover_ = c.isMover();
  if (!colliders_.add(c)) return;
  if (c.isMover() || c.kinematic_) moving_.push_back(&c);
  c.bucketHi_ = c.bucketLo_ - 1;
  c.oversize_ = false;
  c.bounds_ = c.computeBounds();
  insert(c);
  // The template or builder may still place it; look again at the next update.
  queueRefresh(c);
}

void PhysicsWorld::remove(Collider& c) {
  unbucket(c);
  colliders_.remove(c);
  std::erase(moving_, &c);
  if (c.queued_) std::erase(refreshQueue_, &c);
  c.queued_ = false;
  dropPairsOf(c);
  if (inStep_) removedInStep_.push_back(&c);
}

void PhysicsWorld::queueRefresh(Collider& c) {
  if (c.queued_) return;
  c.queued_ = true;
  refreshQueue_.push_back(&c);
}

void PhysicsWorld::kinematicChanged(Collider& c) {
  std::erase(moving_, &c);
  if (c.isMover() || c.kinematic_) {
    // Keep registration order so events come in a fixed order.
    auto at =
        std::find_if(moving_.begin(), moving_.end(), [&](Collider* m) { return m->id_ > c.id_; });
    moving_.insert(at, &c);
  }
}

void PhysicsWorld::refresh() {
  for (Collider* c : refreshQueue_) {
    c->queued_ = false;
    const Aabb before = c->bounds_;
    c->bounds_ = c->computeBounds();
    if (c->bounds_.min == before.min && c->bounds_.max == before.max) continue;
    if (!c->oversize_ && !needsOwnList(c->bounds_) && bucketOf(c->bounds_.min.z) == c->bucketLo_ &&
        bucketOf(c->bounds_.max.z) == c->bucketHi_) {
      toBack(*c);
      continue;
    }
    unbucket(*c);
    insert(*c);
  }
  refreshQueue_.clear();
}

void PhysicsWorld::toBack(Collider& c) {
  // What leaving and joining again would do, in place: the last one takes c's slot.
  for (int i = c.bucketLo_; i <= c.bucketHi_; ++i) {
    auto& list = *bucketAt(i);
    auto& slot = c.bucketSlots_[static_cast<std::size_t>(i - c.bucketLo_)];
    const BucketEntry last = list.back();
    if (last.collider != &c) {
      list[slot] = last;
      last.collider->bucketSlots_[static_cast<std::size_t>(i - last.collider->bucketLo_)] = slot;
      slot = static_cast<std::uint32_t>(list.size() - 1);
    }
    list.back() = {c.bounds_, &c};
  }
}

std::vector<PhysicsWorld::BucketEntry>* PhysicsWorld::bucketAt(int b) {
  const auto i = static_cast<std::int64_t>(b) - windowBase_;
  if (i < 0 || i >= static_cast<std::int64_t>(window_.size())) return nullptr;
  return &window_[static_cast<std::size_t>(i)];
}

bool PhysicsWorld::makeRoom(int lo, int hi) {
  if (filledBuckets_ == 0) {
    window_.clear();
    windowBase_ = lo;
  }
  const auto size = static_cast<std::int64_t>(window_.size());
  const std::int64_t from = size == 0 ? lo : std::min<std::int64_t>(windowBase_, lo);
  const std::int64_t to = size == 0 ? hi : std::max<std::int64_t>(windowBase_ + size - 1, hi);
  if (to - from + 1 > static_cast<std::int64_t>(kMaxWindow)) return false;
  if (size == 0) windowBase_ = lo;
  if (lo < windowBase_) {
    window_.insert(window_.begin(), static_cast<std::size_t>(windowBase_ - lo), {});
    windowBase_ = lo;
  }
  if (static_cast<std::int64_t>(hi) - windowBase_ >= static_cast<std::int64_t>(window_.size()))
    window_.resize(static_cast<std::size_t>(hi - windowBase_) + 1);
  return true;
}

void PhysicsWorld::trimWindow() {
  std::size_t lead = 0;
  while (lead < window_.size() && window_[lead].empty()) ++lead;
  if (lead < kTrimRun && lead < window_.size()) return;
  window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(lead));
  windowBase_ += static_cast<int>(lead);
}

void PhysicsWorld::insert(Collider& c) {
  const Aabb& b = c.bounds_;
  if (needsOwnList(b) || !makeRoom(bucketOf(b.min.z), bucketOf(b.max.z))) {
    c.oversize_ = true;
    oversize_.push_back(&c);
    return;
  }
  c.bucketLo_ = bucketOf(b.min.z);
  c.bucketHi_ = bucketOf(b.max.z);
  c.bucketSlots_.resize(static_cast<std::size_t>(c.bucketHi_ - c.bucketLo_ + 1));
  for (int i = c.bucketLo_; i <= c.bucketHi_; ++i) {
    auto& list = *bucketAt(i);
    if (list.empty()) ++filledBuckets_;
    c.bucketSlots_[static_cast<std::size_t>(i - c.bucketLo_)] =
        static_cast<std::uint32_t>(list.size());
    list.push_back({c.bounds_, &c});
  }
}

void PhysicsWorld::unbucket(Collider& c) {
  if (c.oversize_) {
    std::erase(oversize_, &c);
    c.oversize_ = false;
    return;
  }
  bool emptied = false;
  for (int i = c.bucketLo_; i <= c.bucketHi_; ++i) {
    auto* list = bucketAt(i);
    const std::uint32_t slot = c.bucketSlots_[static_cast<std::size_t>(i - c.bucketLo_)];
    const bool there = list && slot < list->size() && (*list)[slot].collider == &c;
    SPUD_ASSERT(there, "a collider is missing from a bucket its box spans");
    if (!there) continue;
    // The last one takes the leaver's place.
    swapAndPop(*list, slot, [i](const BucketEntry& moved, std::size_t at) {
      moved.collider->bucketSlots_[static_cast<std::size_t>(i - moved.collider->bucketLo_)] =
          static_cast<std::uint32_t>(at);
    });
    if (list->empty()) {
      --filledBuckets_;
      emptied = true;
    }
  }
  c.bucketHi_ = c.bucketLo_ - 1;
  // The track moves on: buckets left behind must not pile up.
  if (emptied) trimWindow();
}

void PhysicsWorld::query(const Aabb& box, std::vector<Collider*>& out, bool solidOnly) {
  refresh();
  gather(box, out, solidOnly);
}

void PhysicsWorld::gather(const Aabb& box, std::vector<Collider*>& out, bool solidOnly) {
  out.clear();
  ++visitStamp_;
  // The box first (the bucket's copy), the collider only for those that overlap.
  auto consider = [&](const Aabb& bounds, Collider* c) {
    if (!bounds.overlaps(box) || c->visit_ == visitStamp_) return;
    c->visit_ = visitStamp_;
    if ((solidOnly && c->trigger_) || !c->isLive()) return;
    out.push_back(c);
  };
  const double lo = std::floor(static_cast<double>(box.min.z) / kBucketSize);
  const double hi = std::floor(static_cast<double>(box.max.z) / kBucketSize);
  if (!(hi - lo < static_cast<double>(filledBuckets_)) || !(std::abs(lo) < kBucketReach) ||
      !(std::abs(hi) < kBucketReach)) {
    // A long query (or a non-finite one): walking the buckets that exist is cheaper.
    for (auto& list : window_)
      for (const BucketEntry& e : list) consider(e.box, e.collider);
  } else {
    for (int i = static_cast<int>(lo); i <= static_cast<int>(hi); ++i)
      if (auto* list = bucketAt(i))
        for (const BucketEntry& e : *list) consider(e.box, e.collider);
  }
  for (Collider* c : oversize_) consider(c->bounds_, c);
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction,
                                                float maxDistance, std::uint32_t layerMask) {
  const float len = glm::length(direction);
  if (!finite(origin) || !std::isfinite(len) || len < 1e-12f || !(maxDistance > 0))
    return std::nullopt;
  refresh();
  const Vec3 dir = direction / len;
  const float reach = std::min(maxDistance, 1e9f);
  const Vec3 end = origin + dir * reach;
  gather({glm::min(origin, end), glm::max(origin, end)}, scratch_, true);

  std::optional<RaycastHit> best;
  for (Collider* c : scratch_) {
    if ((layerBit(c->layer()) & layerMask) == 0) continue;
    const float limit = best ? best->distance : reach;
    std::optional<SweepHit> hit;
    if (c->isMover()) {
      const auto cap = static_cast<CharacterMover*>(c)->worldCapsule();
      const Vec3 core(0, cap.halfSegment, 0);
      if (separation(origin, cap.center, core).distance < cap.radius) continue;
      hit = sweepRoundedBox(origin, dir, limit, cap.center, core, cap.radius);
    } else {
      hit = sweepRoundedBox(origin, dir, limit, boxCenter(c->bounds_), boxHalf(c->bounds_), 0);
    }
    if (!hit || (best && hit->t >= best->distance)) continue;
    best = RaycastHit{c, origin + dir * hit->t, hit->normal, hit->t};
  }
  return best;
}

bool PhysicsWorld::overlapping(Collider& moving, Collider& other) const {
  Collider* capsuleSide = moving.mover_ ? &moving : other.mover_ ? &other : nullptr;
  if (!capsuleSide) return moving.bounds_.overlaps(other.bounds_);
  Collider& box = capsuleSide == &moving ? other : moving;
  if (box.mover_) return moving.bounds_.overlaps(other.bounds_);
  const auto cap = static_cast<CharacterMover*>(capsuleSide)->worldCapsule();
  const Vec3 e = boxHalf(box.bounds_) + Vec3(0, cap.halfSegment, 0);
  return separation(cap.center, boxCenter(box.bounds_), e).distance <= cap.radius;
}

void PhysicsWorld::physicsStep() {
  refresh();
  contacts_.clear();
  // Only gathering here: events (which may add or remove colliders) come after the loop.
  for (Collider* m : moving_) {
    if (!m->isLive()) continue;
    gather(m->bounds_, scratch_, false);
    Transform& tm = m->transform();
    const Transform& movingRoot = rootOf(tm);
    const std::uint32_t collidesWith =
        matrix_[static_cast<std::size_t>(std::countr_zero(layerBit(m->layer())))];
    for (Collider* o : scratch_) {
      if (o == m || (!m->trigger_ && !o->trigger_)) continue;
      const bool otherMoving = o->mover_ || o->kinematic_;
      if (otherMoving && o->id_ < m->id_) continue;  // the pair is found from o's side
      if ((collidesWith & layerBit(o->layer())) == 0) continue;
      // Parts of one moving body do not trigger each other (one under the other shares its root).
      Transform& to = o->transform();
      if (&rootOf(to) == &movingRoot && (otherMoving || tm.isChildOf(to) || to.isChildOf(tm)))
        continue;
      if (!overlapping(*m, *o)) continue;
      contacts_.push_back({m, o, !touchedAtLastStep(*m, *o)});
    }
  }

  inStep_ = true;
  for (const Contact& c : contacts_) {
    if (!present(*c.a, *c.b)) continue;
    deliver(*c.a, *c.b, c.enter);
    deliver(*c.b, *c.a, c.enter);
  }
  inStep_ = false;

  // An object that went inactive or was removed during the events has left its pairs.
  keepPairs();
  removedInStep_.clear();
}

bool PhysicsWorld::present(const Collider& a, const Collider& b) const {
  // Colliders can only go away in the step through a removal the world saw.
  if (!removedInStep_.empty()) {
    for (const Collider* gone : removedInStep_)
      if (gone == &a || gone == &b) return false;
  }
  return a.isLive() && b.isLive();
}

void Collider::findBehaviours() {
  const auto& components = gameObject().components();
  seenComponents_ = components.size();
  behaviours_.clear();
  for (const auto& c : components)
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours_.push_back(b);
}

void PhysicsWorld::deliver(Collider& self, Collider& other, bool enter) {
  // By index: a handler may add behaviours to the object.
  for (std::size_t i = 0; i < self.siblingBehaviours().size(); ++i) {
    Behaviour* b = self.siblingBehaviours()[i];
    if (!b->isLive()) continue;
    if (!present(self, other)) return;
    if (enter)
      b->onTriggerEnter(other);
    else
      b->onTriggerStay(other);
  }
}

bool PhysicsWorld::touchedAtLastStep(const Collider& a, const Collider& b) const {
  // The shorter list: a moving volume touches many, what it touches only a few.
  const bool fromA = a.touching_.size() <= b.touching_.size();
  const auto& list = fromA ? a.touching_ : b.touching_;
  const Collider* other = fromA ? &b : &a;
  return std::find(list.begin(), list.end(), other) != list.end();
}

void PhysicsWorld::keepPairs() {
  for (Collider* c : touchingAny_) c->touching_.clear();
  touchingAny_.clear();
  for (const Contact& c : contacts_) {
    if (!present(*c.a, *c.b)) continue;
    for (Collider* side : {c.a, c.b}) {
      if (side->touching_.empty()) touchingAny_.push_back(side);
      side->touching_.push_back(side == c.a ? c.b : c.a);
    }
  }
}

void PhysicsWorld::dropPairsOf(Collider& c) {
  if (c.touching_.empty()) return;
  for (Collider* other : c.touching_) {
    std::erase(other->touching_, &c);
    if (other->touching_.empty()) std::erase(touchingAny_, other);
  }
  c.touching_.clear();
  std::erase(touchingAny_, &c);
}

}  // namespace platform
