#include "platform/gl/renderer.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/systems/render.h"
#include "platform/systems/ui.h"

namespace platform::gl {

namespace {

// Freed models give their GPU copies back this often (frames); a recycled segment's meshes are
// shared with its template, so little is freed while a scene runs.
constexpr std::uint64_t kSweepEvery = 120;
// After a scene switch the old scene's copies go at once, and this many frames later those of
// the models the game keeps (a world's meshes, cached for its next load) that the new scene has
// not drawn: the trip menu, run, menu then ends where it began.
constexpr std::uint64_t kTrimAfter = 120;

// The allocator keeps the pages that freed memory leaves, and the next scene's allocations do not
// fill the old scene's holes exactly: without this the resident size creeps up along the trip
// menu, run, menu, though the heap in use does not. About a millisecond, once as a scene comes
// and once when its unused copies go.
void returnFreePages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create(Engine& engine, ShaderDialect dialect,
                                           const std::filesystem::path& font, SizeFn drawableSize,
                                           std::string& error) {
  auto fonts = FontAtlases::load(font, error);
  if (!fonts) return nullptr;
  return create(engine, dialect, std::move(fonts), std::move(drawableSize), error);
}

std::unique_ptr<Renderer> Renderer::create(Engine& engine, ShaderDialect dialect,
                                           std::unique_ptr<FontAtlases> fonts, SizeFn drawableSize,
                                           std::string& error) {
  std::unique_ptr<Renderer> r(new Renderer(engine, dialect, std::move(drawableSize)));
  r->fonts_ = std::move(fonts);
  if (!r->programs_.build(dialect, error)) return nullptr;
  engine.system<RenderHook>().attach(r.get());
  Renderer* self = r.get();
  r->loadedHandler_ = engine.scenes().onLoaded([self](const std::string&) {
    self->sceneFrame_ = self->frames_ + 1;
    self->trimAt_ = self->sceneFrame_ + kTrimAfter;
  });
  return r;
}

Renderer::Renderer(Engine& engine, ShaderDialect dialect, SizeFn size)
    : engine_(engine),
      dialect_(dialect),
      size_(std::move(size)),
      world_(programs_, cache_, engine.log()) {}

Renderer::~Renderer() {
  scaledWorld_.release();
  if (auto* hook = engine_.findSystem<RenderHook>(); hook && hook->renderer() == this)
    hook->attach(nullptr);
  engine_.scenes().removeLoaded(loadedHandler_);
  world_.release();
}

bool Renderer::ensurePrograms() {
  if (programs_.ready()) return true;
  // Stays set until contextLost, since a new context is worth another try.
  if (programsFailed_) return false;
  std::string error;
  if (programs_.build(dialect_, error)) return true;
  // Logged once: a context that cannot build them now will not build them next frame either.
  programsFailed_ = true;
  engine_.log().write("renderer: " + error);
  return false;
}

void Renderer::drawFrame() {
  stats_ = DrawStats{};
  cache_.setFrame(++frames_);
  const WindowSize size = size_();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.width, size.height);
  RenderSystem& scene = engine_.system<RenderSystem>();
  const bool ready = ensurePrograms();

  // The interface is laid out first: its opaque parts are drawn before the world, which then
  // fails the depth test beneath them, and a panel over the whole screen leaves nothing of the
  // world to draw. The blended parts follow the world.
  const bool interface = ready && parts_.interface;
  if (interface) {
    UiSystem& ui = engine_.system<UiSystem>();
    buildUiBatch(ui.drawList(), ui.scale(), *fonts_, pictures_, ui_);
  } else {
    ui_.clear();
  }
  const bool hidden =
      interface && ui_.hidesScreen(static_cast<float>(size.width), static_cast<float>(size.height));

  const Color clear = WorldRenderer::clearColour(scene);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClearDepth(1);
  glDepthMask(GL_TRUE);
  // The colour too, though the sky or a panel may paint every pixel: a software rasteriser
  // clears a tile at less than it costs to draw into one left uncleared.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ready) return;

  const UiPrograms uiPrograms{programs_[ShaderProgramId::Ui], programs_[ShaderProgramId::UiRadial],
                              programs_[ShaderProgramId::UiPlain]};
  if (interface) uiDrawer_.upload(ui_);
  const bool world = !hidden && parts_.world;
  const bool scaled = world && drawScaledWorld(scene, size, clear);
  if (interface) uiDrawer_.drawOpaque(ui_, uiPrograms, cache_, size, stats_);
  if (world && !scaled) world_.draw(scene, size, ui_.opaqueBoxes, parts_.sky, stats_);
  if (interface) uiDrawer_.drawBlended(ui_, uiPrograms, cache_, size, stats_);

  if (frames_ == sceneFrame_ || frames_ == trimAt_) {
    cache_.trim(frames_ == trimAt_ ? sceneFrame_ : 0);
    returnFreePages();
  } else if (frames_ % kSweepEvery == 0) {
    cache_.sweep();
  }
}

bool Renderer::drawScaledWorld(RenderSystem& scene, WindowSize size, const Color& clear) {
  const WindowSize scaled = ScaledWorld::scaledSize(size, worldScale_);
  if (scaled == size) return false;
  std::string error;
  if (!scaledWorld_.begin(dialect_, scaled, error)) {
    if (!error.empty()) engine_.log().write("renderer: " + error + "; the world is drawn in full");
    return false;
  }
  // The interface's depth is on the screen, not in the world's target: the world is drawn whole
  // there, stretched over the screen, and the interface goes on top.
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  world_.draw(scene, scaled, {}, parts_.sky, stats_);
  scaledWorld_.present(size);
  stats_.draw(1);
  return true;
}

void Renderer::contextLost() {
  scaledWorld_.forget();
  programs_.forget();
  cache_.forgetAll();
  world_.forget();
  uiDrawer_.forget();
  programsFailed_ = false;
}

}  // namespace platform::gl
