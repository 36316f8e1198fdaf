// The phone platform in a browser: URLs open in a new tab (the same scheme allow-list as the
// desktop), the share sheet is the Web Share API with the picture where the browser has it, and
// otherwise the picture is downloaded and the page says "Picture saved". A browser knows no
// installed apps; it vibrates through navigator.vibrate where it can.
#pragma once

#include "platform/core/log.h"
#include "platform/services/files.h"
#include "platform/services/phone.h"

namespace platform::web {

class BrowserPhone final : public Phone {
 public:
  BrowserPhone(Files& files, Log& log) : files_(files), log_(log) {}

  bool openUrl(std::string_view url) override;
  std::vector<std::string> installedPackages() const override { return {}; }
  void share(const ShareRequest& request) override;
  bool vibrate(int milliseconds) override;

 private:
  Files& files_;
  Log& log_;
};

}  // namespace platform::web
