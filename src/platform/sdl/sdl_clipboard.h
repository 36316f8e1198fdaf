// The desktop's clipboard through SDL (the window must be open).
#pragma once

#include "platform/services/clipboard.h"

namespace platform {
class Log;
}

namespace platform::sdl {

class SdlClipboard final : public Clipboard {
 public:
  explicit SdlClipboard(Log& log) : log_(log) {}
  bool setText(std::string_view text) override;

 private:
  Log& log_;
};

}  // namespace platform::sdl
