// Runs the built spudrun executable (found through SPUDRUN_BINARY_DIR, which ctest sets) with
// HOME inside a scratch folder and XDG_DATA_HOME cleared, so nothing reaches the real data folder.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/scratch_dir.h"

namespace testing_support {

// Returns the exit status (-1 when it could not run); its standard output goes to `out`, with its
// error output when `withErrors` is set.
inline int spudrun(const ScratchDir& home, const std::string& args, std::string* out = nullptr,
                   bool withErrors = false) {
  const char* bin = std::getenv("SPUDRUN_BINARY_DIR");
  if (!bin) return -1;
  const std::string cmd = "HOME='" + home.path().string() + "' XDG_DATA_HOME= " + bin +
                          "/spudrun " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  std::size_t n;
  std::string text;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
  const int status = pclose(p);
  if (out) *out = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
