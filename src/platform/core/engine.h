// The engine: owns the running scene, the frame loop, time, input, the scheduler and the
// registries of process-wide state and services. Each test builds a fresh one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/input.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/mathx.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/scheduler.h"
#include "platform/core/slot_list.h"
#include "platform/core/time.h"

namespace platform {

// An engine subsystem (physics, animation, UI, audio, renderer, stores) with hooks at fixed
// places of the frame. Made on first use through Engine::system<T>().
class System {
 public:
  virtual ~System() = default;
  virtual void beginStep() {}      // first in each step, before anything moves
  virtual void afterInput() {}     // after input is in, before the scene switch (UI clicks)
  virtual void physicsStep() {}    // after each round of physics ticks (collisions, triggers)
  virtual void animate() {}        // after routines, before late ticks (clip players)
  virtual void render() {}         // after late ticks, every step
  virtual void draw() {}           // after render, once per drawn frame (interpolated)
  virtual void endOfFrame() {}     // after end-of-frame routines (capture, store commits)
  virtual void sceneSwitched() {}  // after the old scene's objects are gone
};

struct EngineConfig {
  std::uint64_t seed = 1;
  bool logToStderr = true;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() { return log_; }
  Random& random() { return random_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }
  // Process-wide game state: class-wide fields and single instances.
  Registry& globals() { return globals_; }
  // Platform services behind interfaces (preference store, device, clock, ...).
  Registry& services() { return services_; }

  template <class T>
  T& system() {
    const TypeKey key = typeKey<T>();
    for (auto& [k, s] : systems_)
      if (k == key) return static_cast<T&>(*s);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    systems_.emplace_back(key, std::move(owned));
    return ref;
  }
  template <class T>
  T* findSystem() {
    const TypeKey key = typeKey<T>();
    for (auto& [k, s] : systems_)
      if (k == key) return static_cast<T*>(s.get());
    return nullptr;
  }

  // --- Scene objects
  // A new object in the scene being built (or the running one); children follow their parent.
  GameObject& createObject(std::string name = "GameObject", GameObject* parent = nullptr);
  // Builds a copy of the template at a world position and rotation.
  GameObject& instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation);
  // Builds a copy where the template places itself.
  GameObject& instantiate(const Prefab& prefab);
  // Removes the object and its children at the end of the frame, or after `delay` scaled seconds.
  void destroy(GameObject& object, float delay = 0);
  // The object (a root) survives scene switches.
  void keepAlive(GameObject& object);

  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  GameObject* find(std::string_view name) const;
  std::size_t objectCount() const;
  Scene& activeScene() { return *active_; }

  // --- Frame loop
  // One simulation step of Time::kStep: a frame in the game's sense. Draws nothing unless it is
  // the last step of a drawn frame (advance).
  void step();
  // A drawn frame of `realSeconds` (the front end measures it, headless fixes it): the steps
  // that bring the game up to the display's moment, at most Time::kMaxStepsPerFrame, then one
  // draw between the last two. `beforeStep` runs before each step (headless scripts deliver
  // input there). Returns the steps run.
  int advance(double realSeconds, const std::function<void()>& beforeStep = {});
  std::uint64_t frame() const { return time_.frameCount(); }
  void raiseAppPause(bool paused);
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // --- State dump (--dump-state): modules add named sections.
  using StateSection = std::function<Json(Engine&)>;
  void addStateSection(const std::string& key, StateSection fn, bool alsoInGlobals = false);
  // A section that is left out of the dump while it returns null, so dumps keep their form
  // (and their hashes) until what it tells of applies.
  void addOptionalSection(const std::string& key, StateSection fn);
  Json dumpState();

 private:
  friend class SceneManager;
  // Objects and behaviours tell the engine when they join, wake, switch on and off.
  friend class GameObject;
  friend class Behaviour;
  void registerBehaviour(Behaviour& b);
  void unregisterBehaviour(Behaviour& b);
  void objectActivated(GameObject& o);
  void objectDeactivated(GameObject& o);
  void behaviourEnabled(Behaviour& b, bool on);
  void wakeObject(GameObject& o);
  void wakeBuilt();
  void switchTo(std::unique_ptr<Scene> scene);
  void destroyAll(Scene& scene);
  void destroyNow(GameObject& o);
  void processDestroys();
  void runStarts();
  void compactBehaviours();
  void drawNow();
  template <class Fn>
  void forEachLive(Fn&& fn);
  // The live objects of the running and the kept scene that `match` accepts, oldest first: all
  // of them into `all`, or (without it) the first.
  template <class Match>
  GameObject* findLive(Match&& match, std::vector<GameObject*>* all = nullptr) const;
  template <class Fn>
  void forEachSystem(Fn&& fn);

  Log log_;
  Random random_;
  Time time_;
  Input input_;
  Registry globals_;
  Registry services_;
  Scheduler scheduler_;
  SceneManager scenes_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  Scene* buildTarget_ = nullptr;
  // Inside a template or scene build, objects wait to be woken until the build is complete.
  int buildDepth_ = 0;
  std::vector<Handle<GameObject>> buildCreated_;
  std::vector<std::pair<TypeKey, std::unique_ptr<System>>> systems_;
  // Removal leaves a hole, closed at the end of the frame: hooks may remove behaviours while the
  // frame walks the list.
  SlotList<Behaviour, &Behaviour::slot_, Removal::InPlace> behaviours_;
  std::vector<Behaviour*> pendingStart_;
  struct Doomed {
    Handle<GameObject> object;
    double at;
  };
  std::vector<Doomed> destroyQueue_;
  std::uint64_t startEpoch_ = 1;
  double physicsAccumulator_ = 0;
  // Real seconds owed to the simulation: at most 0 after each drawn frame, the game being
  // up to a step ahead of the display.
  double stepAccumulator_ = 0;
  bool drawThisStep_ = false;
  bool quitRequested_ = false;
  bool stepping_ = false;  // inside step()
  struct Section {
    std::string key;
    StateSection fn;
    bool inGlobals;
    bool optional = false;
  };
  std::vector<Section> sections_;
};

}  // namespace platform
