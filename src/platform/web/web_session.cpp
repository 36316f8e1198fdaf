#include "platform/web/web_session.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>

#include "platform/core/json.h"
#include "platform/gl/gl_capture.h"
#include "platform/services/capture.h"
#include "platform/services/prefs.h"
#include "platform/systems/render.h"
#include "platform/systems/ui.h"

namespace platform::web {

namespace {

// Frames of a new session whose pace is not yet its own.
constexpr std::uint64_t kFirstFrames = 60;

// A finger's width (CSS pixels): no button takes a press in less.
constexpr double kFingerCss = 44;

// Tells the page that a frame has been drawn (the first one ends the load timing).
// clang-format off
EM_JS(void, spudrun_frame_drawn, (double frames), {
  if (window.spudrunPage) window.spudrunPage.frameDrawn(frames);
});
// clang-format on

// clang-format off
EM_JS(void, spudrun_publish, (void* session), {
  if (window.spudrunPage) window.spudrunPage.attach(Module, session);
});
// clang-format on

}  // namespace

std::unique_ptr<WebSession> WebSession::open(const WebConfig& config, const WebSetup& setup,
                                             std::string& error) {
  std::unique_ptr<WebSession> s(new WebSession());
  s->config_ = config;

  // --- WebGL2 first: without it nothing else is worth starting.
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  // Multisampling a dense screen costs more than it shows: at two device pixels per CSS pixel
  // the edges are fine without it (and the world is drawn apart, below the screen's density).
  attributes.antialias = emscripten_get_device_pixel_ratio() < 2 ? EM_TRUE : EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  const auto context = emscripten_webgl_create_context(config.canvas.c_str(), &attributes);
  if (context <= 0) {
    error = "this browser cannot draw WebGL2 on " + config.canvas;
    return nullptr;
  }
  s->context_ = static_cast<int>(context);
  emscripten_webgl_make_context_current(context);

  // --- Engine, the game's scenes and services
  s->engine_ = std::make_unique<Engine>(EngineConfig{.seed = config.seed, .logToStderr = true});
  Engine& e = *s->engine_;
  if (setup && !setup(e, error)) return nullptr;
  if (!e.scenes().has(config.scene)) {
    error = "unknown scene '" + config.scene + "'";
    return nullptr;
  }
  WebSession* self = s.get();
  e.services().set<ScreenCapture>(std::make_unique<gl::GlCapture>([self] { return self->size_; }));

  // --- Renderer, input and sound
  s->fitCanvas();
  s->renderer_ = gl::Renderer::create(
      e, gl::ShaderDialect::Es300, config.font, [self] { return self->size_; }, error);
  if (!s->renderer_) {
    error = "the renderer cannot start: " + error;
    return nullptr;
  }
  s->scale_ = RenderScale(emscripten_get_device_pixel_ratio());
  s->renderer_->setWorldScale(s->scale_.scale());
  e.system<RenderSystem>().setInterpolating(true);
  s->input_ = std::make_unique<HtmlInput>(config.canvas.c_str());
  s->audio_ = WebAudio::open(e.system<AudioSystem>(), e.log());
  emscripten_set_visibilitychange_callback(
      self, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* ev, void* me) -> EM_BOOL {
        static_cast<WebSession*>(me)->setHidden(ev->hidden != 0);
        return EM_FALSE;
      });
  // A lost context (the GPU reset, or a phone reclaiming memory) comes back empty: the renderer
  // forgets its GPU copies and builds them again on the next frame.
  emscripten_set_webglcontextlost_callback(
      config.canvas.c_str(), self, EM_TRUE, [](int, const void*, void* me) -> EM_BOOL {
        static_cast<WebSession*>(me)->engine_->log().write("renderer: the WebGL context was lost");
        return EM_TRUE;  // asks the browser to restore it
      });
  emscripten_set_webglcontextrestored_callback(
      config.canvas.c_str(), self, EM_TRUE, [](int, const void*, void* me) -> EM_BOOL {
        auto* session = static_cast<WebSession*>(me);
        session->renderer_->contextLost();
        session->engine_->log().write("renderer: the WebGL context is back; rebuilding");
        return EM_TRUE;
      });
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE,
                               [](int, const EmscriptenFocusEvent*, void* me) -> EM_BOOL {
                                 auto* session = static_cast<WebSession*>(me);
                                 session->input_->releaseEverything(session->engine_->input());
                                 return EM_FALSE;
                               });
  return s;
}

// Sound stops before the engine's mixer goes, GPU copies before the context.
WebSession::~WebSession() {
  kept_.clear();
  audio_.reset();
  renderer_.reset();
  engine_.reset();
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebSession::run(std::unique_ptr<WebSession> session) {
  WebSession* s = session.release();
  spudrun_publish(s);
  // 0: the browser's animation frames set the pace, as vertical sync does on the desktop.
  emscripten_set_main_loop_arg(&WebSession::frame, s, 0, EM_FALSE);
}

void WebSession::play() {
  if (playing_ || handedOver_) return;
  playing_ = true;
  if (audio_) audio_->setRunning(true);
  engine_->scenes().load(config_.scene);
  lastFrameMs_ = emscripten_get_now();
}

const std::string& WebSession::dumpState() {
  state_ = engine_->dumpState().dump();
  return state_;
}

std::optional<Vec2> WebSession::locate(const std::string& name) {
  auto at = locateUiElement(*engine_, name);
  if (!at) return std::nullopt;
  return input_->toCss(*at);
}

void WebSession::frame(void* self) { static_cast<WebSession*>(self)->step(); }

// The canvas's CSS box is the page's to lay out; its back buffer follows at the device's pixel
// ratio, so a phone draws at its panel's resolution.
void WebSession::fitCanvas() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(config_.canvas.c_str(), &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  const gl::WindowSize want{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                            std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
  if (want != size_) {
    emscripten_set_canvas_element_size(config_.canvas.c_str(), want.width, want.height);
    size_ = want;
  }
  if (input_) input_->setSizes(cssWidth, cssHeight, size_.width, size_.height, engine_->input());
  // A finger's reach on every button, however small it is drawn: 44 CSS pixels.
  engine_->system<UiSystem>().setMinTouchTarget(
      static_cast<float>(kFingerCss * size_.width / std::max(1.0, cssWidth)));
}

const std::string& WebSession::touchTargets() {
  std::string out = "[";
  for (const UiSystem::TouchTarget& t : engine_->system<UiSystem>().touchTargets()) {
    const Vec2 a = input_->toCss({t.rect.x, t.rect.y + t.rect.height});
    const Vec2 b = input_->toCss({t.rect.x + t.rect.width, t.rect.y});
    if (out.size() > 1) out += ',';
    out += "{\"name\":" + Json(t.button->gameObject().name()).dump() +
           ",\"x\":" + std::to_string(a.x) + ",\"y\":" + std::to_string(a.y) +
           ",\"width\":" + std::to_string(b.x - a.x) + ",\"height\":" + std::to_string(b.y - a.y) +
           "}";
  }
  state_ = out + "]";
  return state_;
}

void WebSession::step() {
  if (!playing_ || hidden_) return;
  fitCanvas();
  Engine& e = *engine_;
  input_->apply(e.input());
  const double now = emscripten_get_now();
  const auto dt = static_cast<float>((now - lastFrameMs_) / 1000.0);
  paceWorld(now - lastFrameMs_);
  lastFrameMs_ = now;
  e.advance(dt);
  input_->followTextField(e.input());
  // A scene being built makes long frames, and so do the first ones (programs, uploads), before
  // the pace of this device is known.
  if (audio_) audio_->feed(e.scenes().loading() || framesDrawn_ < kFirstFrames);
  spudrun_frame_drawn(static_cast<double>(++framesDrawn_));
}

// The world's density follows the frames' pace; the interface stays at the device's.
void WebSession::paceWorld(double intervalMs) {
  scale_.setDevicePixelRatio(emscripten_get_device_pixel_ratio());
  if (scale_.frame(intervalMs)) {
    char line[80];
    std::snprintf(line, sizeof line, "renderer: the world is drawn at %.2f pixels per CSS pixel",
                  scale_.density());
    engine_->log().write(line);
  }
  renderer_->setWorldScale(scale_.scale());
}

// Everything this tab wrote reaches storage now, and nothing more will: the loop and the sound
// stop for good, so the tab that takes over reads the whole of it.
void WebSession::handOver() {
  if (handedOver_) return;
  handedOver_ = true;
  if (auto* prefs = engine_->services().find<PrefsStore>()) prefs->save();
  input_->releaseEverything(engine_->input());
  if (playing_) engine_->raiseAppPause(true);
  if (audio_) audio_->setRunning(false);
  playing_ = false;
  emscripten_pause_main_loop();
  engine_->log().write("page: the stored progress went to another tab");
}

// A hidden tab pauses the game as a phone's home button does: the behaviours hear it, the loop
// and the sound stop, and nothing held stays held.
void WebSession::setHidden(bool hidden) {
  if (hidden == hidden_ || handedOver_) return;
  hidden_ = hidden;
  input_->releaseEverything(engine_->input());
  if (playing_) engine_->raiseAppPause(hidden);
  if (audio_ && playing_) audio_->setRunning(!hidden);
  if (hidden) {
    emscripten_pause_main_loop();
  } else {
    lastFrameMs_ = emscripten_get_now();
    emscripten_resume_main_loop();
  }
}

}  // namespace platform::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void spudrun_play(void* session) {
  static_cast<platform::web::WebSession*>(session)->play();
}

EMSCRIPTEN_KEEPALIVE const char* spudrun_touch_targets(void* session) {
  return static_cast<platform::web::WebSession*>(session)->touchTargets().c_str();
}

// Device pixels per CSS pixel that the world is drawn at now.
EMSCRIPTEN_KEEPALIVE double spudrun_world_density(void* session) {
  return static_cast<platform::web::WebSession*>(session)->worldDensity();
}

EMSCRIPTEN_KEEPALIVE void spudrun_hand_over(void* session) {
  static_cast<platform::web::WebSession*>(session)->handOver();
}

EMSCRIPTEN_KEEPALIVE const char* spudrun_state(void* session) {
  return static_cast<platform::web::WebSession*>(session)->dumpState().c_str();
}

// Writes the CSS position into xy[0..1]; false when no live element has the name.
EMSCRIPTEN_KEEPALIVE bool spudrun_locate(void* session, const char* name, float* xy) {
  auto at = static_cast<platform::web::WebSession*>(session)->locate(name);
  if (!at) return false;
  xy[0] = at->x;
  xy[1] = at->y;
  return true;
}

}  // extern "C"
