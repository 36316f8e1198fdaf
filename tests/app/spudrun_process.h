// Runs the built spudrun executable (found through SPUDRUN_BINARY_DIR, which ctest sets) with
// HOME inside a scratch folder and XDG_DATA_HOME cleared, so nothing reaches the real data folder.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/child_process.h"
#include "support/scratch_dir.h"

namespace testing_support {

// The longest a launch may take. The longest here (some thousands of headless frames) takes about
// a second in the release build and a few under the sanitizer; the rest is room for a busy machine.
inline constexpr std::chrono::seconds kSpudrunLimit{120};

// Returns the exit status (-1 when it could not run, or did not end by itself: then the test
// fails naming the command); its standard output goes to `out`, with its error output when
// `withErrors` is set.
inline int spudrun(const ScratchDir& home, const std::string& args, std::string* out = nullptr,
                   bool withErrors = false, std::chrono::seconds limit = kSpudrunLimit) {
  const char* bin = std::getenv("SPUDRUN_BINARY_DIR");
  if (!bin) return -1;
  const ChildRun r = runCommand(std::string(bin) + "/spudrun " + args, limit,
                                withErrors ? ErrorOutput::Capture : ErrorOutput::Discard,
                                {{"HOME", home.path().string()}, {"XDG_DATA_HOME", ""}});
  if (out) *out = r.output;
  if (!r.failure.empty()) {
    ADD_FAILURE() << r.failure;
    return -1;
  }
  return r.status;
}

// The value of the first `key` in a --dump-state text at or after `from`, as the JSON writes it
// (a text keeps its quotes); "(no KEY)" when there is none.
inline std::string dumpField(const std::string& dump, const std::string& key,
                             std::string::size_type from = 0) {
  const auto at = dump.find("\"" + key + "\":", from);
  if (at == std::string::npos) return "(no " + key + ")";
  const auto value = at + key.size() + 3;
  return dump.substr(value, dump.find_first_of(",}", value) - value);
}

}  // namespace testing_support
