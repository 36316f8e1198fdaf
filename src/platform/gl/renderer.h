// The desktop renderer: draws the engine's world and interface into the window's back buffer in
// the engine's draw phase, so an end-of-frame capture reads the finished frame.
//
// Everything on the GPU is a copy of an engine model, so when the context is lost (phones do
// that on pause) contextLost() forgets it all and the next frame builds it again.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/gl/draw_stats.h"
#include "platform/gl/gpu_cache.h"
#include "platform/gl/program_set.h"
#include "platform/gl/scaled_world.h"
#include "platform/gl/text_layout.h"
#include "platform/gl/ui_batch.h"
#include "platform/gl/ui_drawer.h"
#include "platform/gl/window_size.h"
#include "platform/gl/world_renderer.h"

namespace platform::gl {

class Renderer {
 public:
  using SizeFn = std::function<WindowSize()>;

  // Needs a current context. Joins the engine's render phase until destroyed. Fails with a
  // message when the font is missing or a program does not build.
  static std::unique_ptr<Renderer> create(Engine& engine, ShaderDialect dialect,
                                          const std::filesystem::path& font, SizeFn drawableSize,
                                          std::string& error);
  // The same with the font's atlases already loaded (off the thread that owns the context).
  static std::unique_ptr<Renderer> create(Engine& engine, ShaderDialect dialect,
                                          std::unique_ptr<FontAtlases> fonts, SizeFn drawableSize,
                                          std::string& error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // One frame: clear, the interface's occluders, world, sky, shadows and effects, interface.
  void drawFrame();
  void contextLost();
  // The world's pixels per drawable pixel on each side (0 < scale <= 1; 1, the default, draws it
  // straight to the screen). The interface is always drawn at the drawable's full size.
  void setWorldScale(float scale) { worldScale_ = scale; }
  float worldScale() const { return worldScale_; }

  // The parts a frame draws: all of them, unless a benchmark leaves one out to time it.
  struct Parts {
    bool sky = true;
    bool interface = true;
    bool world = true;
  };
  void setParts(Parts parts) { parts_ = parts; }

  const DrawStats& lastFrame() const { return stats_; }
  GpuCache& cache() { return cache_; }

 private:
  Renderer(Engine& engine, ShaderDialect dialect, SizeFn size);
  bool ensurePrograms();
  // The world into its own target at the world scale and over the screen, when the scale is
  // below one and the target can be made; false when the world is to be drawn at full size.
  bool drawScaledWorld(RenderSystem& scene, WindowSize size, const Color& clear);

  Engine& engine_;
  ShaderDialect dialect_;
  SizeFn size_;
  ProgramSet programs_;
  GpuCache cache_;
  WorldRenderer world_;
  std::unique_ptr<FontAtlases> fonts_;
  UiBatch ui_;
  PictureRegions pictures_;
  UiDrawer uiDrawer_;
  ScaledWorld scaledWorld_;
  float worldScale_ = 1;
  DrawStats stats_;
  Parts parts_;
  std::uint64_t frames_ = 0;
  // The frame after the last scene switch, and the one at which the copies the new scene has
  // not used are trimmed.
  std::uint64_t sceneFrame_ = 0, trimAt_ = 0;
  int loadedHandler_ = 0;
  bool programsFailed_ = false;
};

// The engine's hook into the renderer: made by engine.system<RenderHook>(), it draws through
// whichever renderer is attached (none headless).
class RenderHook : public System {
 public:
  explicit RenderHook(Engine&) {}
  void attach(Renderer* r) { renderer_ = r; }
  Renderer* renderer() const { return renderer_; }
  void draw() override {
    if (renderer_) renderer_->drawFrame();
  }

 private:
  Renderer* renderer_ = nullptr;
};

}  // namespace platform::gl
