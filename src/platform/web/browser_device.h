// The browser's device identifier: 40 random lower-case hex digits made once from the browser's
// random source and kept in the page's persistent storage, so it stays the same for this browser
// profile. Where storage is refused, the identifier lasts for this visit only, and the log says so.
#pragma once

#include <string>

#include "platform/core/log.h"
#include "platform/services/device.h"

namespace platform::web {

class BrowserDevice final : public Device {
 public:
  static constexpr const char* kStorageName = "spudrun.device";

  explicit BrowserDevice(Log& log);
  const std::string& uniqueIdentifier() const override { return id_; }

 private:
  std::string id_;
};

}  // namespace platform::web
