// What the screenshot tests share: a hidden phone-sized window to draw in with the renderer's
// font, an engine's frames drawn into it and read back, and the folder the pictures are kept in.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/gl/renderer.h"
#include "platform/sdl/window.h"
#include "platform/services/capture.h"

namespace screens_test {

// A hidden window (540 x 960 unless asked) and the font for labels.
struct Screen {
  std::unique_ptr<platform::sdl::Window> window;
  std::filesystem::path font;
};

// False with the reason when the window or the font is missing.
bool openScreen(Screen& s, std::string& error, platform::gl::WindowSize size = {540, 960});

// Each test opens its own screen; without a display it skips, and the test runner gives it one.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;

  Screen screen;
  std::string error;
};

// "screens/" in the build folder, where the pictures are kept for a person to look at.
std::filesystem::path screensFolder();
// Writes the picture there as `<name>.png`.
void keep(const platform::RgbaImage& img, const std::string& name);

// An engine's renderer, drawing into the screen's window while attached (from the start, unless
// `attached` is false). Check it with `if (d)`: null with the reason in `error`.
class Drawing {
 public:
  Drawing(const Screen& screen, platform::Engine& engine, std::string& error, bool attached = true);
  ~Drawing() { detach(); }
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  explicit operator bool() const { return renderer_ != nullptr; }
  platform::gl::Renderer& renderer() const { return *renderer_; }
  platform::gl::WindowSize size() const;

  void attach();
  void detach();
  // What the window shows now, rows from the top.
  platform::RgbaImage read() const;
  // The same, kept as screens/<name>.png.
  platform::RgbaImage keep(const std::string& name) const;
  // Where a named element sits in the picture, rows from the top; a failure when it is not shown.
  std::pair<int, int> at(const std::string& name) const;

 private:
  platform::Engine& engine_;
  platform::sdl::Window& window_;
  std::unique_ptr<platform::gl::Renderer> renderer_;
  bool attached_ = false;
};

}  // namespace screens_test
