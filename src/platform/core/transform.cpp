/*
 * Places scene objects in a tree and works out world matrices and rotations when they are read,
 * not when something moves. A setter stores the local value, marks the transform and its
 * descendants dirty and tells their listeners; the next read rebuilds from the parent and caches
 * the result. World-space setters convert into the parent's space and end in the local ones.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/object.h"

namespace platform {

const Mat4& Transform::worldMatrix() const {
  if (dirty_) {
    // Scale acts first, then rotation, then translation: with local scale 2, no turn and position
    // (1, 0, 0), the point (1, 0, 0) lands at (3, 0, 0).
    const Mat4 local =
        mulMat4(mulMat4(glm::translate(Mat4(1), localPosition_), glm::mat4_cast(localRotation_)),
                glm::scale(Mat4(1), localScale_));
    // Reading the parent cleans it too, so a clean transform has clean ancestors; the early stop
    // in markDirty() relies on that.
    world_ = parent_ ? mulMat4(parent_->worldMatrix(), local) : local;
    dirty_ = false;
  }
  return world_;
}

void Transform::markDirty() {
  if (dirty_) return;  // children of a dirty transform are dirty too
  dirty_ = true;
  rotationDirty_ = true;
  for (TransformListener* l : listeners_) l->transformMoved(*this);
  for (Transform* c : children_) c->markDirty();
}

void Transform::removeListener(TransformListener& l) { std::erase(listeners_, &l); }

Vec3 Transform::position() const { return Vec3(worldMatrix()[3]); }

void Transform::setPosition(const Vec3& p) {
  if (parent_)
    setLocalPosition(parent_->inverseTransformPoint(p));
  else
    setLocalPosition(p);
}

Quat Transform::rotation() const {
  // The matrix first: a clean matrix is what lets markDirty stop at a dirty transform.
  worldMatrix();
  if (rotationDirty_) {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}

void Transform::setRotation(const Quat& q) {
  if (parent_)
    setLocalRotation(glm::inverse(parent_->rotation()) * q);
  else
    setLocalRotation(q);
}

// Multiplies scales component by component and ignores the rotations between, so under a turned,
// unevenly scaled parent the result is an approximation.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  dirty_ = false;  // force the walk so children are marked
  markDirty();
}

void Transform::setLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  dirty_ = false;
  markDirty();
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  dirty_ = false;
  markDirty();
}

void Transform::rotate(const Vec3& degrees, Space space) {
  const Quat q = quatFromEuler(degrees);
  if (space == Space::Self)
    setLocalRotation(localRotation_ * q);
  else
    setRotation(q * rotation());
}

Vec3 Transform::inverseTransformPoint(const Vec3& p) const {
  return Vec3(glm::inverse(worldMatrix()) * Vec4(p, 1));
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child of that name is taken, with no going back: if two are called "a" and just
    // the second has "b", "a/b" gives null.
    for (Transform* c : at->children_)
      if (c->gameObject().name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
  // Refusing itself and its own descendants keeps loops out of the tree; worldMatrix() would
  // recurse through one without end.
  if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
  // Read while the old parent is still linked; afterwards these would give the new placement.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  dirty_ = false;
  markDirty();
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
    // World scale 6 under a parent scale of 2 becomes 3 locally; a parent scale of 0 gives 0
    // instead of a division by zero.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    setLocalScale(Vec3(ps.x ? worldScale.x / ps.x : 0, ps.y ? worldScale.y / ps.y : 0,
                       ps.z ? worldScale.z / ps.z : 0));
  }
  owner_->parentChanged();
}

}  // namespace platform
