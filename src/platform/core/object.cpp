/*
 * Connects objects and components to the engine: changes of enabled or active state become engine
 * calls, and routines and delayed calls go to its scheduler under their behaviour. Each object
 * caches whether it is active in the hierarchy, and refreshActive carries a change down to its
 * children.
 */
#include "platform/core/object.h"

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"

namespace platform {

// --- Component

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return gameObject().engine(); }

// The hook runs only on a real change and after the flag is stored, so enabled() already gives the
// new value there.
void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  enabledChanged();
}

// --- Behaviour

void Behaviour::enabledChanged() { engine().behaviourEnabled(*this, enabled()); }

void Behaviour::startRoutine(Routine r) {
  // Only routines are refused on an inactive object; invokeFn makes no such check.
  if (!gameObject().activeInHierarchy()) {
    engine().log().write("routine not started: object '" + gameObject().name() + "' is inactive");
    return;
  }
  engine().scheduler().start(this, std::move(r));
}

void Behaviour::stopRoutines() { engine().scheduler().stopAll(this); }

void Behaviour::invokeFn(std::function<void()> fn, double seconds) {
  engine().scheduler().invoke(this, seconds, std::move(fn));
}

const Time& Behaviour::time() const { return engine().time(); }

// --- GameObject

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Components go newest first, so a later one may still use an earlier one while it goes.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::attach(std::unique_ptr<Component> c) {
  c->object_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // By now the component has its object and is in the list, so the hook can use engine() and
  // getComponent.
  raw->onAttach();
  // On an object not yet woken, a behaviour is only stored; the engine is not told of it here.
  if (auto* b = dynamic_cast<Behaviour*>(raw); b && woken_) {
    engine_->registerBehaviour(*b);
    if (activeInHierarchy_) engine_->behaviourEnabled(*b, b->enabled());
  }
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  refreshActive();
}

void GameObject::parentChanged() { refreshActive(); }

void GameObject::refreshActive() {
  const Transform* p = transform_.parent();
  const bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  // Children depend on this flag alone, so an unchanged value ends the walk. Switching on a child
  // of an inactive parent stops here.
  if (now == activeInHierarchy_) return;
  // Stored before the children refresh, because they read it from their parent.
  activeInHierarchy_ = now;
  if (woken_) {
    if (now)
      engine_->objectActivated(*this);
    else
      engine_->objectDeactivated(*this);
  }
  // Copy: hooks may re-parent children.
  auto kids = transform_.children();
  for (Transform* c : kids) c->gameObject().refreshActive();
}

}  // namespace platform
