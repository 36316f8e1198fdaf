/*
 * Keeps the objects of a scene in an indexed list and changes scenes in two stages. A load request
 * looks up the builder and collects its steps in pending_; update() later runs the steps and hands
 * the finished scene to the engine. A plain load builds and switches within one update, while a
 * background load runs one step per update and switches in the update after its last step. At most
 * one load is pending, and a new valid request discards the one before.
 */
#include "platform/core/scene.h"

#include "platform/core/assertion.h"
#include "platform/core/engine.h"

namespace platform {

// --- Scene

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

void Scene::add(std::unique_ptr<GameObject> o) {
  o->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(o));
}

// Hands ownership back to the caller. The stored index finds the object without a search, so it
// must match the object's real place in the list.
std::unique_ptr<GameObject> Scene::remove(GameObject& o) {
  const std::size_t i = o.sceneIndex_;
  SPUD_ASSERT(i < objects_.size() && objects_[i].get() == &o,
              "an object leaving a scene is not where its index says");
  std::unique_ptr<GameObject> owned = std::move(objects_[i]);
  // Keep creation order: lookups by tag and name return the oldest match.
  objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(i));
  // The erase moved later objects down by one: removing index 1 of 4 leaves the old 2 and 3 at 1
  // and 2, and their stored indices must follow.
  for (std::size_t k = i; k < objects_.size(); ++k) objects_[k]->sceneIndex_ = k;
  return owned;
}

// --- SceneManager

void SceneManager::registerScene(const std::string& name, Builder builder) {
  builders_[name] = std::move(builder);
}

void SceneManager::registerSimple(const std::string& name, std::function<void(Engine&)> build) {
  // The step is copied from the captured function, not moved, so the same scene can be loaded
  // again.
  builders_[name] = [build = std::move(build)](SceneSteps& s) { s.add(build); };
}

std::vector<std::string> SceneManager::names() const {
  std::vector<std::string> out;
  for (auto& [k, v] : builders_) out.push_back(k);
  return out;
}

const std::string& SceneManager::activeName() const { return engine_.active_->name(); }

void SceneManager::load(const std::string& name) {
  // It would drop the half-built scene under the step that builds it.
  SPUD_ASSERT(!building_, "a scene load asked for by a scene's build step");
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    engine_.log().write("scene '" + name + "' is not registered; staying in '" + activeName() +
                        "'");
    return;
  }
  // Comes after the name check, so an unknown name leaves a load already pending untouched.
  discardPending();
  pending_ = std::make_unique<Pending>();
  pending_->name = name;
  it->second(pending_->steps);
}

std::shared_ptr<AsyncOperation> SceneManager::loadAsync(const std::string& name) {
  SPUD_ASSERT(!building_, "a scene load asked for by a scene's build step");
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  auto it = builders_.find(name);
  if (it == builders_.end()) {
    engine_.log().write("scene '" + name + "' is not registered; staying in '" + activeName() +
                        "'");
    return op;  // never done: the current scene keeps running
  }
  discardPending();
  pending_ = std::make_unique<Pending>();
  pending_->name = name;
  pending_->async = true;
  // Shared with the caller, who may go on polling it after the pending load is gone. A load
  // discarded before its last step leaves it not done.
  pending_->op = op;
  // The steps run over several updates and need one scene to fill, so it exists from the start; a
  // plain load makes its own in update().
  pending_->scene = std::make_unique<Scene>(name);
  it->second(pending_->steps);
  return op;
}

void SceneManager::discardPending() {
  if (!pending_) return;
  // A half-built scene's components may sit in systems' lists: take them out properly.
  if (Scene* s = pending_->scene.get()) engine_.destroyAll(*s);
  pending_.reset();
}

int SceneManager::onLoaded(LoadedHandler h) {
  loaded_.emplace_back(nextHandlerId_, std::move(h));
  return nextHandlerId_++;
}

void SceneManager::removeLoaded(int id) {
  std::erase_if(loaded_, [id](const auto& p) { return p.first == id; });
}

void SceneManager::notifyLoaded(const std::string& name) {
  // The copy also means that a handler removed during this pass is still called, and one added
  // waits for the next load.
  auto handlers = loaded_;  // a handler may subscribe or leave
  for (auto& [id, h] : handlers) h(name);
}

void SceneManager::update() {
  if (!pending_) return;
  Pending& p = *pending_;
  auto runStep = [&](std::size_t i) {
    Scene* before = engine_.buildTarget_;
    engine_.buildTarget_ = p.scene.get();
    ++engine_.buildDepth_;
    building_ = true;
    p.steps.steps_[i](engine_);
    building_ = false;
    --engine_.buildDepth_;
    engine_.buildTarget_ = before;
  };
  if (p.async) {
    if (p.next < p.steps.size()) {
      runStep(p.next++);
      // With 4 steps the progress reads 0.25 after the first and 1 after the last. Returning even
      // when done gives callers a frame in which isDone() is true before the switch.
      p.op->progress_ = static_cast<float>(p.next) / static_cast<float>(p.steps.size());
      if (p.next == p.steps.size()) p.op->done_ = true;
      return;
    }
    if (!p.op->done_) {  // a builder with no steps
      p.op->progress_ = 1;
      p.op->done_ = true;
      return;
    }
  } else {
    p.scene = std::make_unique<Scene>(p.name);
    for (std::size_t i = 0; i < p.steps.size(); ++i) runStep(i);
  }
  // Taken out before the switch, so loading() is already false in the handlers, and a load that
  // one of them asks for is stored as a new pending load.
  auto owned = std::move(pending_);
  engine_.buildCreated_.clear();
  engine_.switchTo(std::move(owned->scene));
  notifyLoaded(owned->name);
}

}  // namespace platform
