// What front ends share between their events and the engine's input model: the left mouse
// button and the first finger down are the primary pointer (one at a time), fingers become
// touches with the smallest free id, keys are held until their last physical key goes up, and
// losing focus lets go of everything. Positions are already engine pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/input.h"

namespace platform {

class TouchRouter {
 public:
  void mouseDown(Vec2 p, Input& input);
  void mouseUp(Vec2 p, Input& input);
  void mouseMove(Vec2 p, Input& input);
  // `finger` is the front end's own id, any 64-bit value.
  void fingerDown(std::int64_t finger, Vec2 p, Input& input);
  void fingerMove(std::int64_t finger, Vec2 p, Input& input);
  void fingerUp(std::int64_t finger, Vec2 p, Input& input, bool cancelled = false);
  // `code` is the front end's key code; several codes may map to one key.
  void key(int code, Key k, bool down, Input& input);
  bool holds(int code) const;
  // The key codes down now, in the order they went down.
  std::vector<int> heldCodes() const;
  // The window will not see the ups of what is held when it loses focus; letting go now keeps a
  // key or a press from sticking until the player presses it again.
  void releaseEverything(Input& input);

 private:
  int touchId(std::int64_t finger) const;

  bool mouseHeld_ = false;
  std::optional<std::int64_t> primaryFinger_;
  std::vector<std::int64_t> fingers_;          // index = touch id; kFreeSlot = free
  std::vector<std::pair<int, Key>> keysHeld_;  // codes down, released when focus goes
  Vec2 lastPointer_{0};
};

}  // namespace platform
