#include "platform/core/assertion.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void assertionFailed(const char* condition, const char* what, const char* file, int line) {
  // Straight to stderr, unbuffered: the program stops next, and the engine log may be the broken
  // part.
  std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, what, condition);
  std::abort();
}

}  // namespace platform
