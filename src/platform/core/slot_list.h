// A list of pointers to items that keep their own place in it, a slot member, so joining and
// leaving cost O(1) and an item knows whether it is in. Two removal policies, named as EnTT
// names its storage's:
//   SwapAndPop  the last item moves into the leaver's place; order is not kept.
//   InPlace     the leaver leaves a hole (null) that compact() closes, so a walk by index may
//               go on while items leave; order is kept.
// Adding an item that is in already, and removing one that is not, change nothing. An item that
// is not where its slot says is a broken invariant: it stops a debug build (SPUD_ASSERT), and a
// release build leaves the list as it is rather than write through a wrong index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/assertion.h"

namespace platform {

enum class Removal { SwapAndPop, InPlace };

inline constexpr std::size_t kNoSlot = SIZE_MAX;

// Takes items[slot] out, the last item moving into its place; `moved(item, slot)` tells the
// moved one (if any) where it now is.
template <class Item, class Moved>
void swapAndPop(std::vector<Item>& items, std::size_t slot, Moved&& moved) {
  if (slot + 1 != items.size()) {
    items[slot] = items.back();
    moved(items[slot], slot);
  }
  items.pop_back();
}

template <class T, std::size_t T::*Slot, Removal Policy>
class SlotList {
 public:
  // False when the item is in already.
  bool add(T& item) {
    if (item.*Slot != kNoSlot) return false;
    item.*Slot = items_.size();
    items_.push_back(&item);
    return true;
  }

  // False when the item was not in.
  bool remove(T& item) {
    const std::size_t slot = item.*Slot;
    if (slot == kNoSlot) return false;
    const bool there = slot < items_.size() && items_[slot] == &item;
    SPUD_ASSERT(there, "an item leaving a slot list is not where its slot says");
    if (!there) return false;
    item.*Slot = kNoSlot;
    if constexpr (Policy == Removal::SwapAndPop) {
      swapAndPop(items_, slot, [](T* moved, std::size_t at) { moved->*Slot = at; });
    } else {
      items_[slot] = nullptr;
      holes_ = true;
    }
    return true;
  }

  // Closes the holes that in-place removals left, keeping the order.
  void compact() {
    static_assert(Policy == Removal::InPlace, "only in-place removals leave holes");
    if (!holes_) return;
    std::erase(items_, nullptr);
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->*Slot = i;
    holes_ = false;
  }

  bool contains(const T& item) const { return item.*Slot != kNoSlot; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // Null at a hole of an in-place list.
  T* operator[](std::size_t i) const { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<T*> items_;
  bool holes_ = false;
};

}  // namespace platform
