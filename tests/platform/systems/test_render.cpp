// Mesh builders and merging, textures, materials, the renderer index, cameras, scene settings.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/systems/render.h"

using namespace platform;

namespace {

// The tolerance applies to each axis on its own, so two points may be a little further apart than
// eps and still pass.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Volume enclosed by the triangles, positive when every face points outwards.
float signedVolume(const Mesh& m) {
  // Summed in double so that rounding over many small terms stays well below the tolerances the
  // callers use.
  double v = 0;
  // Written as t + 2 < size, since size() - 2 would wrap round to a huge number for an empty index
  // list.
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const Vec3& a = m.positions[m.indices[t]];
    const Vec3& b = m.positions[m.indices[t + 1]];
    const Vec3& c = m.positions[m.indices[t + 2]];
    // Each triangle spans a tetrahedron with the origin, with volume a . (b x c) / 6 and a sign
    // from its winding. On a closed mesh the parts outside the surface cancel, so the shape may
    // lie anywhere: a moved or merged mesh needs no correction.
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Every triangle has area, and its front side agrees with its corners' normals.
void expectFacesMatchNormals(const Mesh& m, const std::string& what) {
  // This must pass first, as the loops below index positions and normals without bounds checks. A
  // failed ASSERT leaves only this helper; the calling test carries on.
  ASSERT_TRUE(m.valid()) << what;
  ASSERT_EQ(m.normals.size(), m.positions.size()) << what;
  for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const std::uint32_t i[3] = {m.indices[t], m.indices[t + 1], m.indices[t + 2]};
    const Vec3 face =
        glm::cross(m.positions[i[1]] - m.positions[i[0]], m.positions[i[2]] - m.positions[i[0]]);
    // The cross product's length is twice the triangle's area. A sliver near zero has no
    // dependable direction, so it is refused before its side is tested.
    ASSERT_GT(glm::length(face), 1e-7f) << what << ": degenerate triangle " << t / 3;
    // Corners of a round shape carry different normals, so all three are tested; each has to lie
    // within 90 degrees of the face's own direction.
    for (std::uint32_t k : i)
      ASSERT_GT(glm::dot(face, m.normals[k]), 0)
          << what << ": triangle " << t / 3 << " faces inwards";
  }
  // Scaling a part stretches its normals, so a merge that forgot to normalise them again would be
  // caught here.
  for (const Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1, 1e-4f) << what;
}

}  // namespace

TEST(MeshBuilders, ClosedShapesFaceOutwardsWithTheirSizeAndColour) {
  const float pi = std::numbers::pi_v<float>;
  const Color red{1, 0, 0, 1};
  struct Case {
    std::string name;
    MeshPtr mesh;
    Vec3 size;
    float volume;
    float tolerance;  // the round shapes are polygons
  };
  // A volume of -1 means no exact figure is checked, only that it is positive. The three-sided
  // cylinder is a triangle with corners at x = 0.5, -0.25 and -0.25, hence 0.75 wide, and 2 x 0.5
  // x sin 120 = 0.866 deep.
  const Case cases[] = {
      {"box", makeBox({2, 3, 4}, red), {2, 3, 4}, 24, 1e-4f},
      {"flat box", makeBox({1, 0.1f, 5}, red), {1, 0.1f, 5}, 0.5f, 1e-4f},
      // A 16-gon of radius 1 has area 16/2 sin(2 pi / 16).
      {"cylinder", makeCylinder(1, 2, 16, red), {2, 2, 2}, 8 * std::sin(2 * pi / 16) * 2, 1e-3f},
      {"thin cylinder",
       makeCylinder(0.5f, 0.1f, 3, red),
       {0.75f, 0.1f, 0.5f * std::sqrt(3.0f)},
       -1,
       0},
      {"sphere", makeSphere(2, 24, 12, red), {4, 4, 4}, 4.0f / 3 * pi * 8, 0.05f},
      {"coarse sphere", makeSphere(1, 4, 2, red), {2, 2, 2}, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = *c.mesh;
    expectFacesMatchNormals(m, c.name);
    EXPECT_EQ(m.uvs.size(), m.positions.size());
    for (const Color& col : m.colors) ASSERT_EQ(col, red);
    expectNear(m.bounds().size(), c.size, 1e-4f);
    // Only y is tested: the three-sided cylinder reaches 0.5 one way along x and 0.25 the other,
    // so its bounds are centred 0.125 off its axis.
    EXPECT_NEAR(m.bounds().center().y, 0, 1e-5f);
    const float v = signedVolume(m);
    EXPECT_GT(v, 0);
    if (c.volume > 0) {
      // The tolerance is a share of the volume: the sphere's 33.5 may be off by 5 percent, about
      // 1.7, because its flat facets cut inside the true surface.
      EXPECT_NEAR(v, c.volume, c.volume * c.tolerance);
    }
  }
}

TEST(MeshBuilders, QuadFacesACameraLookingForward) {
  MeshPtr q = makeQuad({2, 1});
  expectFacesMatchNormals(*q, "quad");
  // The camera looks along +z, so a face turned to it has its normal along -z.
  for (const Vec3& n : q->normals) expectNear(n, {0, 0, -1});
  expectNear(q->bounds().min, {-1, -0.5f, 0});
  expectNear(q->bounds().max, {1, 0.5f, 0});
  EXPECT_EQ(q->triangleCount(), 2u);
}

// Zero, negative and too small counts must still give a closed solid. The exact minimum is left
// open: only the winding, the normals and a positive volume are pinned.
TEST(MeshBuilders, TooFewSegmentsAreRaisedToAShape) {
  MeshPtr c = makeCylinder(1, 1, 0);
  MeshPtr s = makeSphere(1, -5, 1);
  expectFacesMatchNormals(*c, "cylinder");
  expectFacesMatchNormals(*s, "sphere");
  EXPECT_GT(signedVolume(*c), 0);
  EXPECT_GT(signedVolume(*s), 0);
}

TEST(Mesh, ChangedRecomputesBoundsAndBumpsVersion) {
  Mesh m;
  const auto v0 = m.version();
  // No indices are set, so the bounds have to come from the positions themselves: x spans -1 to 1,
  // y 2 to 5 and z 0 to 3, with corners mixed from both points.
  m.positions = {{1, 2, 3}, {-1, 5, 0}};
  m.changed();
  EXPECT_GT(m.version(), v0);
  expectNear(m.bounds().min, {-1, 2, 0});
  expectNear(m.bounds().max, {1, 5, 3});
  EXPECT_TRUE(m.valid());

  // The arrays are edited from here on without changed(), so valid() has to judge them as they
  // stand, not from a result kept earlier.
  m.indices = {0, 1, 2};  // no vertex 2
  EXPECT_FALSE(m.valid());
  m.indices = {0, 1};  // not a triangle
  EXPECT_FALSE(m.valid());
  // The indices are whole triples and in range again, which leaves the short colour stream as the
  // mismatch under test.
  m.indices = {0, 1, 1};
  m.colors = {Color{}};  // one colour for two vertices
  EXPECT_FALSE(m.valid());
}

TEST(MergeMeshes, PlacesPartsAndBoundsCoverThemAll) {
  MeshPtr box = makeBox({1, 1, 1}, {0, 1, 0, 1});
  const Mat4 left = glm::translate(Mat4(1), Vec3{-3, 0, 0});
  // The rightmost matrix acts first: the unit box grows to 2 units, then moves, and so covers x 1
  // to 3, y 3 to 5 and z 9 to 11. The left box starts at x = -3.5, which gives the bounds expected
  // below.
  const Mat4 up = glm::translate(Mat4(1), Vec3{2, 4, 10}) * glm::scale(Mat4(1), Vec3{2, 2, 2});
  // An empty colour keeps the part's own vertex colours; a given one replaces them.
  MeshPtr merged = mergeMeshes({{box, left, std::nullopt}, {box, up, Color{0, 0, 1, 1}}});

  ASSERT_TRUE(merged->valid());
  EXPECT_EQ(merged->vertexCount(), 2 * box->vertexCount());
  EXPECT_EQ(merged->triangleCount(), 2 * box->triangleCount());
  expectNear(merged->bounds().min, {-3.5f, -0.5f, -0.5f});
  expectNear(merged->bounds().max, {3, 5, 11});
  // The second part's triangles index its own, moved vertices, repainted.
  const std::size_t n = box->vertexCount();
  for (std::size_t t = 0; t < box->indices.size(); ++t) {
    const std::uint32_t i = merged->indices[box->indices.size() + t];
    // Indices of the second part must be shifted by the first part's vertex count; unshifted, they
    // would draw the first box twice.
    ASSERT_GE(i, n);
    expectNear(merged->positions[i], Vec3(up * Vec4(box->positions[box->indices[t]], 1)));
    ASSERT_EQ(merged->colors[i], (Color{0, 0, 1, 1}));
  }
  EXPECT_EQ(merged->colors[0], (Color{0, 1, 0, 1}));
  // Doubling each side makes the second box 2 x 2 x 2 = 8, beside the first one's 1.
  EXPECT_NEAR(signedVolume(*merged), 1 + 8, 1e-3f);
}

TEST(MergeMeshes, MirroredAndSquashedPartsStillFaceOutwards) {
  MeshPtr cyl = makeCylinder(1, 2, 12);
  // A mirror has a negative determinant and turns each triangle's winding round, so the merge has
  // to swap the index order back or the shape would face inwards.
  const Mat4 mirror = glm::scale(Mat4(1), Vec3{-1, 1, 1});
  // glm::rotate multiplies on the right, so the shape is turned first and then scaled unevenly.
  // That does not keep right angles: normals need the inverse transpose to stay perpendicular to
  // their faces.
  const Mat4 squash = glm::rotate(glm::scale(Mat4(1), Vec3{3, 0.5f, 1}), 0.7f, Vec3{1, 1, 0});
  for (const Mat4& m : {mirror, squash}) {
    MeshPtr merged = mergeMeshes({{cyl, m, std::nullopt}});
    expectFacesMatchNormals(*merged, "merged");
    // A matrix scales volume by its determinant, here 1 for the mirror and 3 x 0.5 x 1 = 1.5 for
    // the squash. The absolute value is right because a mirrored part must still come out
    // positive.
    EXPECT_NEAR(signedVolume(*merged),
                signedVolume(*cyl) * std::abs(glm::determinant(glm::mat3(m))), 1e-3f);
  }
}

TEST(MergeMeshes, FillsStreamsAPartLacks) {
  auto bare = std::make_shared<Mesh>();
  bare->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  bare->indices = {0, 1, 2};
  bare->changed();
  MeshPtr merged = mergeMeshes({{bare, Mat4(1), std::nullopt},
                                {makeQuad({1, 1}), Mat4(1), std::nullopt},
                                {nullptr, Mat4(1), std::nullopt}});
  ASSERT_TRUE(merged->valid());
  // Three bare vertices and the quad's four; the null mesh adds none and does not stop the merge.
  EXPECT_EQ(merged->vertexCount(), 7u);
  ASSERT_EQ(merged->colors.size(), 7u);
  ASSERT_EQ(merged->normals.size(), 7u);
  EXPECT_EQ(merged->colors[0], Color{});
  // The filler normal is straight up and not worked out from the triangle, which itself faces +z.
  expectNear(merged->normals[0], {0, 1, 0});
  // Merging nothing gives an empty mesh, not a null pointer, so the result can be used unchecked.
  EXPECT_EQ(mergeMeshes({})->vertexCount(), 0u);
}

TEST(Texture, PixelsRoundTripAndStayInside) {
  Texture t(3, 2, {1, 0, 0, 1});
  ASSERT_EQ(t.pixels().size(), 3u * 2 * 4);
  EXPECT_EQ(t.pixel(2, 1), (Color{1, 0, 0, 1}));
  t.setPixel(1, 0, {0, 0.5f, 2, -1});  // clamped into bytes
  const Color c = t.pixel(1, 0);
  // 0.5 x 255 = 127.5 is rounded up to 128, so the value read back is about 0.502.
  EXPECT_NEAR(c.g, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(c.b, 1);
  EXPECT_EQ(c.a, 0);
  // Row 0 is the top row: pixel (1, 0) is the second pixel in memory.
  EXPECT_EQ(t.pixels()[4 + 1], 128);
  // Both writes must be dropped. In a row-by-row layout x = 3 in row 0 would otherwise land on
  // pixel (0, 1).
  t.setPixel(3, 0, {});
  t.setPixel(0, -1, {});
  EXPECT_EQ(t.pixel(5, 5), (Color{0, 0, 0, 0}));
  const auto v = t.version();
  t.resize(0, -4);
  EXPECT_TRUE(t.pixels().empty());
  // The version has to rise even when the texture ends up empty, so that a holder of the old
  // pixels can tell they are out of date.
  EXPECT_GT(t.version(), v);
}

TEST(Material, ParametersByNameWithDefaults) {
  auto shared = std::make_shared<Material>(std::string(shaders::kWorld));
  EXPECT_EQ(shared->getFloat("_Dist"), 0);
  // Asked after getFloat on purpose: reading a missing parameter gives the default but must not
  // create an entry.
  EXPECT_FALSE(shared->hasFloat("_Dist"));
  EXPECT_EQ(shared->getVector("_QOffset"), Vec4(0));
  EXPECT_EQ(shared->getColor("_Color"), Color{});
  EXPECT_EQ(shared->mainTexture(), nullptr);

  shared->setFloat("_Dist", 100);
  shared->setFloat("_Dist", 80);
  shared->setVector("_QOffset", {1, -2, 0, 0});
  shared->setColor("_Color", {0.2f, 0.3f, 0.4f, 1});
  auto tex = std::make_shared<Texture>(1, 1);
  shared->setMainTexture(tex);

  // Two renderers holding the material see one write.
  Engine engine({.seed = 1, .logToStderr = false});
  auto& a = engine.createObject("a").addComponent<MeshRenderer>(makeBox({1, 1, 1}), shared);
  auto& b = engine.createObject("b").addComponent<MeshRenderer>(makeBox({1, 1, 1}), shared);
  // Written after both renderers were made, so it reaches them only if they hold the same material
  // and not a copy.
  shared->setFloat("_Dist", 60);
  EXPECT_EQ(a.material()->getFloat("_Dist"), 60);
  EXPECT_EQ(b.material()->getVector("_QOffset"), Vec4(1, -2, 0, 0));
  EXPECT_EQ(b.material()->getColor("_Color"), (Color{0.2f, 0.3f, 0.4f, 1}));
  EXPECT_EQ(b.material()->getTexture(Material::kMainTexture), tex);
  // Three writes to one name leave one entry, as each replaces the value before it.
  EXPECT_EQ(shared->floats().size(), 1u);
  // A float and a colour of the same name are separate parameters.
  EXPECT_FALSE(shared->hasFloat("_Color"));
}

TEST(RenderSystem, DrawsOnlyVisibleLiveRenderers) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);
  auto mesh = makeBox({1, 1, 1});
  auto mat = std::make_shared<Material>();
  auto& parent = engine.createObject("parent");
  auto& shown = engine.createObject("shown").addComponent<MeshRenderer>(mesh, mat);
  auto& hidden = engine.createObject("hidden").addComponent<MeshRenderer>(mesh, mat);
  auto& child = engine.createObject("child", &parent).addComponent<MeshRenderer>(mesh, mat);
  auto& noMesh = engine.createObject("noMesh").addComponent<MeshRenderer>(nullptr, mat);
  auto& doomed = engine.createObject("doomed").addComponent<MeshRenderer>(mesh, mat);
  auto& off = engine.createObject("off").addComponent<MeshRenderer>(mesh, mat);
  hidden.setVisible(false);
  off.setEnabled(false);
  parent.setActive(false);
  // Destruction takes effect when the step below ends, so the doomed reference must not be used
  // after that.
  engine.destroy(doomed.gameObject());
  runner.step();

  auto& rs = engine.system<RenderSystem>();
  auto names = [&](std::vector<MeshRenderer*> list) {
    // Names are sorted before comparing, so the test does not depend on the order in which the
    // index keeps its renderers.
    std::vector<std::string> out;
    for (auto* r : list) out.push_back(r->gameObject().name());
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(rs.drawables()), (std::vector<std::string>{"shown"}));
  // renderers() lists what exists, drawn or not; drawables() narrows that to what is active,
  // enabled, visible and has a mesh.
  EXPECT_EQ(names(rs.renderers()),
            (std::vector<std::string>{"child", "hidden", "noMesh", "off", "shown"}));
  // No step follows these changes, so drawables() must read the current state at each call. The
  // disabled renderer still stays out.
  parent.setActive(true);
  hidden.setVisible(true);
  noMesh.setMesh(mesh);
  EXPECT_EQ(names(rs.drawables()),
            (std::vector<std::string>{"child", "hidden", "noMesh", "shown"}));
  (void)shown;
  (void)child;
}

TEST(RenderSystem, ManyRemovalsKeepTheIndexExact) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);
  auto mesh = makeBox({1, 1, 1});
  auto mat = std::make_shared<Material>();
  std::vector<GameObject*> objs;
  for (int i = 0; i < 40; ++i) {
    auto& o = engine.createObject("r" + std::to_string(i));
    o.addComponent<MeshRenderer>(mesh, mat);
    objs.push_back(&o);
  }
  // Removes 0, 3, up to 39, first and last included: 14 of 40 go in a single step and 26 must
  // remain. The pointers to the removed objects dangle after that step.
  for (int i = 0; i < 40; i += 3) engine.destroy(*objs[static_cast<std::size_t>(i)]);
  runner.step();
  std::vector<std::string> got;
  for (auto* r : engine.system<RenderSystem>().drawables()) got.push_back(r->gameObject().name());
  std::sort(got.begin(), got.end());
  std::vector<std::string> want;
  for (int i = 0; i < 40; ++i)
    if (i % 3 != 0) want.push_back("r" + std::to_string(i));
  // Sorted as text, where "r10" comes before "r2"; both lists need the same order to compare
  // equal.
  std::sort(want.begin(), want.end());
  EXPECT_EQ(got, want);
}

TEST(Camera, MainIsFlaggedOrFirstLive) {
  Engine engine({.seed = 1, .logToStderr = false});
  auto& rs = engine.system<RenderSystem>();
  EXPECT_EQ(rs.mainCamera(), nullptr);
  auto& first = engine.createObject("first").addComponent<Camera>();
  auto& second = engine.createObject("second").addComponent<Camera>();
  EXPECT_EQ(rs.mainCamera(), &first);
  // The flag outranks creation order, but only while its camera is live: hiding the second camera
  // below hands the role back to the first.
  second.main = true;
  EXPECT_EQ(rs.mainCamera(), &second);
  second.gameObject().setActive(false);
  EXPECT_EQ(rs.mainCamera(), &first);
  first.setEnabled(false);
  EXPECT_EQ(rs.mainCamera(), nullptr);
}

TEST(Camera, FrontFacesAreClockwiseOnScreen) {
  Engine engine({.seed = 1, .logToStderr = false});
  auto& cam = engine.createObject("cam").addComponent<Camera>();
  cam.transform().setPosition({0, 2, -10});
  const Mat4 clip = cam.projectionMatrix(9.0f / 16) * cam.viewMatrix();
  // Dividing by w gives screen coordinates only for points ahead of the camera, so the point
  // behind it is checked on the undivided w.
  auto ndc = [&](const Vec3& p) {
    const Vec4 c = clip * Vec4(p, 1);
    return Vec3(c) / c.w;
  };
  // Ahead of the camera, right is right and up is up.
  const Vec3 centre = ndc({0, 2, 0});
  expectNear(centre, {0, 0, centre.z});
  EXPECT_GT(centre.z, -1);
  EXPECT_LT(centre.z, 1);
  EXPECT_GT(ndc({1, 2, 0}).x, 0);
  EXPECT_GT(ndc({0, 3, 0}).y, 0);
  EXPECT_LT((clip * Vec4(0, 2, -20, 1)).w, 0);  // behind the camera

  // The box's near face (normal -z) faces the camera: clockwise; its far face counter-clockwise.
  MeshPtr box = makeBox({2, 2, 2});
  int front = 0, back = 0;
  for (std::size_t t = 0; t < box->indices.size(); t += 3) {
    const Vec3 a = ndc(box->positions[box->indices[t]]);
    const Vec3 b = ndc(box->positions[box->indices[t + 1]]);
    const Vec3 c = ndc(box->positions[box->indices[t + 2]]);
    // Twice the triangle's signed area with y pointing up: negative means its corners run
    // clockwise.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    const Vec3 n = box->normals[box->indices[t]];
    if (n.z < -0.5f) {
      EXPECT_LT(area, 0);
      ++front;
    }
    if (n.z > 0.5f) {
      EXPECT_GT(area, 0);
      ++back;
    }
  }
  // A square face is two triangles. Without these counts the test would pass even if no face had
  // matched the normals above.
  EXPECT_EQ(front, 2);
  EXPECT_EQ(back, 2);
}

// A shifted lens moves the picture without turning the view: what was in the middle sits a shift
// of twice the amount lower (and to the left), depth and the point's ordering kept.
TEST(Camera, LensShiftMovesThePictureOffItsAxis) {
  Engine engine({.seed = 1, .logToStderr = false});
  auto& cam = engine.createObject("cam").addComponent<Camera>();
  // The projection is rebuilt on each call, so a lens shift set between two calls shows in the
  // second.
  auto ndc = [&](const Vec3& p) {
    const Vec4 c = cam.projectionMatrix(0.5f) * cam.viewMatrix() * Vec4(p, 1);
    return Vec3(c) / c.w;
  };
  const Vec3 ahead = ndc({0, 0, 10}), up = ndc({0, 1, 10});
  cam.lensShift = {0.1f, 0.25f};
  // Screen coordinates run from -1 to 1, a span of 2, so a shift of 0.1 and 0.25 of the picture
  // moves the point by 0.2 and 0.5.
  expectNear(ndc({0, 0, 10}), {-0.2f, -0.5f, ahead.z});
  EXPECT_NEAR(ndc({0, 1, 10}).y - ndc({0, 0, 10}).y, up.y - ahead.y, 1e-5f);
}

TEST(RenderSettings, TheSkyBelongsToItsScene) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);
  auto sky = std::make_shared<Material>(std::string(shaders::kSky));
  engine.scenes().registerSimple("withSky", [sky](Engine& e) {
    e.createObject("look").addComponent<RenderSettings>().sky = sky;
  });
  engine.scenes().registerSimple("bare", [](Engine& e) { e.createObject("thing"); });
  auto& rs = engine.system<RenderSystem>();

  engine.scenes().load("withSky");
  runner.step();
  EXPECT_EQ(rs.skyMaterial(), sky);
  // Changed through the test's own pointer, to show that the system hands out the scene's material
  // itself and not a copy.
  sky->setFloat("_Rotation", 4);
  EXPECT_EQ(rs.skyMaterial()->getFloat("_Rotation"), 4);

  engine.scenes().load("bare");
  runner.step();
  EXPECT_EQ(rs.skyMaterial(), nullptr);
  EXPECT_EQ(rs.settings(), nullptr);

  // A background load builds the next scene's settings before the switch; they take over only
  // once that scene runs.
  auto op = engine.scenes().loadAsync("withSky");
  // This step finishes the build but still runs the old scene; the switch comes with the next one.
  runner.step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(rs.skyMaterial(), nullptr);
  runner.step();
  EXPECT_EQ(engine.scenes().activeName(), "withSky");
  EXPECT_EQ(rs.skyMaterial(), sky);
}

TEST(RenderSystem, AHalfBuiltSceneThatIsDroppedLeavesNoRenderers) {
  Engine engine({.seed = 1, .logToStderr = false});
  HeadlessRunner runner(engine);
  auto mesh = makeBox({1, 1, 1});
  auto mat = std::make_shared<Material>();
  engine.scenes().registerScene("slow", [=](SceneSteps& steps) {
    for (int i = 0; i < 3; ++i)
      steps.add([=](Engine& e) { e.createObject("part").addComponent<MeshRenderer>(mesh, mat); });
  });
  engine.scenes().registerSimple(
      "quick", [=](Engine& e) { e.createObject("kept").addComponent<MeshRenderer>(mesh, mat); });
  engine.scenes().loadAsync("slow");
  runner.step();  // one step built, not running yet
  // Objects of a scene still being built exist already but must not be drawn over the running one.
  EXPECT_TRUE(engine.system<RenderSystem>().drawables().empty());
  engine.scenes().load("quick");  // replaces the background load
  runner.run(2);
  auto& rs = engine.system<RenderSystem>();
  // Counted with renderers() because drawables() would hide leftovers of the dropped scene, and a
  // leak would go unseen.
  ASSERT_EQ(rs.renderers().size(), 1u);
  EXPECT_EQ(rs.drawables().front()->gameObject().name(), "kept");
}

// Drawing between steps: a renderer and the camera are drawn where they stood as the last step
// began, blended towards where they stand by the frame's fraction; a renderer new in the last
// step, or one that jumped, is drawn where it is.
TEST(RenderSystem, DrawsBetweenTheLastTwoStepsWithoutSmearingJumps) {
  Engine engine({.seed = 1, .logToStderr = false});
  auto& render = engine.system<RenderSystem>();
  render.setInterpolating(true);
  auto mesh = makeBox({1, 1, 1});
  auto mat = std::make_shared<Material>();
  auto& runner = engine.createObject("runner");
  auto& r = runner.addComponent<MeshRenderer>(mesh, mat);
  auto& cam = engine.createObject("camera").addComponent<Camera>();
  struct Mover : Behaviour {
    // A fixed distance per step, whatever the time step, so half a step is exactly 0.3.
    float stride = 0.6f;
    void onTick() override {
      Vec3 p = transform().position();
      transform().setPosition({p.x, p.y, p.z + stride});
    }
  };
  runner.addComponent<Mover>();
  auto& camMover = cam.gameObject().addComponent<Mover>();
  engine.step();  // the movers start
  // The second step gives both objects an earlier place to blend from.
  engine.step();
  const float zBefore = runner.transform().position().z;

  // A 120 Hz frame: half a step owed, so one step runs and the draw lies half way back.
  ASSERT_EQ(engine.advance(1.0 / 120), 1);
  EXPECT_NEAR(engine.time().interpolation(), 0.5f, 1e-5f);
  // Column 3 of a matrix holds its translation. The step took z from zBefore to zBefore + 0.6, and
  // a fraction of 0.5 draws it at + 0.3.
  EXPECT_NEAR(render.drawMatrix(r)[3].z, zBefore + 0.3f, 1e-5f);
  // A view matrix is the inverse of the camera's placement, so it is inverted back to read where
  // the camera was drawn.
  EXPECT_NEAR(glm::inverse(render.drawView(cam))[3].z, cam.transform().position().z - 0.3f, 1e-4f);
  // Without interpolation (headless), where it is.
  render.setInterpolating(false);
  EXPECT_EQ(render.drawMatrix(r), runner.transform().worldMatrix());
  render.setInterpolating(true);
  // The next frame at 120 Hz is the last step's own moment.
  ASSERT_EQ(engine.advance(1.0 / 120), 0);
  EXPECT_EQ(render.drawMatrix(r), runner.transform().worldMatrix());

  // A jump (a recycled segment, a teleport) is drawn where it lands.
  camMover.stride = 0;
  runner.getComponent<Mover>()->stride = 40;
  // The fraction is a half again, so plain blending would draw the runner 20 units short of where
  // it landed.
  ASSERT_EQ(engine.advance(1.0 / 120), 1);
  EXPECT_EQ(render.drawMatrix(r), runner.transform().worldMatrix());
  // So is a renderer made in the last step.
  auto& fresh = engine.createObject("fresh").addComponent<MeshRenderer>(mesh, mat);
  // A blend from the place where the object was created would show it on the way here, so it must
  // have no earlier place at all.
  fresh.transform().setPosition({1, 2, 3});
  EXPECT_EQ(render.drawMatrix(fresh), fresh.transform().worldMatrix());
}
