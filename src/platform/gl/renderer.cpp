#include "platform/gl/renderer.h"

#include "platform/systems/render.h"
#include "platform/systems/ui.h"

namespace platform::gl {

namespace {

// Freed models give their GPU copies back this often (frames); a recycled segment's meshes are
// shared with its template, so little is freed between scenes.
constexpr std::uint64_t kSweepEvery = 120;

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
  world_.release();
}

bool Renderer::ensurePrograms() {
  if (programs_.ready()) return true;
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
  const WindowSize size = size_();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.width, size.height);
  RenderSystem& scene = engine_.system<RenderSystem>();
  const Color clear = WorldRenderer::clearColour(scene);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClearDepth(1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!ensurePrograms()) return;

  drawWorld(scene, size, clear);
  UiSystem& ui = engine_.system<UiSystem>();
  buildUiBatch(ui.drawList(), ui.scale(), *fonts_, ui_);
  const UiPrograms uiPrograms{programs_[ShaderProgramId::Ui], programs_[ShaderProgramId::UiRadial],
                              programs_[ShaderProgramId::UiPlain]};
  uiDrawer_.draw(ui_, uiPrograms, cache_, size, stats_);

  if (++frames_ % kSweepEvery == 0) cache_.sweep();
}

void Renderer::drawWorld(RenderSystem& scene, WindowSize size, const Color& clear) {
  const WindowSize scaled = ScaledWorld::scaledSize(size, worldScale_);
  std::string error;
  if (scaled == size || !scaledWorld_.begin(dialect_, scaled, error)) {
    if (!error.empty()) engine_.log().write("renderer: " + error + "; the world is drawn in full");
    world_.draw(scene, size, stats_);
    return;
  }
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  world_.draw(scene, scaled, stats_);
  scaledWorld_.present(size);
  stats_.draw(1);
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
