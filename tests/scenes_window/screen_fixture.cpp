/*
 * Opens a hidden window with a font, lets an engine draw into it, and reads the pixels back for
 * checks or as PNG files. A Screen has to be opened first, since Drawing borrows its window and
 * builds a renderer from its font. That renderer takes effect only while it is attached to the
 * engine's RenderHook.
 */
#include "scenes_window/screen_fixture.h"

#include <cstdlib>
#include <fstream>

#include "platform/gl/gl_capture.h"
#include "platform/sdl/font_locator.h"
#include "platform/systems/ui.h"
#include "support/gl/gl_fixture.h"

namespace screens_test {

// When no font is found the window already stored in `s` stays there, so callers go by the result
// and not by `s.window`.
bool openScreen(Screen& s, std::string& error, platform::gl::WindowSize size) {
  platform::sdl::WindowConfig config;
  config.hidden = true;
  config.size = size;
  s.window = sdltest::openTestWindow(config, error);
  if (!s.window) return false;
  auto font = platform::sdl::locateFont(platform::sdl::fontCandidates(), error);
  if (!font) return false;
  s.font = *font;
  return true;
}

// A machine without a display skips the test, while a display on which the window or font cannot
// be had fails it.
void ScreenTest::SetUp() {
  if (!sdltest::haveDisplay()) GTEST_SKIP() << "no DISPLAY; run under scripts/with-display";
  ASSERT_TRUE(openScreen(screen, error)) << error;
}

// With the variable unset the folder lands under the working directory.
std::filesystem::path screensFolder() {
  const char* bin = std::getenv("SPUDRUN_BINARY_DIR");
  const std::filesystem::path out = std::filesystem::path(bin ? bin : ".") / "screens";
  std::filesystem::create_directories(out);
  return out;
}

// A second picture of the same name replaces the first.
void keep(const platform::RgbaImage& img, const std::string& name) {
  const auto png = platform::encodePng(img);
  std::ofstream(screensFolder() / (name + ".png"), std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// If the renderer cannot be made, `error` is there to tell why and attach() does nothing. The size
// callback holds the window's address, so the Screen's window must outlive this object.
Drawing::Drawing(const Screen& screen, platform::Engine& engine, std::string& error, bool attached)
    : engine_(engine), window_(*screen.window) {
  auto* win = &window_;
  renderer_ = platform::gl::Renderer::create(
      engine, win->dialect(), screen.font, [win] { return win->drawableSize(); }, error);
  if (attached) attach();
}

platform::gl::WindowSize Drawing::size() const { return window_.drawableSize(); }

void Drawing::attach() {
  if (!renderer_) return;
  engine_.system<platform::gl::RenderHook>().attach(renderer_.get());
  attached_ = true;
}

// Clears the hook only if this object set it, so a Drawing that was never attached cannot remove
// another's renderer.
void Drawing::detach() {
  if (!attached_) return;
  engine_.system<platform::gl::RenderHook>().attach(nullptr);
  attached_ = false;
}

platform::RgbaImage Drawing::read() const {
  const auto s = size();
  return platform::gl::readFramebuffer(s.width, s.height);
}

platform::RgbaImage Drawing::keep(const std::string& name) const {
  platform::RgbaImage img = read();
  screens_test::keep(img, name);
  return img;
}

// Flips y from counting upwards to rows from the top: in a picture 960 high, y 900 becomes row 60.
// An element that is not found records a failure and gives (0, 0), so the test carries on.
std::pair<int, int> Drawing::at(const std::string& name) const {
  const auto p = engine_.system<platform::UiSystem>().locate(name);
  EXPECT_TRUE(p) << name;
  return p ? std::pair<int, int>{static_cast<int>(p->x), size().height - static_cast<int>(p->y)}
           : std::pair<int, int>{0, 0};
}

}  // namespace screens_test
