// Sets (or, given null, removes) an environment variable for one scope and puts back what was
// there before, so a test that changes the environment leaves none of it to the next.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace testing_support {

class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    set(value);
  }
  ~EnvOverride() { set(old_ ? old_->c_str() : nullptr); }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

  void set(const char* value) const {
    if (value)
      setenv(name_.c_str(), value, 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace testing_support
