// Position, rotation and scale of a scene object in its parent's space, and the parent link.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/mathx.h"

namespace platform {

class GameObject;

enum class Space { Self, World };

class Transform;

// Told when a transform's world placement may have changed (its own move or an ancestor's), so
// a system can keep a cache (physics boxes) without reading every transform each step.
class TransformListener {
 public:
  virtual void transformMoved(Transform& t) = 0;

 protected:
  ~TransformListener() = default;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // World space
  Vec3 position() const;
  void setPosition(const Vec3& p);
  Quat rotation() const;
  void setRotation(const Quat& q);
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
  Vec3 lossyScale() const;

  // Parent space
  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p);
  const Quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const Quat& q);
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s);

  // Turns by Euler angles (degrees) about the object's own axes or the world's.
  void rotate(const Vec3& degrees, Space space = Space::Self);
  Vec3 transformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 transformPoint(const Vec3& p) const { return Vec3(worldMatrix() * Vec4(p, 1)); }
  Vec3 inverseTransformPoint(const Vec3& p) const;
  Vec3 forward() const { return transformDirection({0, 0, 1}); }

  // Hierarchy
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  Transform* child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  // A direct child by name, or a path "a/b/c" of names below this one; null when absent.
  Transform* find(std::string_view path) const;
  // Re-parents; with keepWorld the object stays where it is in the world.
  void setParent(Transform* parent, bool keepWorld = true);
  bool isChildOf(const Transform& other) const;

  const Mat4& worldMatrix() const;

  void addListener(TransformListener& l) { listeners_.push_back(&l); }
  void removeListener(TransformListener& l);

 private:
  friend class Engine;
  void markDirty();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable Mat4 world_{1};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  // The world rotation is found when asked (most moved transforms are only placed): dirty
  // whenever dirty_ has been since.
  mutable bool rotationDirty_ = true;
  std::vector<TransformListener*> listeners_;
};

}  // namespace platform
