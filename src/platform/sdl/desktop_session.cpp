#include "platform/sdl/desktop_session.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>

#include "platform/gl/gl_capture.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/gl_driver_warmup.h"
#include "platform/sdl/sdl_clipboard.h"
#include "platform/services/background_jobs.h"
#include "platform/systems/render.h"
#include "platform/systems/showcase.h"

namespace platform::sdl {

namespace {

// The interface font found and made into all its atlases, off the thread that opens the window.
struct FontLoad {
  std::optional<std::filesystem::path> file;
  std::unique_ptr<gl::FontAtlases> atlases;
  std::string error;
};

FontLoad loadFont() {
  FontLoad f;
  f.file = locateFont(fontCandidates(), f.error);
  if (f.file) f.atlases = gl::FontAtlases::load(*f.file, f.error);
  if (f.atlases) f.atlases->loadAll();
  return f;
}

}  // namespace

std::unique_ptr<DesktopSession> DesktopSession::open(const DesktopConfig& config,
                                                     const DesktopSetup& setup,
                                                     DesktopError& error) {
  std::unique_ptr<DesktopSession> s(new DesktopSession());
  s->phaseEnd_ = Clock::now();
  auto fail = [&](int code, std::string message) -> std::unique_ptr<DesktopSession> {
    error = {code, std::move(message)};
    return nullptr;
  };

  // --- While the window opens, work that needs neither it nor the player's data: the engine,
  // the first scene's preparation, the GL driver's loading and the font's atlases on workers.
  // SDL's D-Bus set-up first, while no other thread runs (gl_driver_warmup.h).
  std::optional<GlDriverWarmup> driver(std::in_place);
  s->engine_ = std::make_unique<Engine>(
      EngineConfig{.seed = config.seed, .logToStderr = config.logToStderr});
  Engine& e = *s->engine_;
  if (config.prepare) config.prepare(e);
  std::future<FontLoad> fontLoading = std::async(std::launch::async, &loadFont);
  // Last, after the other threads have started: starting a thread can wait on the loader.
  driver->start();
  const double engineMs = s->sincePhase();

  // --- Window: without a display nothing else is worth starting, nor any other failure told.
  std::string why;
  s->window_ = Window::open(config.window, why);
  driver.reset();
  if (!s->window_) return fail(1, why);
  s->startup_.window = s->sincePhase();

  // --- The game's scenes and services
  if (setup && !setup(e, why)) return fail(2, why);
  if (!e.scenes().has(std::string(kShowcaseScene))) registerShowcase(e);
  if (!e.scenes().has(config.scene))
    return fail(2, "spudrun: unknown scene '" + config.scene + "'");
  Window* window = s->window_.get();
  e.services().set<ScreenCapture>(
      std::make_unique<gl::GlCapture>([window] { return window->drawableSize(); }));
  e.services().set<Clipboard>(std::make_unique<SdlClipboard>(e.log()));
  // After the files it writes to, so it ends (waiting for its work) before them.
  e.services().set<BackgroundJobs>(std::make_unique<ThreadJobs>());
  s->startup_.setup = engineMs + s->sincePhase();

  // --- Renderer and sound
  FontLoad font = fontLoading.get();
  if (!font.file) return fail(2, font.error);
  if (!font.atlases) return fail(2, "spudrun: the renderer cannot start: " + font.error);
  s->renderer_ = gl::Renderer::create(
      e, window->dialect(), std::move(font.atlases), [window] { return window->drawableSize(); },
      why);
  if (!s->renderer_) return fail(2, "spudrun: the renderer cannot start: " + why);
  e.log().write("renderer: " + window->describeContext());
  e.system<RenderSystem>().setInterpolating(true);
  s->startup_.renderer = s->sincePhase();
  s->audio_ = AudioDevice::open(e.system<AudioSystem>(), e.log());
  s->startup_.sound = s->sincePhase();

  s->resized();
  e.scenes().load(config.scene);
  DesktopSession* session = s.get();
  s->loadedHandler_ = e.scenes().onLoaded(
      [session](const std::string&) { session->startup_.scene = session->sincePhase(); });
  return s;
}

// Sound stops before the engine's mixer goes, GPU copies before the context, the engine before
// the window that its capture reads.
#if defined(__SANITIZE_ADDRESS__)
namespace {

// The leak checker looks after exit, when SDL has unloaded the X, GL and sound libraries: what
// the GL driver and its compiler still hold in their globals would be reported as leaked, from
// a module no longer there to name. Kept mapped, their globals still point at it.
int keepLoaded(dl_phdr_info* info, size_t, void*) {
  // Already loaded, so RTLD_NOLOAD only marks it; the handle is never closed on purpose.
  if (info->dlpi_name && *info->dlpi_name)
    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  return 0;
}

}  // namespace
#endif

void DesktopSession::close() {
  if (window_) window_->hide();
  if (audio_) audio_->silence();
}

DesktopSession::~DesktopSession() {
  close();
#if defined(__SANITIZE_ADDRESS__)
  dl_iterate_phdr(keepLoaded, nullptr);
#endif
  gamepads_.reset();
  audio_.reset();
  renderer_.reset();
  engine_.reset();
  window_.reset();
}

void DesktopSession::resized() {
  bridge_.setSizes(window_->windowSize(), window_->drawableSize(), engine_->input());
}

bool DesktopSession::pumpEvents() {
  Engine& e = *engine_;
  bool quit = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_RENDER_DEVICE_RESET) renderer_->contextLost();
    if (gamepads_) gamepads_->handle(event);
    EventOutcome outcome;
    bridge_.handle(event, e.input(), outcome);
    if (outcome.resized) resized();
    if (outcome.pause) e.raiseAppPause(*outcome.pause);
    quit = quit || outcome.quit;
  }
  return !quit && !e.quitRequested();
}

double DesktopSession::sincePhase() {
  const Clock::time_point now = Clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - phaseEnd_).count();
  phaseEnd_ = now;
  return ms;
}

int DesktopSession::step(float dt) {
  if (starting_ && engine_->frame() == 0) startup_.events = sincePhase();
  const int vSync = engine_->time().vSyncCount();
  if (vSync != vSyncApplied_) {
    window_->setVSync(vSync);
    vSyncApplied_ = vSync;
  }
  const int steps = engine_->advance(dt);
  if (starting_) startup_.frame = sincePhase();
  return steps;
}

void DesktopSession::present() {
  window_->swap();
  if (!starting_) return;
  starting_ = false;
  startup_.present = sincePhase();
  // Gamepads wait for the first frame shown: SDL's joystick start scans the devices (~1 ms
  // here, more with many), and pads already plugged in still arrive as "added" events.
  gamepads_ = std::make_unique<Gamepads>(engine_->log());
  engine_->scenes().removeLoaded(loadedHandler_);
  engine_->log().write(startup_.line());
}

int runDesktop(const DesktopConfig& config, const DesktopSetup& setup) {
  DesktopError error;
  auto session = DesktopSession::open(config, setup, error);
  if (!session) {
    std::fprintf(stderr, "%s\n", error.message.c_str());
    return error.exitCode;
  }
  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
  };
  Engine& e = session->engine();
  FramePacer pacer;
  FrameStats stats;
  Clock::time_point last = Clock::now();
  double cpuBefore = processCpuSeconds();
  while (session->pumpEvents()) {
    const double wait =
        pacer.delayBefore(seconds(Clock::now()), e.time().targetFrameRate(), e.time().vSyncCount());
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    // In the background the game is paused; a slow idle spares the battery.
    if (session->paused()) SDL_WaitEventTimeout(nullptr, 50);

    const Clock::time_point now = Clock::now();
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    const int steps = session->step(dt);
    session->present();

    if (!config.stats) continue;
    const double cpuNow = processCpuSeconds();
    stats.add(dt, cpuNow - cpuBefore, session->renderer().lastFrame().drawCalls, steps);
    cpuBefore = cpuNow;
    if (stats.due()) e.log().write(stats.line());
  }
  session->close();
  if (config.closing) config.closing(e);
  return 0;
}

}  // namespace platform::sdl
