// Small segment templates for track tests: a pickup segment with coin lines, power-ups and an
// air-coin group under an ObRandom, and a floor segment to run along. Empty segments that count
// their builds are basics.h's counting templates.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/systems/physics.h"
#include "support/basics.h"
#include "track/ob_random.h"

namespace fixtures {

struct PickupSegmentShape {
  int coinLines = 3;
  int powerUps = 0;
};

// A segment whose children start hidden: "CoinLine<i>", "PowerUp<i>" and "AirCoin".
inline platform::Prefab pickupSegment(PickupSegmentShape shape = {}) {
  return platform::Prefab("PickupSegment", [shape](platform::Engine& e) -> platform::GameObject& {
    auto& root = e.createObject("PickupSegment");
    auto& ob = root.addComponent<track::ObRandom>();
    auto hiddenChild = [&](const std::string& name) {
      auto& c = e.createObject(name, &root);
      c.setActive(false);
      return platform::Handle<platform::GameObject>(c);
    };
    for (int i = 0; i < shape.coinLines; ++i)
      ob.coinLine.push_back(hiddenChild("CoinLine" + std::to_string(i)));
    for (int i = 0; i < shape.powerUps; ++i)
      ob.powerUp.push_back(hiddenChild("PowerUp" + std::to_string(i)));
    ob.airCoin = hiddenChild("AirCoin");
    return root;
  });
}

// A floor segment a real runner can run along, in the middle lane: the floor's top at y = 0
// (reaching a little behind the segment, so no seam opens under the runner), two coin lines
// of three coins of which ObRandom shows one, and middle-lane blocks and fixed pickups.
struct RunSegmentShape {
  std::vector<float> blocks = {};                           // local z of each block's near face
  std::vector<std::pair<std::string, float>> pickups = {};  // tag and local z
  float length = 16.85f;
};

inline platform::GameObject& trigger(platform::Engine& e, const std::string& tag,
                                     platform::Vec3 local, platform::GameObject& parent) {
  auto& o = e.createObject(tag, &parent);
  o.setTag(tag);
  o.transform().setLocalPosition(local);
  o.addComponent<platform::Collider>(platform::Vec3{0}, platform::Vec3{1}, true);
  return o;
}

inline platform::Prefab runSegment(const std::string& name, RunSegmentShape shape) {
  return platform::Prefab(name, [name, shape](platform::Engine& e) -> platform::GameObject& {
    auto& root = e.createObject(name);
    auto& floor = e.createObject("Floor", &root);
    floor.setTag("Floor");
    floor.transform().setLocalPosition({0, -0.5f, shape.length / 2 - 0.25f});
    floor.addComponent<platform::Collider>(platform::Vec3{0},
                                           platform::Vec3{7, 1, shape.length + 0.5f});
    for (float z : shape.blocks) {
      auto& b = e.createObject("Block", &root);
      b.setTag("Obstracles");
      b.transform().setLocalPosition({0, 0.75f, z + 0.5f});
      b.addComponent<platform::Collider>(platform::Vec3{0}, platform::Vec3{1, 1.5f, 1});
    }
    for (const auto& [tag, z] : shape.pickups) trigger(e, tag, {0, 0.8f, z}, root);
    auto& ob = root.addComponent<track::ObRandom>();
    for (float first : {2.0f, 3.0f}) {
      auto& line = e.createObject("CoinLine", &root);
      for (int i = 0; i < 3; ++i)
        trigger(e, "Coin", {0, 0.8f, first + 2.0f * static_cast<float>(i)}, line);
      line.setActive(false);
      ob.coinLine.emplace_back(line);
    }
    auto& air = e.createObject("AirCoin", &root);
    air.setActive(false);
    ob.airCoin = air;
    return root;
  });
}

// The runner stand-in: an object tagged "Player".
inline platform::GameObject& makeRunner(platform::Engine& e, platform::Vec3 at = {0, 0, 0}) {
  auto& r = e.createObject("Runner");
  r.setTag("Player");
  r.transform().setPosition(at);
  return r;
}

}  // namespace fixtures
