// Screen capture from the GL back buffer, for the engine's end-of-frame capture.
#pragma once

#include <functional>

#include "platform/gl/window_size.h"
#include "platform/services/capture.h"

namespace platform::gl {

// Reads the framebuffer that is current, bottom-up as GL keeps it, into a top-down picture.
RgbaImage readFramebuffer(int width, int height);

class GlCapture final : public ScreenCapture {
 public:
  // The size is asked at each capture, so a resized window captures at its new size.
  explicit GlCapture(std::function<WindowSize()> drawableSize) : size_(std::move(drawableSize)) {}
  RgbaImage readScreen() override;

 private:
  std::function<WindowSize()> size_;
};

}  // namespace platform::gl
