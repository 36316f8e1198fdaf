// An engine log that keeps its lines for the test and prints nothing.
#pragma once

#include "platform/core/log.h"

namespace testing_support {

struct QuietLog : platform::Log {
  QuietLog() { setEcho(false); }
};

}  // namespace testing_support
