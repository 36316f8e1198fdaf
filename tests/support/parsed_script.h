// An input script from its text for a test; a text that does not parse fails the test, naming
// the line, and gives an empty script.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/headless/input_script.h"

namespace testing_support {

inline platform::InputScript parsedScript(const std::string& text) {
  platform::ScriptError err;
  auto s = platform::InputScript::parse(text, &err);
  EXPECT_TRUE(s.has_value()) << err.line << ": " << err.message;
  return s ? *s : platform::InputScript{};
}

}  // namespace testing_support
