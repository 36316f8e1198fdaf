// Weak references to scene objects and components: a Handle reads as empty once its target has
// been destroyed, so a behaviour can hold on to something another behaviour may remove.
#pragma once

#include <memory>

#include "platform/core/assertion.h"

namespace platform {

struct Life {
  bool alive = true;
};

class Tracked {
 public:
  Tracked() : life_(std::make_shared<Life>()) {}
  Tracked(const Tracked&) : life_(std::make_shared<Life>()) {}
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked() { life_->alive = false; }

  const std::shared_ptr<Life>& life() const { return life_; }

 private:
  std::shared_ptr<Life> life_;
};

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* p) : ptr_(p), life_(p ? p->life() : nullptr) {}
  Handle(T& r) : Handle(&r) {}

  T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
  // Dereferencing vouches that the target is still there; test with get() or bool first when
  // it may be gone.
  T* operator->() const { return target(); }
  T& operator*() const { return *target(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    ptr_ = nullptr;
    life_.reset();
  }

 private:
  T* target() const {
    T* p = get();
    SPUD_ASSERT(p, "a handle dereferenced after its target was destroyed (or never set)");
    return p;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<Life> life_;
};

}  // namespace platform
