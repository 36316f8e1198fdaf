// Scenes (the set of objects that run together), spawn templates and scene loading.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/mathx.h"

namespace platform {

class Engine;
class GameObject;

class Scene {
 public:
  // Made and ended where a GameObject is complete (scene.cpp): the list owns its objects.
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  std::size_t size() const { return objects_.size(); }

 private:
  friend class Engine;
  void add(std::unique_ptr<GameObject> o);
  std::unique_ptr<GameObject> remove(GameObject& o);
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
};

// A spawn template: a recipe that builds an object tree and returns its root. Shared resources
// (meshes, materials, clips) are made once, when the template is made, and captured by the
// recipe, so every copy shares them as copies of one template do.
class Prefab {
 public:
  using Build = std::function<GameObject&(Engine&)>;
  Prefab() = default;
  Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}
  explicit operator bool() const { return static_cast<bool>(build_); }
  const std::string& name() const { return name_; }
  GameObject& build(Engine& e) const { return build_(e); }

 private:
  std::string name_;
  Build build_;
};

// A background load: real progress over the builder's steps.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
};

// The steps a scene builder adds; a load at once runs them all, a background load one a frame.
class SceneSteps {
 public:
  void add(std::function<void(Engine&)> step) { steps_.push_back(std::move(step)); }
  std::size_t size() const { return steps_.size(); }

 private:
  friend class SceneManager;
  std::vector<std::function<void(Engine&)>> steps_;
};

class SceneManager {
 public:
  using Builder = std::function<void(SceneSteps&)>;
  using LoadedHandler = std::function<void(const std::string&)>;

  explicit SceneManager(Engine& e) : engine_(e) {}

  void registerScene(const std::string& name, Builder builder);
  // One-step scenes.
  void registerSimple(const std::string& name, std::function<void(Engine&)> build);
  bool has(const std::string& name) const { return builders_.count(name) != 0; }
  std::vector<std::string> names() const;

  // Switches at the start of the next frame. An unknown name is logged and changes nothing.
  void load(const std::string& name);
  // Builds one step per frame; the switch follows the frame in which the last step ran.
  std::shared_ptr<AsyncOperation> loadAsync(const std::string& name);

  int onLoaded(LoadedHandler h);
  void removeLoaded(int id);

  const std::string& activeName() const;
  bool loading() const { return pending_ != nullptr; }

 private:
  friend class Engine;
  struct Pending {
    std::string name;
    SceneSteps steps;
    std::size_t next = 0;
    bool async = false;
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<Scene> scene;
  };
  // Frame phase: advance a background load or perform a due switch.
  void update();
  void notifyLoaded(const std::string& name);
  void discardPending();

  Engine& engine_;
  std::map<std::string, Builder> builders_;
  std::unique_ptr<Pending> pending_;
  bool building_ = false;  // inside one of the pending scene's build steps
  std::vector<std::pair<int, LoadedHandler>> loaded_;
  int nextHandlerId_ = 1;
};

}  // namespace platform
