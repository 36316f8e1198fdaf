#include "platform/sdl/window.h"

#include <SDL.h>

#include <string_view>
#include <utility>

#include "platform/gl/gl_api.h"

namespace platform::sdl {

namespace {

// Hints must be in place before the video subsystem starts.
void setHints() {
  // Touches arrive as finger events only; SDL's made-up mouse events would count them twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Android's back key comes through as a key press instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
}

void requestContext() {
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__) || defined(SPUDRUN_GLES)
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// SDL falls back to drivers that draw into memory when it finds no display at all; a window
// nobody can see is no window, unless SDL_VIDEODRIVER asked for one of them by name.
bool invisibleFallback() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return true;
  const std::string_view d = driver;
  if (d != "offscreen" && d != "dummy") return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return !asked || !*asked;
}

void stopVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(0) == 0) SDL_Quit();
}

// Starts SDL's video on a display someone can see. With a display named in the environment
// SDL's own pick can still land on a memory driver: its first try at the X server sometimes
// fails for a new connection right after an old one closed (seen under Xvfb). One more try
// with the display's driver named settles it.
bool startVideo(std::string& error) {
  const char* why = nullptr;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
    if (!invisibleFallback()) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const std::pair<const char*, const char*> displays[] = {{"DISPLAY", "x11"},
                                                            {"WAYLAND_DISPLAY", "wayland"}};
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    for (const auto& [variable, driver] : displays) {
      const char* named = SDL_getenv(variable);
      if (!named || !*named) continue;
      why = "the display named in the environment does not answer";
      SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
      const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
      SDL_ResetHint(SDL_HINT_VIDEODRIVER);
      if (started) return true;
    }
  } else {
    why = SDL_GetError();
  }
  error = std::string("spudrun: no display to open a window on (") + why +
          "); run with --headless to play without a window";
  if (SDL_WasInit(0) == 0) SDL_Quit();
  return false;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config, std::string& error) {
  setHints();
  if (!startVideo(error)) return nullptr;
  requestContext();

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("spudrun", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        config.size.width, config.size.height, flags);
  if (!window) {
    error = std::string("spudrun: cannot open a window (") + SDL_GetError() +
            "); run with --headless to play without a window";
    stopVideo();
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error = std::string("spudrun: this display offers no OpenGL 3.3 core context (") +
            SDL_GetError() + "); run with --headless to play without a window";
    SDL_DestroyWindow(window);
    stopVideo();
    return nullptr;
  }
  std::unique_ptr<Window> result(new Window(window, context));
  result->dialect_ = gl::currentContextDialect();
  result->setVSync(config.vSyncCount);
  return result;
}

Window::Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  stopVideo();
}

void Window::hide() {
  SDL_HideWindow(window_);
  // Tell the window system now, not at the next event pump: there is none after a quit.
  SDL_PumpEvents();
}

bool Window::shown() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0; }

gl::WindowSize Window::drawableSize() const {
  gl::WindowSize s;
  SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
  return s;
}

gl::WindowSize Window::windowSize() const {
  gl::WindowSize s;
  SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

std::string Window::describeContext() const {
  auto text = [](GLenum what) {
    const auto* s = reinterpret_cast<const char*>(glGetString(what));
    return std::string(s ? s : "?");
  };
  return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

void Window::setVSync(int count) {
  if (count <= 0) {
    SDL_GL_SetSwapInterval(0);
    return;
  }
  // Adaptive sync tears a late frame instead of halving the rate; not every driver has it.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void Window::setFullscreen(bool on) {
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace platform::sdl
