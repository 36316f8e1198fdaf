// A map from type to one instance of it: the engine's home for process-wide state (the game's
// class-wide fields, single instances) and for its services, so each engine has its own copy.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/assertion.h"

namespace platform {

// A key per type, found without hashing the type's name: the address of a constant of its own
// (distinct objects have distinct addresses, so no two types share one).
using TypeKey = const void*;

namespace detail {
template <class T>
struct TypeKeyOf {
  static constexpr char id = 0;
};
}  // namespace detail

template <class T>
constexpr TypeKey typeKey() {
  return &detail::TypeKeyOf<std::remove_cv_t<T>>::id;
}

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

  // The instance of T that must have been set: a missing one stops the program in any build,
  // naming the type, rather than leave the caller a null to run into.
  template <class T>
  T& need() {
    T* found = find<T>();
    if (!found) {
      const std::string what =
          std::string("no ") + typeid(T).name() +
          " is set up (every front end sets it: platform/services/service_set.h)";
      assertionFailed("services().need<T>()", what.c_str(), __FILE__, __LINE__);
    }
    return *found;
  }

  // Replaces the instance of T (the old one is destroyed).
  template <class T>
  T& set(std::unique_ptr<T> value) {
    T& ref = *value;
    const TypeKey key = typeKey<T>();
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
    auto it = items_.find(typeKey<T>());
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
  std::unordered_map<TypeKey, Holder> items_;
  std::vector<TypeKey> order_;
};

}  // namespace platform
