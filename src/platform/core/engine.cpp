#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/assertion.h"

namespace platform {

// --- Engine

Engine::Engine(EngineConfig config)
    : random_(config.seed),
      scheduler_(time_),
      scenes_(*this),
      active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("(kept)")) {
  log_.setEcho(config.logToStderr);
}

Engine::~Engine() {
  // Objects first (their hooks may still use systems and services), then systems, then state.
  destroyAll(*active_);
  destroyAll(*persistent_);
  scenes_.discardPending();
  systems_.clear();
  // Game state may hold on to services (the progress store to the preference store).
  globals_.clear();
  services_.clear();
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  SPUD_ASSERT(!parent || &parent->engine() == this, "a new object's parent is another engine's");
  Scene* target = parent ? &parent->scene() : (buildTarget_ ? buildTarget_ : active_.get());
  auto owned = std::make_unique<GameObject>(*this, *target, std::move(name));
  GameObject& o = *owned;
  target->add(std::move(owned));
  if (parent) o.transform().setParent(&parent->transform(), false);
  const bool running = target == active_.get() || target == persistent_.get();
  if (buildDepth_ > 0)
    buildCreated_.emplace_back(&o);
  else if (running)
    wakeObject(o);
  return o;
}

GameObject& Engine::instantiate(const Prefab& prefab) {
  SPUD_ASSERT(prefab, "an empty template instantiated");
  ++buildDepth_;
  GameObject& root = prefab.build(*this);
  --buildDepth_;
  if (buildDepth_ == 0) wakeBuilt();
  return root;
}

GameObject& Engine::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation) {
  SPUD_ASSERT(prefab, "an empty template instantiated");
  ++buildDepth_;
  GameObject& root = prefab.build(*this);
  root.transform().setPosition(position);
  root.transform().setRotation(rotation);
  --buildDepth_;
  if (buildDepth_ == 0) wakeBuilt();
  return root;
}

void Engine::wakeBuilt() {
  auto built = std::move(buildCreated_);
  buildCreated_.clear();
  for (auto& h : built) {
    GameObject* o = h.get();
    if (!o || o->woken_) continue;
    if (&o->scene() == active_.get() || &o->scene() == persistent_.get()) wakeObject(*o);
  }
}

void Engine::wakeObject(GameObject& o) {
  if (o.woken_) return;
  o.woken_ = true;
  // Index loop: a creation hook may add components.
  for (std::size_t i = 0; i < o.components_.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(o.components_[i].get())) registerBehaviour(*b);
  if (o.activeInHierarchy_) objectActivated(o);
}

void Engine::registerBehaviour(Behaviour& b) {
  if (!behaviours_.add(b)) return;
  b.startEpoch_ = startEpoch_;
  pendingStart_.push_back(&b);
}

void Engine::unregisterBehaviour(Behaviour& b) {
  if (!behaviours_.remove(b)) return;
  for (auto& p : pendingStart_)
    if (p == &b) p = nullptr;
  scheduler_.stopAll(&b);
}

void Engine::behaviourEnabled(Behaviour& b, bool on) {
  GameObject& o = b.gameObject();
  if (!o.woken_ || !o.activeInHierarchy_) return;
  if (on) {
    if (!b.created_) {
      b.created_ = true;
      b.onCreate();
    }
    if (b.enabled() && !b.enableCalled_) {
      b.enableCalled_ = true;
      b.onEnable();
    }
  } else if (b.enableCalled_) {
    b.enableCalled_ = false;
    b.onDisable();
  }
}

void Engine::objectActivated(GameObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
    if (!b || !o.activeInHierarchy_) continue;
    if (!b->created_) {
      b->created_ = true;
      b->onCreate();
    }
    if (b->enabled() && !b->enableCalled_ && o.activeInHierarchy_) {
      b->enableCalled_ = true;
      b->onEnable();
    }
  }
}

void Engine::objectDeactivated(GameObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
    if (!b) continue;
    // Routines end with their object's activity, as they would with the object.
    scheduler_.stopAll(b);
    if (b->enableCalled_) {
      b->enableCalled_ = false;
      b->onDisable();
    }
  }
}

void Engine::destroy(GameObject& object, float delay) {
  SPUD_ASSERT(&object.engine() == this, "an object destroyed through another engine");
  if (delay <= 0) {
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.push_back({Handle<GameObject>(object), -std::numeric_limits<double>::infinity()});
  } else {
    destroyQueue_.push_back({Handle<GameObject>(object), time_.time() + delay});
  }
}

namespace {
// The object and all below it, parents before their children.
std::vector<GameObject*> subtree(GameObject& root) {
  std::vector<GameObject*> tree;
  std::vector<GameObject*> todo{&root};
  while (!todo.empty()) {
    GameObject* o = todo.back();
    todo.pop_back();
    tree.push_back(o);
    for (Transform* c : o->transform().children()) todo.push_back(&c->gameObject());
  }
  return tree;
}
}  // namespace

void Engine::keepAlive(GameObject& object) {
  SPUD_ASSERT(&object.engine() == this, "an object kept alive by another engine");
  GameObject* root = &object;
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  if (&root->scene() == persistent_.get()) return;
  for (GameObject* o : subtree(*root)) {
    auto owned = o->scene_->remove(*o);
    o->scene_ = persistent_.get();
    persistent_->add(std::move(owned));
  }
}

void Engine::destroyNow(GameObject& root) {
  const std::vector<GameObject*> tree = subtree(root);
  for (GameObject* o : tree) {
    for (auto& c : o->components_) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b) continue;
      scheduler_.stopAll(b);
      if (b->enableCalled_) {
        b->enableCalled_ = false;
        b->onDisable();
      }
    }
  }
  for (GameObject* o : tree)
    for (auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->created_) b->onDestroy();
  for (GameObject* o : tree) {
    for (auto& c : o->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) unregisterBehaviour(*b);
      c->onDetach();
    }
  }
  root.transform().setParent(nullptr, false);
  // Children before parents, so no transform outlives its parent's bookkeeping.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* o = *it;
    if (Transform* p = o->transform().parent()) {
      auto& sib = p->children_;
      sib.erase(std::remove(sib.begin(), sib.end(), &o->transform()), sib.end());
      o->transform().parent_ = nullptr;
    }
    o->scene_->remove(*o);  // the returned owner frees it here
  }
}

void Engine::processDestroys() {
  const double now = time_.time();
  std::vector<Doomed> due;
  auto keep = std::partition(destroyQueue_.begin(), destroyQueue_.end(),
                             [&](const Doomed& d) { return d.object && d.at > now; });
  due.assign(std::make_move_iterator(keep), std::make_move_iterator(destroyQueue_.end()));
  destroyQueue_.erase(keep, destroyQueue_.end());
  for (auto& d : due)
    if (GameObject* o = d.object.get()) destroyNow(*o);
}

template <class Match>
GameObject* Engine::findLive(Match&& match, std::vector<GameObject*>* all) const {
  for (const Scene* s : {active_.get(), persistent_.get()})
    for (const auto& o : s->objects_) {
      if (!o->activeInHierarchy_ || !o->woken_ || !match(*o)) continue;
      if (!all) return o.get();
      all->push_back(o.get());
    }
  return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  return findLive([tag](const GameObject& o) { return o.tag_ == tag; });
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  findLive([tag](const GameObject& o) { return o.tag_ == tag; }, &out);
  return out;
}

GameObject* Engine::find(std::string_view name) const {
  return findLive([name](const GameObject& o) { return o.name_ == name; });
}

std::size_t Engine::objectCount() const { return active_->size() + persistent_->size(); }

void Engine::destroyAll(Scene& scene) {
  while (!scene.objects_.empty()) {
    GameObject* root = scene.objects_.back().get();
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    destroyNow(*root);
  }
}

template <class Fn>
void Engine::forEachSystem(Fn&& fn) {
  // By index: a system's hook may make another system on first use (a renderer its models).
  for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i].second);
}

void Engine::switchTo(std::unique_ptr<Scene> scene) {
  destroyAll(*active_);
  active_ = std::move(scene);
  // Each scene starts its physics ticks afresh, so where they fall among its steps never
  // depends on how long the scenes before it ran: a run replays from its own first step.
  physicsAccumulator_ = 0;
  forEachSystem([](System& s) { s.sceneSwitched(); });
  std::vector<Handle<GameObject>> all;
  all.reserve(active_->objects_.size());
  for (auto& o : active_->objects_) all.emplace_back(o.get());
  for (auto& h : all)
    if (GameObject* o = h.get()) wakeObject(*o);
}

template <class Fn>
void Engine::forEachLive(Fn&& fn) {
  // Behaviours added meanwhile have not started, so they are skipped until their first frame.
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isLive()) fn(*b);
  }
}

void Engine::runStarts() {
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    if (!b || b->startEpoch_ >= startEpoch_ || !b->isLive()) continue;
    pendingStart_[i] = nullptr;
    b->started_ = true;
    b->onStart();
  }
  std::erase(pendingStart_, nullptr);
}

void Engine::compactBehaviours() { behaviours_.compact(); }

void Engine::step() {
  // A hook that steps the engine would run the frame's lists while they are being walked.
  SPUD_ASSERT(!stepping_, "Engine::step called from inside a frame");
  stepping_ = true;
  time_.beginStep();
  // Edges (presses, releases, keys down) belong to the first step that sees them.
  input_.stepBegins();
  forEachSystem([](System& s) { s.beginStep(); });
  forEachSystem([](System& s) { s.afterInput(); });

  scenes_.update();
  ++startEpoch_;  // behaviours that arrive from here on start next frame

  physicsAccumulator_ += time_.deltaTime_;
  // A hair of tolerance: 0.02 ticks must not drift out of phase with the steps.
  while (physicsAccumulator_ >= Time::kFixedStep - 1e-7) {
    physicsAccumulator_ -= Time::kFixedStep;
    time_.inPhysics_ = true;
    forEachLive([](Behaviour& b) { b.onPhysicsTick(); });
    forEachSystem([](System& s) { s.physicsStep(); });
    time_.inPhysics_ = false;
  }

  runStarts();
  forEachLive([](Behaviour& b) { b.onTick(); });
  scheduler_.resumeDue();
  forEachSystem([](System& s) { s.animate(); });
  forEachLive([](Behaviour& b) { b.onLateTick(); });
  forEachSystem([](System& s) { s.render(); });
  // A capture at the end of this step reads what is drawn now, even mid-frame.
  if (drawThisStep_ || scheduler_.endOfFrameWaiting()) drawNow();
  scheduler_.resumeEndOfFrame();
  forEachSystem([](System& s) { s.endOfFrame(); });

  processDestroys();
  compactBehaviours();
  stepping_ = false;
}

void Engine::drawNow() {
  forEachSystem([](System& s) { s.draw(); });
  ++time_.framesDrawn_;
}

int Engine::advance(double realSeconds, const std::function<void()>& beforeStep) {
  SPUD_ASSERT(!stepping_, "Engine::advance called from inside a frame");
  const double stepSeconds = Time::kStep;
  // Steps run up to the display's moment or just past it, never behind: the draw then lies
  // between the last two steps at the display's own time, so motion is even at any rate, and a
  // 60 Hz display (one step a frame) draws each step as it ends, as it always did. A thousandth
  // of a step of slack keeps a display at exactly 60 Hz from running two steps.
  stepAccumulator_ += std::max(0.0, realSeconds);
  int steps = std::max(0, static_cast<int>(std::ceil(stepAccumulator_ / stepSeconds - 1e-3)));
  if (steps > Time::kMaxStepsPerFrame) {
    // A stall: the time beyond the cap is given up, the game slows instead of spiralling.
    steps = Time::kMaxStepsPerFrame;
    stepAccumulator_ = steps * stepSeconds;
  }
  stepAccumulator_ -= steps * stepSeconds;  // now ahead of the display by less than a step
  const double fraction = 1 + stepAccumulator_ / stepSeconds;
  // Within the slack of the last step's end, it is that end.
  time_.interpolation_ = fraction > 1 - 1e-3 ? 1.0f : static_cast<float>(std::max(0.0, fraction));
  for (int i = 0; i < steps && !quitRequested_; ++i) {
    if (beforeStep) beforeStep();
    drawThisStep_ = i == steps - 1;
    step();
    drawThisStep_ = false;
  }
  // A display faster than the steps draws between them without stepping.
  if (steps == 0) drawNow();
  return steps;
}

void Engine::raiseAppPause(bool paused) {
  forEachLive([paused](Behaviour& b) { b.onAppPause(paused); });
}

void Engine::addStateSection(const std::string& key, StateSection fn, bool alsoInGlobals) {
  for (auto& s : sections_)
    if (s.key == key) {
      s.fn = std::move(fn);
      s.inGlobals = alsoInGlobals;
      s.optional = false;
      return;
    }
  sections_.push_back({key, std::move(fn), alsoInGlobals});
}

void Engine::addOptionalSection(const std::string& key, StateSection fn) {
  addStateSection(key, std::move(fn));
  for (auto& s : sections_)
    if (s.key == key) s.optional = true;
}

Json Engine::dumpState() {
  Json out = Json::object();
  out["scene"] = scenes_.activeName();
  out["frame"] = static_cast<unsigned long long>(time_.frameCount());
  out["time"] = time_.time();
  // Filled on the side: adding sections to `out` may move its entries.
  out["globals"] = Json::object();
  Json globals = Json::object();
  for (auto& s : sections_) {
    Json v = s.fn(*this);
    if (s.optional && v.isNull()) continue;
    if (s.inGlobals) globals[s.key] = v;
    out[s.key] = std::move(v);
  }
  out["globals"] = std::move(globals);
  return out;
}

}  // namespace platform
