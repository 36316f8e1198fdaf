// Draws the scene's mesh renderers through the main camera: opaque world first (near to far
// within each program and material, so state changes stay few and hidden surfaces are not
// shaded; repeated small objects in one instanced call per mesh and material), then the sky
// where the world left the depth buffer empty (only over the cells of the screen that neither
// the interface's opaque quads nor the world's big triangles certainly fill: sky_bounds.h), then
// shadows and effects back to front. Under an interface whose opaque quads hide most of the
// screen, the world is drawn only inside a few rectangles round what they leave open, each
// object only in those its picture can reach.
#pragma once

#include <array>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/gl/draw_stats.h"
#include "platform/gl/gpu_cache.h"
#include "platform/gl/material_values.h"
#include "platform/gl/program_set.h"
#include "platform/gl/sky_bounds.h"
#include "platform/gl/sky_screen.h"
#include "platform/gl/window_size.h"
#include "platform/systems/render.h"

namespace platform::gl {

class WorldRenderer {
 public:
  WorldRenderer(ProgramSet& programs, GpuCache& cache, Log& log)
      : programs_(programs), cache_(cache), log_(log) {}

  // The clear colour the frame starts from: the main camera's, black without a camera.
  static Color clearColour(RenderSystem& scene);
  // `covers` are rectangles (x0, y0, x1, y1, pixels from the bottom left) that something drawn
  // before the world fills; the sky is left out when `sky` is false (a benchmark's measure of it).
  void draw(RenderSystem& scene, WindowSize viewport, std::span<const std::array<float, 4>> covers,
            bool sky, DrawStats& stats);
  // Forgets per-context state (the sky's vertex array).
  void forget() { sky_.forget(); }
  void release();

 private:
  struct Item {
    ShaderProgramId program;
    const Material* material;
    const MeshPtr* mesh;
    Mat4 model;
    float depth;                    // eye-space distance of the centre, for the draw order
    float groupDepth = 0;           // the nearest depth among the items of its program and material
    std::array<float, 4> screen{};  // the window pixels it can cover (x0, y0, x1, y1)
  };
  struct Instances {
    ShaderProgramId program;
    const Material* material;
    const MeshPtr* mesh;
    std::vector<Mat4> models;
    std::array<float, 4> screen{};  // round every instance's
  };
  struct Frame {
    Mat4 view{1}, projection{1};
    Vec3 lightDir{0, 1, 0}, lightColour{1}, ambient{0};
    Vec2 fogRange{40, 140};
    FrameLook look;
    std::array<bool, kAllShaderPrograms.size()> prepared{};
    const GlProgram* program = nullptr;
    const Material* material = nullptr;
    // The bound program's per-object uniforms, looked up when it is bound, not on every draw.
    GLint modelAt = -1, normalAt = -1;
  };

  void gather(RenderSystem& scene, WindowSize viewport, DrawStats& stats);
  // Closes the cells of the sky's bounds that the opaque items' big triangles fill.
  void coverWithWorld(WindowSize viewport);
  // A mesh's triangles big enough to fill cells of the screen, each pair of them that makes a
  // flat convex quad as that quad (a cell on their shared edge lies inside neither).
  struct Face {
    std::array<std::uint32_t, 4> corners;
    std::uint32_t count;  // 3 or 4
  };
  const std::vector<Face>& bigFaces(const MeshPtr& mesh);
  static void sortFrontToBack(std::vector<Item>& items);
  bool knownShader(const Material& m);
  // The rectangles the world is drawn in this frame, when the covers leave little open.
  void limitToOpen(WindowSize viewport, std::span<const std::array<float, 4>> covers);
  // Calls `draw` once for the whole viewport, or once inside each open rectangle with the
  // scissor set there.
  template <class Fn>
  void eachOpenRect(Fn&& draw);
  void drawOpaque(DrawStats& stats);
  void drawSky(RenderSystem& scene, DrawStats& stats);
  void drawTransparent(DrawStats& stats);
  void use(ShaderProgramId id);
  void bindMaterial(ShaderProgramId id, const Material& m);
  void setModel(const Mat4& model);
  void drawMesh(const GpuMesh& mesh, DrawStats& stats);

  ProgramSet& programs_;
  GpuCache& cache_;
  Log& log_;
  std::set<std::string, std::less<>> unknownShaders_;
  SkyScreen sky_;

  struct Big {
    std::weak_ptr<const Mesh> mesh;
    std::uint64_t version = 0;
    std::vector<Face> faces;
  };
  std::unordered_map<const Mesh*, Big> big_;
  SkyBounds skyBounds_;
  SkyBounds openBounds_;  // what the interface leaves open
  bool limited_ = false;  // drawn only inside within_, this frame
  std::vector<ScissorRect> within_;

  Frame frame_;
  std::vector<Item> opaque_;
  std::vector<Item> transparent_;
  std::vector<Instances> instances_;
};

}  // namespace platform::gl
