// Small run-core scenes: a runner with its mover, ray origin, shadow, effects and a clip player
// with short test clips, over a flat floor, with boxes, lava or a gap placed by each test; the
// sound manager with a music source and named groups; the progress store in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_requests.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/systems/animation.h"
#include "platform/systems/physics.h"
#include "platform/systems/render.h"
#include "run/animation_manager.h"
#include "run/controller.h"
#include "run/run_state.h"
#include "support/run_sound.h"
#include "support/run_until.h"

namespace fixtures {

using platform::Vec2;
using platform::Vec3;

// --- Track pieces

inline platform::GameObject& box(platform::Engine& e, const std::string& name, Vec3 center,
                                 Vec3 size, const std::string& tag, int layer = 0) {
  auto& o = e.createObject(name);
  o.setTag(tag);
  o.setLayer(layer);
  o.transform().setPosition(center);
  o.addComponent<platform::Collider>(Vec3(0), size);
  return o;
}

// Floor top at y = 0, three lanes wide, from z0 to z1.
inline platform::GameObject& floor(platform::Engine& e, float z0 = -20, float z1 = 2000) {
  return box(e, "Floor", {0, -0.5f, (z0 + z1) / 2}, {7, 1, z1 - z0}, "Floor");
}

// An obstacle block standing on the floor in a lane, its near face at z.
inline platform::GameObject& obstacle(platform::Engine& e, float x, float z, float length = 1,
                                      float height = 1.5f) {
  return box(e, "Block", {x, height / 2, z + length / 2}, {1, height, length}, "Obstracles");
}

// A lava slab on the floor that movers pass through and rays see.
inline platform::GameObject& lava(platform::Engine& e, float z, float length = 2) {
  return box(e, "Lava", {0, 0, z + length / 2}, {7, 0.04f, length}, "Lava",
             platform::layers::kPassThrough);
}

// --- Clips

inline std::shared_ptr<const platform::AnimationClip> clip(const std::string& name, float length,
                                                           platform::WrapMode wrap) {
  auto c = std::make_shared<platform::AnimationClip>(name, length, wrap);
  c->addPosition("Body", {{0, Vec3(0)}, {length, Vec3(0, 0.1f, 0)}});
  return c;
}

// One clip per state, named as the state; transient ones run 0.3 s and hold their last pose.
inline void addRunnerClips(run::AnimationManager& m, platform::ClipPlayer& player) {
  using W = platform::WrapMode;
  struct Entry {
    run::AnimationManager::AnimationSet* set;
    const char* name;
    float length;
    W wrap;
  };
  const Entry entries[] = {
      {&m.runAnimation, "Run", 0.5f, W::Loop},
      {&m.idleAnimation, "Idle", 1, W::Loop},
      {&m.idleAnimation2, "Idle2", 0.5f, W::ClampForever},
      {&m.selectAnimation, "Select", 0.5f, W::ClampForever},
      {&m.turnLeftAnimation, "TurnLeft", 0.3f, W::ClampForever},
      {&m.turnRightAnimation, "TurnRight", 0.3f, W::ClampForever},
      {&m.rollAnimation, "Roll", 0.5f, W::ClampForever},
      {&m.jumpStartAnimation, "JumpStart", 0.3f, W::ClampForever},
      {&m.jumpStartAnimation2, "JumpStart2", 0.3f, W::ClampForever},
      {&m.jumpLoopAnimation, "JumpLoop", 0.3f, W::ClampForever},
      {&m.jumpEndAnimation, "JumpEnd", 0.3f, W::ClampForever},
      {&m.flyAnimation, "Fly", 1, W::Loop},
      {&m.flyUpAnimation, "FlyUp", 0.3f, W::ClampForever},
      {&m.flyLeftAnimation, "FlyLeft", 0.3f, W::ClampForever},
      {&m.flyRightAnimation, "FlyRight", 0.3f, W::ClampForever},
      {&m.planeAnimation, "Plane", 1, W::Loop},
      {&m.planeUpAnimation, "PlaneUp", 0.3f, W::ClampForever},
      {&m.planeLeftAnimation, "PlaneLeft", 0.3f, W::ClampForever},
      {&m.planeRightAnimation, "PlaneRight", 0.3f, W::ClampForever},
      {&m.lavaAnimation, "Lava", 0.5f, W::ClampForever},
      {&m.dieAnimation, "Die", 0.5f, W::ClampForever},
  };
  for (const Entry& en : entries) {
    en.set->animation = clip(en.name, en.length, en.wrap);
    player.addClip(en.set->animation);
  }
}

// --- The runner

struct RunnerOptions {
  Vec3 at{0, -0.33f, 0};  // standing: the capsule bottom sits 0.35 above the origin, less the skin
  // Local offset of the ray origin: inside the capsule, low enough for the down ray to reach
  // the floor (0.7), and within the reach of the front ray (0.5) past the capsule's radius.
  Vec3 rayOrigin{0, 0.6f, 0};
  // With 0.25 the rolling capsule (centre 0.6, height 2 x radius) has the standing one's
  // bottom, so a roll neither sinks nor lifts the runner.
  float radius = 0.25f;
};

inline platform::GameObject& child(platform::Engine& e, const std::string& name,
                                   platform::GameObject& parent, Vec3 local = Vec3(0)) {
  auto& c = e.createObject(name, &parent);
  c.transform().setLocalPosition(local);
  return c;
}

inline platform::GameObject& runner(platform::Engine& e, RunnerOptions o = {}) {
  auto& r = e.createObject("Runner");
  r.setTag("Player");
  r.transform().setPosition(o.at);
  r.addComponent<platform::CharacterMover>(Vec3(0, 1.1f, 0), 1.5f, o.radius);
  auto& player = r.addComponent<platform::ClipPlayer>();
  auto& anim = r.addComponent<run::AnimationManager>();
  addRunnerClips(anim, player);
  auto& c = r.addComponent<run::Controller>();
  child(e, "Body", r);
  child(e, "ShadowPlane", r);
  c.raycast = child(e, "RayOrigin", r, o.rayOrigin);
  c.dieEffect = child(e, "DieEffect", r);
  c.shieldEffect = child(e, "ShieldEffect", r);
  c.jpuckObject = child(e, "Carpet", r);
  c.magnetObject = child(e, "Magnet", r);
  c.lTap = child(e, "BootL", r);
  c.rTap = child(e, "BootR", r);
  c.planeObject = child(e, "Plane", r);
  for (auto* h : {&c.jpuckObject, &c.magnetObject, &c.lTap, &c.rTap, &c.planeObject})
    (*h)->setActive(false);
  return r;
}

// --- A run harness: a fixed frame time, input fed between frames

struct HarnessOptions {
  // More of the scene, built after the floor, the runner and the sound manager.
  std::function<void(platform::Engine&)> extra;
  RunnerOptions runner;
  // Where the floor ends (a gap beyond).
  float floorEnd = 2000;
  // Stored progress ints, written before the scene starts ("Mute" 1 unless given).
  std::map<std::string, int> stored = {{"Mute", 1}};
};

// Default options with more stored ints ("Mute" stays 1 unless given).
inline HarnessOptions withStored(const std::map<std::string, int>& values) {
  HarnessOptions o;
  for (const auto& [key, value] : values) o.stored[key] = value;
  return o;
}

class RunHarness {
 public:
  explicit RunHarness(HarnessOptions o = {})
      : engine({.seed = 1, .logToStderr = false}), frames(engine, 1.0f / 60.0f) {
    auto& store = installProgress(engine);
    for (const auto& [key, value] : o.stored) store.setInt(key, value);
    frames.setBeforeFrame([this](platform::Engine& e, std::uint64_t) {
      for (auto& f : pending_) f(e.input());
      pending_.clear();
    });
    engine.scenes().registerSimple("RunFixture", [o](platform::Engine& e) {
      floor(e, -20, o.floorEnd);
      runner(e, o.runner);
      soundManager(e);
      if (o.extra) o.extra(e);
    });
    engine.scenes().load("RunFixture");
    step();
  }

  run::Controller& controller() {
    return *engine.findWithTag("Player")->getComponent<run::Controller>();
  }
  run::AnimationManager& anim() {
    return *engine.findWithTag("Player")->getComponent<run::AnimationManager>();
  }
  platform::ClipPlayer& clips() {
    return *engine.findWithTag("Player")->getComponent<platform::ClipPlayer>();
  }
  platform::CharacterMover& mover() {
    return *engine.findWithTag("Player")->getComponent<platform::CharacterMover>();
  }
  platform::Transform& body() { return engine.findWithTag("Player")->transform(); }
  run::RunState& state() { return run::runState(engine); }

  void step(std::uint64_t n = 1) {
    for (std::uint64_t i = 0; i < n; ++i) frames.step();
  }
  void seconds(float s) { step(static_cast<std::uint64_t>(s * 60.0f + 0.5f)); }
  void input(std::function<void(platform::Input&)> f) { pending_.push_back(std::move(f)); }

  // Press, drag by `by` in the next frame (the swipe fires there), release in the one after.
  void swipe(Vec2 by, Vec2 from = {540, 960}) {
    input([from](platform::Input& in) {
      in.pressPointer(from);
      in.touchBegan(0, from);
    });
    step();
    const Vec2 to = from + by;
    input([to](platform::Input& in) {
      in.movePointer(to);
      in.touchMoved(0, to);
    });
    step();
    input([to](platform::Input& in) {
      in.releasePointer(to);
      in.touchEnded(0, to);
    });
    step();
  }
  void swipeLeft() { swipe({-200, 0}); }
  void swipeRight() { swipe({200, 0}); }
  void swipeUp() { swipe({0, 200}); }
  void swipeDown() { swipe({0, -200}); }

  // Runs until the opening chase is over, so the next stumble is only a stumble.
  [[nodiscard]] testing::AssertionResult outlastChase() {
    return testing_support::runUntil(
        *this, [this] { return !state().zombieFollow; }, 600, "the chase to end");
  }
  // An obstacle, lava strip or wall placed relative to where the runner is now.
  float z() { return body().position().z; }

  // Runs until the runner stands on the floor again.
  [[nodiscard]] testing::AssertionResult untilGrounded(int maxFrames = 600) {
    return testing_support::runUntil(
        *this, [this] { return mover().isGrounded(); }, maxFrames, "the runner to land");
  }

  // Named sounds asked for so far, in order.
  std::vector<std::string> soundsAsked() {
    std::vector<std::string> out;
    for (const auto& r : audio::soundRequests(engine).entries) out.push_back(r.name);
    return out;
  }
  // Clip names of point sounds started so far.
  std::vector<std::string> soundsPlayed() {
    std::vector<std::string> out;
    for (const auto& s : engine.system<platform::AudioSystem>().startedSounds())
      if (s.kind == platform::StartedSound::Kind::AtPoint) out.push_back(s.clip);
    return out;
  }
  int countPlayed(const std::string& clipName) {
    int n = 0;
    for (const auto& s : soundsPlayed()) n += s == clipName ? 1 : 0;
    return n;
  }

  platform::Engine engine;
  platform::HeadlessRunner frames;

 private:
  std::vector<std::function<void(platform::Input&)>> pending_;
};

}  // namespace fixtures
