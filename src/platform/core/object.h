// Scene objects and their components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace platform {

class Engine;
class GameObject;
class Scene;

// Anything attached to a scene object: behaviours, colliders, renderers, sources, UI elements.
class Component : public Tracked {
 public:
  virtual ~Component() = default;

  GameObject& gameObject() const {
    SPUD_ASSERT(object_, "a component used before it joined an object");
    return *object_;
  }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // The component is enabled, its object is active in the hierarchy and in the running scene.
  bool isLive() const;

 protected:
  // Called once the component sits on its object (the engine is reachable), and before removal.
  virtual void onAttach() {}
  virtual void onDetach() {}
  virtual void enabledChanged() {}

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
};

class GameObject : public Tracked {
 public:
  GameObject(Engine& engine, Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return *engine_; }
  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string_view t) { tag_ = t; }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  // Woken: the object has joined the running scene (its creation hooks could run).
  bool woken() const { return woken_; }
  bool destroyRequested() const { return destroyRequested_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  // This object first, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* c : transform_.children())
      c->gameObject().getComponentsInChildren<T>(out, includeInactive);
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  void attach(std::unique_ptr<Component> c);
  void parentChanged();
  void refreshActive();

  Engine* engine_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool woken_ = false;
  bool destroyRequested_ = false;
  std::size_t sceneIndex_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Inline: physics and the frame loop ask this of every candidate, many times a frame.
inline bool Component::isLive() const {
  return enabled_ && object_->activeInHierarchy() && object_->woken();
}

}  // namespace platform
