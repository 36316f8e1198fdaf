// SPUD_ASSERT(condition, what): stops the program at once, printing the condition, `what` and the
// place, when an invariant that memory safety rests on is broken (a dead handle dereferenced, a
// list that no longer holds what its index says). Live where SPUDRUN_ASSERTIONS is set, in the
// debug and sanitizer builds; release builds compile it out without evaluating the condition, so
// the condition must have no effects.
#pragma once

namespace platform {
[[noreturn]] void assertionFailed(const char* condition, const char* what, const char* file,
                                  int line);
}  // namespace platform

#if SPUDRUN_ASSERTIONS

#define SPUD_ASSERT(condition, what)  \
  ((condition) ? static_cast<void>(0) \
               : ::platform::assertionFailed(#condition, what, __FILE__, __LINE__))

#else

// Still compiled (unevaluated), so a condition that stops compiling shows in release builds too.
#define SPUD_ASSERT(condition, what) static_cast<void>(sizeof(!(condition)))

#endif
