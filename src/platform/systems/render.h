// What the world looks like: meshes, textures, materials, mesh renderers, cameras and the scene's
// render settings. Nothing draws here; a front end reads these models and draws them.
//
// Conventions the front ends rely on:
// - World axes: x sideways (right), y up, z forward (left-handed, as the game's vectors are).
// - A triangle's front side is where cross(b - a, c - a) points; seen from the front its corners
//   run clockwise on screen. The builders' vertex normals agree with that side.
// - Texture rows run top to bottom (as in image files); uv (0, 0) is the picture's bottom-left
//   corner, so a renderer uploading rows as they are samples at v' = 1 - v.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/mathx.h"
#include "platform/core/slot_list.h"

namespace platform {

struct Bounds {
  Vec3 min{0};
  Vec3 max{0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
  bool contains(const Vec3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
  }
};

// --- Meshes

// Triangles over vertex streams. normals, uvs and colors are each either empty (the renderer
// uses (0, 1, 0), (0, 0) and white) or as long as positions. After editing the streams call
// changed(): it recomputes the bounds and bumps the version, which tells renderers to re-upload.
class Mesh {
 public:
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;  // three per triangle

  void changed();
  const Bounds& bounds() const { return bounds_; }
  std::uint64_t version() const { return version_; }
  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  // Streams have matching lengths and every index names a vertex.
  bool valid() const;

 private:
  Bounds bounds_{};
  std::uint64_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

// Builders, centred on the origin, every vertex in `color`. Faces have their own vertices, so
// edges stay sharp under flat light; uvs run 0..1 over each face (box) or around (cylinder,
// sphere).
MeshPtr makeBox(const Vec3& size, const Color& color = {});
// Upright along y, height `height`, with caps; at least 3 segments.
MeshPtr makeCylinder(float radius, float height, int segments = 16, const Color& color = {});
// At least 3 segments around and 2 rings from pole to pole.
MeshPtr makeSphere(float radius, int segments = 16, int rings = 8, const Color& color = {});
// In the x-y plane, facing -z (towards a camera that looks forward); turn it to lay it flat.
MeshPtr makeQuad(const Vec2& size, const Color& color = {});

// One part of a merge: a mesh placed by a transform (the part's matrix in the merged mesh's
// space), optionally repainted in one colour.
struct MeshPart {
  std::shared_ptr<const Mesh> mesh;
  Mat4 transform{1};
  std::optional<Color> color;
};

// The parts as one mesh, so a template's static pieces that share a material draw at once.
// Normals follow each part's transform; a mirroring transform keeps faces facing outwards.
MeshPtr mergeMeshes(const std::vector<MeshPart>& parts);

// --- Textures

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Repeat, Clamp };

// RGBA8 pixels, rows top to bottom. Bump the version (changed()) after editing the pixels.
class Texture {
 public:
  Texture() = default;
  // A texture of the given size filled with one colour.
  Texture(int width, int height, const Color& fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  // width x height x 4 bytes.
  std::vector<std::uint8_t>& pixels() { return pixels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Resizes (contents cleared to transparent black) and bumps the version.
  void resize(int width, int height);
  // x from the left, y from the top; out-of-range reads give transparent black, writes are
  // ignored.
  Color pixel(int x, int y) const;
  void setPixel(int x, int y, const Color& c);
  void changed() { ++version_; }
  std::uint64_t version() const { return version_; }

  std::string name;
  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Repeat;
  bool mipmaps = true;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

// --- Materials

// Shader names the desktop renderer knows.
namespace shaders {
inline constexpr std::string_view kWorld = "world";        // vertex colour x main texture, lit
inline constexpr std::string_view kSky = "sky";            // equirectangular main texture
inline constexpr std::string_view kShadow = "shadow";      // blob shadow, alpha blended
inline constexpr std::string_view kAdditive = "additive";  // effects, blended one-one
// Lit as "world", see-through by the tint's alpha: only its nearest surface shows, blended over
// what is behind it, after the opaque world.
inline constexpr std::string_view kTranslucent = "translucent";
}  // namespace shaders

// A shader name with named parameters. Materials are shared (shared_ptr): every renderer that
// holds one sees a parameter write at once, as the world's blocks need for their bend.
// Reading a parameter that was never set gives 0 (floats, vectors), white (colours) or null.
class Material {
 public:
  static constexpr std::string_view kMainTexture = "_MainTex";
  static constexpr std::string_view kMainColor = "_Tint";

  explicit Material(std::string shader = std::string(shaders::kWorld))
      : shader_(std::move(shader)) {}

  const std::string& shader() const { return shader_; }
  void setShader(std::string s) { shader_ = std::move(s); }

  void setFloat(std::string_view name, float v);
  float getFloat(std::string_view name) const;
  bool hasFloat(std::string_view name) const;
  void setVector(std::string_view name, const Vec4& v);
  Vec4 getVector(std::string_view name) const;
  bool hasVector(std::string_view name) const;
  void setColor(std::string_view name, const Color& c);
  Color getColor(std::string_view name) const;
  bool hasColor(std::string_view name) const;
  void setTexture(std::string_view name, TexturePtr t);
  TexturePtr getTexture(std::string_view name) const;

  TexturePtr mainTexture() const { return getTexture(kMainTexture); }
  void setMainTexture(TexturePtr t) { setTexture(kMainTexture, std::move(t)); }
  Color color() const { return getColor(kMainColor); }
  void setColor(const Color& c) { setColor(kMainColor, c); }

  // All parameters, for renderers that match them to their uniforms by name.
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, Vec4, std::less<>>& vectors() const { return vectors_; }
  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, TexturePtr, std::less<>>& textures() const { return textures_; }

  // Draw order among transparent materials: lower first; opaque ones ignore it.
  int renderQueue = 0;

 private:
  std::string shader_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vec4, std::less<>> vectors_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, TexturePtr, std::less<>> textures_;
};

using MaterialPtr = std::shared_ptr<Material>;

// --- Scene components

class RenderSystem;

// Draws a mesh with a material at its object's transform, while visible and live.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr mesh, MaterialPtr material)
      : mesh_(std::move(mesh)), material_(std::move(material)) {}

  const MeshPtr& mesh() const { return mesh_; }
  void setMesh(MeshPtr m) { mesh_ = std::move(m); }
  const MaterialPtr& material() const { return material_; }
  void setMaterial(MaterialPtr m) { material_ = std::move(m); }

  bool visible() const { return visible_; }
  void setVisible(bool on) { visible_ = on; }
  // A hint that many copies of this mesh and material appear (coins): draw them instanced.
  bool instanced() const { return instanced_; }
  void setInstanced(bool on) { instanced_ = on; }

  // Visible, live, with a mesh and a material: a renderer draws it this frame.
  bool drawable() const;

 protected:
  void onAttach() override;
  void onDetach() override;

 private:
  friend class RenderSystem;
  MeshPtr mesh_;
  MaterialPtr material_;
  bool visible_ = true;
  bool instanced_ = false;
  std::size_t slot_ = kNoSlot;  // place in the system's list
  // Where it stood when step `previousAt_` began (drawing between steps).
  Mat4 previous_{1};
  std::uint64_t previousAt_ = 0;
};

enum class CameraClear { Sky, SolidColor };

// A perspective camera looking along its object's forward (+z) axis.
class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  // Moves the view off its axis without turning it, in fractions of the view's width and height:
  // (0, 0.1) shows a tenth of a height more above and as much less below.
  Vec2 lensShift{0};
  float nearClip = 0.3f;
  float farClip = 1000;
  Color clearColor{0.19f, 0.3f, 0.47f, 1};
  CameraClear clear = CameraClear::Sky;
  // The main camera is the first live camera flagged main, else the first live one.
  bool main = false;

  // World to GL eye space (which looks down -z): the inverse of the unscaled transform, then z
  // mirrored. Because of that mirror, clockwise-on-screen triangles are the front ones.
  Mat4 viewMatrix() const;
  // GL clip space, depth -1..1.
  Mat4 projectionMatrix(float aspect) const;
  // The unscaled placement (position and rotation), and the view from such a placement.
  Mat4 placement() const;
  static Mat4 viewFrom(const Mat4& placed);

 protected:
  void onAttach() override;
  void onDetach() override;

 private:
  friend class RenderSystem;
  // Where it stood when step `previousAt_` began (drawing between steps).
  Mat4 previous_{1};
  std::uint64_t previousAt_ = 0;
};

// The scene's look: sky material, ambient and directional light, fog range. One sits on an
// object of the scene, so it comes and goes with the scene it belongs to.
class RenderSettings : public Component {
 public:
  MaterialPtr sky;
  Color ambient{0.45f, 0.45f, 0.5f, 1};
  Vec3 lightDirection{-0.3f, -1.0f, 0.45f};  // the way the light travels, world space
  Color lightColor{0.75f, 0.75f, 0.7f, 1};
  float fogStart = 40;  // view depth where the fog begins and where it is full
  float fogEnd = 140;

 protected:
  void onAttach() override;
  void onDetach() override;
};

// The index of what is drawn: engine.system<RenderSystem>(). Components join it when attached.
class RenderSystem : public System {
 public:
  explicit RenderSystem(Engine& engine) : engine_(engine) {}

  // Every mesh renderer that exists, drawable or not, in no fixed order.
  std::vector<MeshRenderer*> renderers();
  // The drawable ones.
  std::vector<MeshRenderer*> drawables();
  Camera* mainCamera();
  // The first live settings; null when the scene has none.
  RenderSettings* settings();
  // The scene's sky material, or null.
  MaterialPtr skyMaterial();

  // Drawing between steps: with interpolation on (a front end that draws), each step keeps
  // where every renderer and camera stood as it began, and a draw blends from there to where
  // they stand now by the engine's interpolation fraction. The simulation never reads these.
  void setInterpolating(bool on) { interpolating_ = on; }
  bool interpolating() const { return interpolating_; }
  Mat4 drawMatrix(const MeshRenderer& r) const;
  Mat4 drawView(const Camera& c) const;
  void beginStep() override;

  // Used by the components.
  void add(MeshRenderer& r);
  void remove(MeshRenderer& r);
  void add(Camera& c);
  void remove(Camera& c);
  void add(RenderSettings& s);
  void remove(RenderSettings& s);

 private:
  Engine& engine_;
  // Swap with the last on removal: dropping the renderers of a recycled segment stays cheap.
  SlotList<MeshRenderer, &MeshRenderer::slot_, Removal::SwapAndPop> renderers_;
  std::vector<Handle<Camera>> cameras_;
  std::vector<Handle<RenderSettings>> settings_;
  bool interpolating_ = false;
};

}  // namespace platform
