// A map from type to one instance of it: the engine's home for process-wide state (the game's
// class-wide fields, single instances) and for its services, so each engine has its own copy.
#pragma once

#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class Registry {
 public:
  Registry() = default;
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;
  ~Registry() { clear(); }

  // The instance of T, default-constructed on first use.
  template <class T>
  T& get() {
    if (T* found = find<T>()) return *found;
    static_assert(std::is_default_constructible_v<T>,
                  "set() an instance of an abstract service first");
    if constexpr (std::is_default_constructible_v<T>) return set<T>(std::make_unique<T>());
  }

  // Replaces the instance of T (the old one is destroyed).
  template <class T>
  T& set(std::unique_ptr<T> value) {
    T& ref = *value;
    auto key = std::type_index(typeid(T));
    auto it = items_.find(key);
    if (it != items_.end()) {
      it->second = Holder(value.release(), [](void* p) { delete static_cast<T*>(p); });
    } else {
      items_.emplace(key, Holder(value.release(), [](void* p) { delete static_cast<T*>(p); }));
      order_.push_back(key);
    }
    return ref;
  }

  template <class T>
  T* find() {
    auto it = items_.find(std::type_index(typeid(T)));
    return it == items_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  template <class T>
  bool has() {
    return find<T>() != nullptr;
  }

  // Destroys everything, newest first, so later entries may use earlier ones while they go.
  void clear() {
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) items_.erase(*it);
    order_.clear();
  }

 private:
  using Holder = std::unique_ptr<void, void (*)(void*)>;
  std::unordered_map<std::type_index, Holder> items_;
  std::vector<std::type_index> order_;
};

}  // namespace platform
