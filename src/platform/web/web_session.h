// Everything a game in a browser tab needs around the engine: the WebGL2 canvas, the renderer,
// Web Audio, the page's input and the main loop, driven by the browser's animation frames.
// The page shows "Tap to play" first; the tap starts sound (browsers allow it only then) and the
// game's first scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/gl/renderer.h"
#include "platform/web/html_input.h"
#include "platform/web/render_scale.h"
#include "platform/web/web_audio.h"

namespace platform::web {

struct WebConfig {
  std::string scene;  // loaded on the first tap
  std::uint64_t seed = 1;
  std::string canvas = "#canvas";
  std::string font = "/assets/font.atlas";  // the baked atlases, embedded by the build
};

// Registers the game's scenes and services on the new engine; false with a message stops the
// start. The session sets the screen capture after it, so the canvas's capture wins.
using WebSetup = std::function<bool(Engine&, std::string& error)>;

class WebSession {
 public:
  static std::unique_ptr<WebSession> open(const WebConfig& config, const WebSetup& setup,
                                          std::string& error);
  ~WebSession();
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  // Hands the session to the page (window.spudrun) and starts the animation-frame loop. The
  // page owns it from here: it lives as long as the tab.
  static void run(std::unique_ptr<WebSession> session);

  // The page's calls: the first tap, and the state hook that tests read (--dump-state's JSON).
  void play();
  // Another tab takes the stored progress: save it all, then stop for good.
  void handOver();
  const std::string& dumpState();
  // Each button's touch target as JSON: [{name, x, y, width, height}] in CSS pixels from the
  // canvas's top left.
  const std::string& touchTargets();
  // Where the named UI element's centre is, in CSS pixels from the canvas's top left.
  std::optional<Vec2> locate(const std::string& name);

  Engine& engine() { return *engine_; }
  // Something of the program's that lives as long as the session and goes before the engine
  // (a recorder of the engine's runs).
  void keep(std::shared_ptr<void> thing) { kept_.push_back(std::move(thing)); }
  double worldDensity() const { return scale_.density(); }

 private:
  WebSession() = default;
  static void frame(void* self);
  void step();
  void fitCanvas();
  void setHidden(bool hidden);
  void paceWorld(double intervalMs);

  WebConfig config_;
  std::unique_ptr<Engine> engine_;
  int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  std::unique_ptr<gl::Renderer> renderer_;
  std::unique_ptr<WebAudio> audio_;
  std::unique_ptr<HtmlInput> input_;
  RenderScale scale_{1};
  gl::WindowSize size_{1, 1};
  double lastFrameMs_ = 0;
  bool playing_ = false;
  bool hidden_ = false;
  bool handedOver_ = false;
  std::uint64_t framesDrawn_ = 0;
  std::string state_;
  std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace platform::web
