// What the world's materials draw: the bend of "_QOffset" and "_Dist", the light, the fog towards
// "_Color", blob shadows and additive effects. Drawn offscreen and read back.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "support/gl/gl_fixture.h"

namespace {

using platform::gl::GlProgram;
using platform::gl::ShaderProgramId;
using sdltest::square;

// Side of the square offscreen target. The pixel (64, 64) that the tests read lies half a pixel
// off the exact middle, so a shape checked there must reach past it.
constexpr int kSize = 128;
constexpr float kFov = 60.0f;

// The shader and projectToImage share this matrix, so expected and drawn positions move together
// if the angle changes. At depth 10 the view reaches 5.77 to each side.
glm::mat4 projection() { return glm::perspective(glm::radians(kFov), 1.0f, 0.1f, 200.0f); }

// The defaults leave bend and fog without effect: the offset is zero and the fog starts at 100,
// while the deepest shape drawn is 30 away. A test need set only what it checks.
struct Scene {
  float dist = 10;
  glm::vec4 offset{0};
  glm::vec4 fog{0, 0, 1, 1};
  glm::vec2 fogRange{100, 150};
  glm::vec4 tint{1, 1, 1, 1};
};

class WorldShader : public sdltest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // checked here before any GL call. gtest still runs TearDown afterwards.
    if (IsSkipped() || HasFatalFailure()) return;
    const std::uint8_t white[] = {255, 255, 255, 255};
    texture_ = sdltest::makeTexture(1, 1, white);
    target_ = std::make_unique<sdltest::Target>(kSize, kSize);
  }
  void TearDown() override {
    // GL objects go before the base tears down. After an early return from SetUp the pointer is
    // empty and texture_ is still 0, so both steps do nothing.
    target_.reset();
    if (texture_) glDeleteTextures(1, &texture_);
    GlTest::TearDown();
  }

  void use(const GlProgram& p, const Scene& s) {
    // glUniform calls act on the program in use, so this comes first. A program keeps its uniforms
    // between draws, hence the whole scene is set again for each one.
    glUseProgram(p.id());
    // With model and view both the identity, mesh positions are view-space positions: a square at
    // z = -10 is 10 deep.
    glm::mat4 identity(1);
    glm::mat3 normal(1);
    glUniformMatrix4fv(p.uniform("uModel"), 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix3fv(p.uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
    glUniformMatrix4fv(p.uniform("uView"), 1, GL_FALSE, glm::value_ptr(identity));
    glUniformMatrix4fv(p.uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection()));
    glUniform3f(p.uniform("uLightDir"), 0, 0, 1);
    // Facing the light gives 0.25 + 0.5 = 0.75, below 1, so white shows as 191 and nothing is
    // clipped.
    glUniform3f(p.uniform("uLightColor"), 0.5f, 0.5f, 0.5f);
    glUniform3f(p.uniform("uAmbient"), 0.25f, 0.25f, 0.25f);
    glUniform2fv(p.uniform("uFogRange"), 1, glm::value_ptr(s.fogRange));
    glUniform4fv(p.uniform("_QOffset"), 1, glm::value_ptr(s.offset));
    glUniform1f(p.uniform("_Dist"), s.dist);
    glUniform4fv(p.uniform("_Color"), 1, glm::value_ptr(s.fog));
    glUniform4fv(p.uniform("_Tint"), 1, glm::value_ptr(s.tint));
    glUniform1i(p.uniform("_MainTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
  }

  // Centre of the drawn pixels (those unlike the black background), top-down image coordinates.
  static glm::vec2 centroid(const platform::RgbaImage& img) {
    glm::vec2 sum(0);
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x)
        if (img.at(x, y)[0] > 20) {
          sum += glm::vec2(float(x) + 0.5f, float(y) + 0.5f);
          ++n;
        }
    // With nothing drawn the result is (-1, -1), outside the image, so a comparison with a spot
    // inside it fails instead of dividing by zero.
    return n ? sum / float(n) : glm::vec2(-1);
  }

  // Divides by w, then scales to pixels with y flipped, as row 0 is the top. For (2, 0, -10),
  // ndc.x = 2 * 1.732 / 10 = 0.346, so x = 1.346 * 64 = 86.2 and y = 64.
  static glm::vec2 projectToImage(glm::vec3 viewPos) {
    glm::vec4 clip = projection() * glm::vec4(viewPos, 1);
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1) * 0.5f * kSize, (1 - ndc.y) * 0.5f * kSize};
  }

  GLuint texture_ = 0;
  std::unique_ptr<sdltest::Target> target_;
};

// The offset grows with the square of depth over "_Dist": a linear or missing bend lands elsewhere.
TEST_F(WorldShader, BendMovesByOffsetTimesDepthOverDistSquared) {
  struct Case {
    const char* name;
    float depth, dist;
    glm::vec2 offset;
    // Worked out as offset * (depth / dist)^2: at depth 15 and distance 10 the factor is 2.25, so
    // (-1, -0.5) becomes (-2.25, -1.125).
    glm::vec2 expectedShift;  // view-space x, y
  };
  const Case cases[] = {
      {"at the bend distance", 10, 10, {2, 0}, {2, 0}},
      {"twice as deep, four times the offset", 20, 10, {1, 0}, {4, 0}},
      {"half as deep, a quarter of it", 5, 10, {4, 0}, {1, 0}},
      {"upwards", 10, 10, {0, 1.5f}, {0, 1.5f}},
      {"both ways at once", 15, 10, {-1, -0.5f}, {-2.25f, -1.125f}},
      {"no distance, no bend", 10, 0, {3, 3}, {0, 0}},
  };
  auto p = program(ShaderProgramId::World);
  ASSERT_TRUE(p);
  for (const Case& c : cases) {
    Scene s;
    s.dist = c.dist;
    s.offset = glm::vec4(c.offset, 0, 0);
    target_->clear(0, 0, 0);
    use(*p, s);
    // The size grows with depth, so the square stays about 11 pixels wide. All its corners share
    // one depth and bend alike, which keeps the centroid at its centre.
    sdltest::drawMesh(square(0, 0, -c.depth, 0.05f * c.depth, {1, 1, 1, 1}));
    glm::vec2 got = centroid(target_->read());
    glm::vec2 want = projectToImage({c.expectedShift, -c.depth});
    // A pixel of tolerance still tells the curves apart: at depth 20 a linear bend would shift by
    // 2 instead of 4, landing 11 pixels short.
    EXPECT_NEAR(got.x, want.x, 1.0f) << c.name;
    EXPECT_NEAR(got.y, want.y, 1.0f) << c.name;
  }
}

TEST_F(WorldShader, LightAndFogColourThePixel) {
  struct Case {
    const char* name;
    float depth;
    glm::vec3 normal;
    glm::vec4 fog;
    // Vertex colour * lit * 255, then mixed towards the fog by its share times its alpha. Depth 10
    // is half way from 5 to 15, so red falls from 191 to 96 and blue rises from 0 to 128.
    std::array<int, 3> want;
  };
  // Vertex colour (1, 0.5, 0); lit = ambient 0.25 + light 0.5 facing it; fog from 5 to 15 deep.
  const Case cases[] = {
      {"facing the light, before the fog", 3, {0, 0, 1}, {0, 0, 1, 1}, {191, 96, 0}},
      {"facing away: ambient only", 3, {0, 0, -1}, {0, 0, 1, 1}, {64, 32, 0}},
      {"sideways to the light", 3, {1, 0, 0}, {0, 0, 1, 1}, {64, 32, 0}},
      {"half way into the fog", 10, {0, 0, 1}, {0, 0, 1, 1}, {96, 48, 128}},
      {"past the fog's end: all fog", 30, {0, 0, 1}, {0, 1, 0, 1}, {0, 255, 0}},
      {"fog alpha caps its strength", 30, {0, 0, 1}, {0, 0, 1, 0.5f}, {96, 48, 128}},
      {"clear fog colour: no fog", 30, {0, 0, 1}, {1, 1, 1, 0}, {191, 96, 0}},
  };
  // And the material's tint multiplies the vertex colour before the light.
  const glm::vec4 halfGreenTint{1, 0.5f, 1, 1};
  auto p = program(ShaderProgramId::World);
  ASSERT_TRUE(p);
  for (const Case& c : cases) {
    Scene s;
    s.fog = c.fog;
    s.fogRange = {5, 15};
    target_->clear(0, 0, 0);
    use(*p, s);
    sdltest::drawMesh(square(0, 0, -c.depth, 0.2f * c.depth, {1, 0.5f, 0, 1},
                             {c.normal.x, c.normal.y, c.normal.z}));
    auto px = target_->read().at(kSize / 2, kSize / 2);
    EXPECT_TRUE(sdltest::near(px, c.want, 3)) << c.name << ": got " << sdltest::describe(px);
  }
  // Keeps the default fog range, so depth 3 is clear. Green is 0.5 * 0.5 * 0.75 * 255 = 48, half
  // its untinted 96.
  Scene tinted;
  tinted.tint = halfGreenTint;
  target_->clear(0, 0, 0);
  use(*p, tinted);
  sdltest::drawMesh(square(0, 0, -3, 0.6f, {1, 0.5f, 0, 1}));
  auto px = target_->read().at(kSize / 2, kSize / 2);
  EXPECT_TRUE(sdltest::near(px, {191, 48, 0}, 3)) << "tinted: got " << sdltest::describe(px);
}

// A material without a picture draws with the plain program, which must give every pixel exactly
// what the textured one gives it over the white texture: tinted, lit, fogged, colours blended
// across the triangle, the instanced forms alike.
TEST_F(WorldShader, PlainFormDrawsExactlyWhatTheWhiteTextureDraws) {
  // A quad leaning away from the camera (so the fog grows across it) with a colour per corner.
  auto leaning = [] {
    std::vector<sdltest::MeshVertex> v;
    const float corners[4][3] = {{-3, -2, -6}, {3, -2, -6}, {3, 2, -16}, {-3, 2, -16}};
    const float colours[4][4] = {
        {1, 0.2f, 0, 1}, {0, 1, 0.4f, 1}, {0.3f, 0.3f, 1, 1}, {1, 1, 1, 1}};
    for (int i : {0, 1, 2, 0, 2, 3}) {
      sdltest::MeshVertex m{};
      for (int k = 0; k < 3; ++k) m.position[k] = corners[i][k];
      // Unit length (0.36 + 0.64 = 1), leaning so that its part towards the light is 0.8 rather
      // than 0 or 1.
      m.normal[1] = 0.6f;
      m.normal[2] = 0.8f;
      for (int k = 0; k < 4; ++k) m.colour[k] = colours[i][k];
      v.push_back(m);
    }
    return v;
  }();
  Scene s;
  // The quad's depths, 6 to 16, lie inside this range, so no part of it is clear of the fog or
  // past its end.
  s.fogRange = {5, 20};
  s.fog = {0.2f, 0.4f, 0.9f, 0.8f};
  s.tint = {1, 0.7f, 0.4f, 1};
  const std::pair<ShaderProgramId, ShaderProgramId> pairs[] = {
      {ShaderProgramId::World, ShaderProgramId::WorldPlain},
      {ShaderProgramId::WorldInstanced, ShaderProgramId::WorldPlainInstanced}};
  for (const auto& [textured, plain] : pairs) {
    EXPECT_EQ(platform::gl::withoutPicture(textured), plain);
    platform::RgbaImage images[2];
    // Scene, mesh and target are the same in both rounds; only the program differs, so a differing
    // pixel comes from the shaders.
    for (int i = 0; i < 2; ++i) {
      auto p = program(i == 0 ? textured : plain);
      ASSERT_TRUE(p);
      target_->clear(0, 0, 0);
      use(*p, s);
      // The instanced forms take their matrix from attributes 4..7: the identity.
      for (GLuint col = 0; col < 4; ++col) {
        // With its array disabled, an attribute takes the constant set by glVertexAttrib4fv for
        // every vertex: attribute 6, for example, gets (0, 0, 1, 0).
        glDisableVertexAttribArray(4 + col);
        glm::vec4 column(0);
        column[static_cast<int>(col)] = 1;
        glVertexAttrib4fv(4 + col, glm::value_ptr(column));
      }
      sdltest::drawMesh(leaning);
      images[i] = target_->read();
    }
    // Two black images would also compare equal, so first make sure that something was drawn.
    EXPECT_GT(images[0].at(kSize / 2, kSize / 2)[0], 20) << "nothing drawn";
    EXPECT_EQ(images[0].pixels, images[1].pixels) << static_cast<int>(plain);
  }
  EXPECT_EQ(platform::gl::withoutPicture(ShaderProgramId::Shadow), ShaderProgramId::Shadow);
}

TEST_F(WorldShader, InstancesTakeTheirOwnMatrices) {
  auto p = program(ShaderProgramId::WorldInstanced);
  ASSERT_TRUE(p);
  target_->clear(0, 0, 0);
  use(*p, Scene{});
  const glm::mat4 instances[] = {glm::translate(glm::mat4(1), {-2, 0, 0}),
                                 glm::translate(glm::mat4(1), {2, 0, 0})};
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  // glVertexAttribPointer records the buffer bound when it is called, so this one must stay bound
  // until attributes 4 to 7 are set; the mesh's buffer is bound only after that.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof instances, instances, GL_STATIC_DRAW);
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  for (GLuint col = 0; col < 4; ++col) {
    glEnableVertexAttribArray(4 + col);
    // A matrix fills four attributes, one per column. glm stores columns one after another, 16
    // bytes each, so column 2 starts at byte 32 and the next matrix at 64.
    glVertexAttribPointer(4 + col, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                          reinterpret_cast<const void*>(sizeof(glm::vec4) * col));
    // Advance once per instance, not per vertex, so all corners of a square share one matrix.
    glVertexAttribDivisor(4 + col, 1);
  }
  auto mesh = square(0, 0, -10, 0.5f, {1, 1, 1, 1});
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.size() * sizeof mesh[0]), mesh.data(),
               GL_STATIC_DRAW);
  // Floats per attribute in the order the vertex stores them, giving byte offsets 0, 12, 24 and
  // 32. A change to the vertex layout has to be matched here.
  const int sizes[] = {3, 3, 2, 4};
  std::size_t offset = 0;
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof mesh[0],
                          reinterpret_cast<const void*>(offset));
    offset += static_cast<std::size_t>(sizes[i]) * sizeof(float);
  }
  glDrawArraysInstanced(GL_TRIANGLES, 0, static_cast<GLsizei>(mesh.size()), 2);
  auto img = target_->read();
  for (float x : {-2.0f, 2.0f}) {
    glm::vec2 at = projectToImage({x, 0, -10});
    EXPECT_GT(img.at(int(at.x), int(at.y))[0], 100) << "no instance at x = " << x;
  }
  // The squares sit about 22 pixels to either side and reach under 6 from their centres, so the
  // middle is black unless a matrix was ignored.
  EXPECT_EQ(img.at(kSize / 2, kSize / 2)[0], 0) << "something drawn at the untranslated spot";
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &buffer);
  glDeleteVertexArrays(1, &vao);
}

TEST_F(WorldShader, ShadowDarkensItsMiddleAndFadesToItsRim) {
  auto p = program(ShaderProgramId::Shadow);
  ASSERT_TRUE(p);
  target_->clear(0.5f, 0.5f, 0.5f);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Scene s;
  // Black at alpha 0.8 leaves a fifth of the grey: 0.5 * 0.2 * 255 = 25.5, the 26 expected in the
  // middle.
  s.tint = {0, 0, 0, 0.8f};
  use(*p, s);
  // Covers the whole view at depth 1 (the view is 1.15 wide there).
  sdltest::drawMesh(square(0, 0, -1, 0.6f, {1, 1, 1, 1}));
  glDisable(GL_BLEND);
  auto img = target_->read();
  EXPECT_TRUE(sdltest::near(img.at(kSize / 2, kSize / 2), {26, 26, 26}, 3))
      << sdltest::describe(img.at(kSize / 2, kSize / 2));
  // Near the rim of the blob (r of about 0.97), almost the untouched grey.
  auto rim = img.at(kSize / 2, 2);
  EXPECT_GT(rim[0], 120) << sdltest::describe(rim);
  // Untouched grey is 127.5, so this allows for rounding but not for a rim brighter than the
  // background.
  EXPECT_LT(rim[0], 129);
}

TEST_F(WorldShader, EffectAddsItsColourWeightedByAlphaAndFadesInFog) {
  struct Case {
    const char* name;
    float depth;
    // Half of red adds 127.5 to the 51 underneath, giving 179; half way into the fog it adds
    // 63.75, giving 115. The light plays no part: at 0.75 the first would be 147.
    std::array<int, 3> want;
  };
  // Grey 0.2 underneath, tint (1, 0, 0, 0.5) added; fog from 5 to 15 deep.
  const Case cases[] = {
      {"near: adds half of red", 2, {179, 51, 51}},
      {"half into the fog: a quarter", 10, {115, 51, 51}},
      {"in full fog: nothing added", 30, {51, 51, 51}},
  };
  auto p = program(ShaderProgramId::Effect);
  ASSERT_TRUE(p);
  for (const Case& c : cases) {
    Scene s;
    s.fogRange = {5, 15};
    s.tint = {1, 0, 0, 0.5f};
    target_->clear(0.2f, 0.2f, 0.2f);
    glEnable(GL_BLEND);
    // These factors ignore alpha, so the shader itself has to weight the colour by alpha and fade
    // it with the fog.
    glBlendFunc(GL_ONE, GL_ONE);
    use(*p, s);
    sdltest::drawMesh(square(0, 0, -c.depth, 0.2f * c.depth, {1, 1, 1, 1}));
    glDisable(GL_BLEND);
    auto px = target_->read().at(kSize / 2, kSize / 2);
    EXPECT_TRUE(sdltest::near(px, c.want, 3)) << c.name << ": got " << sdltest::describe(px);
  }
}

}  // namespace
