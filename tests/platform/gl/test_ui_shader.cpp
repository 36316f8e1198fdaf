// Interface quads: horizontal fill from the left, radial fill clockwise from the top (the radial
// form only), text as coverage in the label's colour, images tinted by their colour, plain
// colours (the plain form, no texture) as they are.
#include <gtest/gtest.h>

#include "platform/gl/shader_sources.h"
#include "support/gl/gl_fixture.h"

namespace {

using platform::gl::ShaderProgramId;
using platform::gl::UiFill;

// Side of the square target in pixels. It is also the uScreen size, so a quad scaled by it covers
// the target exactly and a place in 0..1 maps straight to a pixel.
constexpr int kSize = 64;

// Two triangles sharing the diagonal from a to cc cover the whole target. Uv and the place inside
// the element both run 0..1 with the corners, and every vertex carries the same colour, mode and
// amount, so these stay constant across the quad.
std::vector<sdltest::UiVertex> fullQuad(std::array<float, 4> c, UiFill mode, float amount) {
  float m = static_cast<float>(static_cast<int>(mode));
  auto v = [&](float x, float y) {
    return sdltest::UiVertex{
        {x * kSize, y * kSize}, {x, y}, {c[0], c[1], c[2], c[3]}, {x, y}, {m, amount}};
  };
  auto a = v(0, 0), b = v(1, 0), cc = v(1, 1), d = v(0, 1);
  return {a, b, cc, a, cc, d};
}

class UiShader : public sdltest::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that call, so it is checked here
    // before any GL object is made.
    if (IsSkipped() || HasFatalFailure()) return;
    target_ = std::make_unique<sdltest::Target>(kSize, kSize);
    use(ShaderProgramId::Ui);
  }
  // Uniform values belong to one program, so each switch sets the screen size and texture unit
  // again. uCoverage is left to the tests, which must set it after this call where it matters. A
  // failed assertion returns from here only, not from the calling test.
  void use(ShaderProgramId id) {
    program_ = program(id);
    ASSERT_TRUE(program_);
    glUseProgram(program_->id());
    glUniform2f(program_->uniform("uScreen"), kSize, kSize);
    glUniform1i(program_->uniform("_MainTex"), 0);
    glActiveTexture(GL_TEXTURE0);
  }
  // The target and program go before the base TearDown, while the fixture they were made under is
  // still up.
  void TearDown() override {
    target_.reset();
    program_.reset();
    GlTest::TearDown();
  }

  // Whether the pixel at a point inside the element (0..1, y up) was drawn.
  bool drawnAt(const platform::RgbaImage& img, float x, float y) const {
    int px = std::min(kSize - 1, int(x * kSize));
    // Image rows count down from the top, so y is flipped: (0.75, 0.75) reads pixel (48, 16). At y
    // = 0 the product is 64, which the min brings back to row 63.
    int py = std::min(kSize - 1, int((1 - y) * kSize));
    return img.at(px, py)[0] > 128;
  }

  std::unique_ptr<platform::gl::GlProgram> program_;
  std::unique_ptr<sdltest::Target> target_;
};

TEST_F(UiShader, FillShowsTheRightShare) {
  const std::uint8_t white[] = {255, 255, 255, 255};
  GLuint texture = sdltest::makeTexture(1, 1, white);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(program_->uniform("uCoverage"), 0);

  struct Probe {
    float x, y;
    bool drawn;
  };
  struct Case {
    const char* name;
    UiFill mode;
    float amount;
    std::vector<Probe> probes;
  };
  // Quarter probes sit at quadrant centres, far from the fill's edges. The ones at x 0.49 and 0.51
  // read columns 31 and 32, either side of the top centre line, where the sweep ends and starts.
  const Case cases[] = {
      {"no fill draws all", UiFill::None, 0, {{0.05f, 0.05f, true}, {0.95f, 0.95f, true}}},
      {"radial quarter: top right",
       UiFill::Radial,
       0.25f,
       {{0.75f, 0.75f, true}, {0.75f, 0.25f, false}, {0.25f, 0.25f, false}, {0.25f, 0.75f, false}}},
      {"radial half: right side",
       UiFill::Radial,
       0.5f,
       {{0.75f, 0.75f, true}, {0.75f, 0.25f, true}, {0.25f, 0.25f, false}, {0.25f, 0.75f, false}}},
      {"radial three quarters",
       UiFill::Radial,
       0.75f,
       {{0.75f, 0.75f, true}, {0.75f, 0.25f, true}, {0.25f, 0.25f, true}, {0.25f, 0.75f, false}}},
      {"radial whole",
       UiFill::Radial,
       1,
       {{0.75f, 0.75f, true}, {0.25f, 0.75f, true}, {0.5f, 0.5f, true}, {0.49f, 0.95f, true}}},
      {"radial nothing", UiFill::Radial, 0, {{0.5f, 0.5f, false}, {0.51f, 0.95f, false}}},
  };
  for (ShaderProgramId id :
       {ShaderProgramId::Ui, ShaderProgramId::UiRadial, ShaderProgramId::UiPlain}) {
    use(id);
    glUniform1i(program_->uniform("uCoverage"), 0);
    for (const Case& c : cases) {
      // Only the radial form is held to the radial cases; the other two run just the unfilled one.
      if (c.mode == UiFill::Radial && id != ShaderProgramId::UiRadial) continue;
      // Without a fresh black target, pixels from the previous case would count as drawn.
      target_->clear(0, 0, 0);
      sdltest::drawUi(fullQuad({1, 1, 1, 1}, c.mode, c.amount));
      auto img = target_->read();
      for (const Probe& p : c.probes)
        EXPECT_EQ(drawnAt(img, p.x, p.y), p.drawn)
            << program_->name() << ", " << c.name << " at " << p.x << ", " << p.y;
    }
  }
  glDeleteTextures(1, &texture);
}

TEST_F(UiShader, TextIsCoverageImagesAreTintedAndPlainColoursStay) {
  glEnable(GL_BLEND);
  // Over black the blend leaves the source colour times its alpha, so alpha can be read from the
  // colour channels.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const std::uint8_t coverage[] = {128};
  GLuint atlas = sdltest::makeCoverageTexture(1, 1, coverage);
  const std::uint8_t orange[] = {255, 128, 0, 255};
  GLuint picture = sdltest::makeTexture(1, 1, orange);
  // Draws with whatever program, texture and uCoverage are current, so set those first; one centre
  // pixel is enough for a uniform quad.
  auto drawn = [&](std::array<float, 4> colour) {
    target_->clear(0, 0, 0);
    sdltest::drawUi(fullQuad(colour, UiFill::None, 0));
    return target_->read().at(kSize / 2, kSize / 2);
  };
  for (ShaderProgramId id : {ShaderProgramId::Ui, ShaderProgramId::UiRadial}) {
    use(id);
    // Coverage 128 of a yellow label over black: half yellow, whatever the other channels.
    glBindTexture(GL_TEXTURE_2D, atlas);
    glUniform1i(program_->uniform("uCoverage"), 1);
    auto text = drawn({1, 1, 0, 1});
    EXPECT_TRUE(sdltest::near(text, {128, 128, 0})) << program_->name() << sdltest::describe(text);
    // An orange picture at half alpha over black.
    glBindTexture(GL_TEXTURE_2D, picture);
    glUniform1i(program_->uniform("uCoverage"), 0);
    // Orange (255, 128, 0) times 0.5 gives (128, 64, 0).
    auto image = drawn({1, 1, 1, 0.5f});
    EXPECT_TRUE(sdltest::near(image, {128, 64, 0})) << program_->name() << sdltest::describe(image);
  }
  // The plain form reads no texture: the orange picture still bound changes nothing.
  use(ShaderProgramId::UiPlain);
  auto plain = drawn({0, 0.5f, 1, 1});
  EXPECT_TRUE(sdltest::near(plain, {0, 128, 255})) << sdltest::describe(plain);
  glDisable(GL_BLEND);
  glDeleteTextures(1, &atlas);
  glDeleteTextures(1, &picture);
}

}  // namespace
