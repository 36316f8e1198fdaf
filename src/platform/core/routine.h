// Timed routines: C++20 coroutines that the engine resumes between frames. This is the only
// header that includes the coroutine header, so a toolchain with just <experimental/coroutine>
// can be served here alone.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace platform::co
#else
#include <experimental/coroutine>
namespace platform::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace platform::co
#endif

#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

class Behaviour;
class Scheduler;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until };

class Routine {
 public:
  struct promise_type {
    Scheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double deadline = 0;      // scaled seconds, for Seconds
    std::uint64_t frame = 0;  // the frame in which it suspended
    std::function<bool()> condition;

    Routine get_return_object() {
      return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
    }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // Game logic raises no errors; one that escapes a routine is a bug worth stopping on.
    void unhandled_exception() { std::terminate(); }
  };
  using HandleType = co::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(HandleType h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  HandleType release() { return std::exchange(h_, {}); }

 private:
  HandleType h_;
};

// Awaitables. Each records what the routine waits for; the scheduler resumes it when due.
namespace wait_detail {
void suspendOn(Routine::promise_type& p, WaitKind kind, double seconds);
}

struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const {
    wait_detail::suspendOn(h.promise(), WaitKind::Seconds, seconds);
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const {
    wait_detail::suspendOn(h.promise(), WaitKind::NextFrame, 0);
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) const {
    wait_detail::suspendOn(h.promise(), WaitKind::EndOfFrame, 0);
  }
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::HandleType h) {
    h.promise().condition = std::move(condition);
    wait_detail::suspendOn(h.promise(), WaitKind::Until, 0);
  }
  void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(double s) { return {s}; }
inline NextFrame nextFrame() { return {}; }
inline EndOfFrame endOfFrame() { return {}; }
// g++ 12 destroys a temporary of a co_await expression a second time when the routine is
// destroyed while suspended there. A condition that owns something (a shared_ptr, a
// std::function) is therefore named before the co_await and passed as it is, so the only
// temporaries left are ones whose second destruction does nothing.
template <class Condition>
WaitUntil waitUntil(Condition&& c) {
  static_assert(std::is_lvalue_reference_v<Condition> ||
                    std::is_trivially_destructible_v<std::remove_cvref_t<Condition>>,
                "name a condition that owns something before co_await waitUntil(...)");
  return {std::function<bool()>(std::forward<Condition>(c))};
}

}  // namespace platform
