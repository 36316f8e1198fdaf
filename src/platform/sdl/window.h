// The desktop window and its OpenGL 3.3 core context (ES 3.0 on phone and browser builds).
#pragma once

#include <memory>
#include <string>

#include "platform/gl/shader_dialect.h"
#include "platform/sdl/window_config.h"

struct SDL_Window;

namespace platform::sdl {

class Window {
 public:
  // Opens the window with a current context. On failure returns null and sets error to a line
  // fit for the user; with no display at all that line names `--headless`.
  static std::unique_ptr<Window> open(const WindowConfig& config, std::string& error);

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return window_; }
  // Size in pixels of the back buffer; larger than the window's size on high-DPI screens.
  gl::WindowSize drawableSize() const;
  // Size in the window system's units, the ones mouse and finger events come in.
  gl::WindowSize windowSize() const;
  gl::ShaderDialect dialect() const { return dialect_; }
  // The driver's renderer and version strings, for the log.
  std::string describeContext() const;

  // 0 turns vertical sync off; any other count swaps on each refresh (adaptive where supported).
  void setVSync(int count);
  void setFullscreen(bool on);
  void swap();
  // Takes the window off the screen at once (its context lives on until it is destroyed).
  void hide();
  bool shown() const;

 private:
  Window(SDL_Window* window, void* context);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  gl::ShaderDialect dialect_ = gl::ShaderDialect::Gl33;
};

}  // namespace platform::sdl
