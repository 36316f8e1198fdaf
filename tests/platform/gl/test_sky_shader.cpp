// The sky fills the whole view from an equirectangular picture and turns with "_Rotation",
// read as degrees; the seam (longitude 0 = 1, straight back) leaves no line; its own angle
// arithmetic gives the picture the library's atan gives.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/gl/shader_dialect.h"
#include "platform/gl/sky_screen.h"
#include "support/gl/gl_fixture.h"

namespace {

using platform::gl::ShaderProgramId;

constexpr int kSize = 64;

// Four bands of longitude: u 0-0.25, 0.25-0.5, 0.5-0.75, 0.75-1.
const std::array<int, 3> kBands[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};

class SkyShader : public sdltest::GlTest {
 protected:
  // Uses the sky program over a picture of the four bands laid out `width` x `height` (4 x 1:
  // longitude, 1 x 4: latitude), seen through a 60 degree view, untinted; returns the picture.
  static GLuint useOverBands(const platform::gl::GlProgram& p, int width, int height) {
    std::uint8_t bands[16];
    for (int i = 0; i < 4; ++i) {
      for (int ch = 0; ch < 3; ++ch) bands[i * 4 + ch] = static_cast<std::uint8_t>(kBands[i][ch]);
      bands[i * 4 + 3] = 255;
    }
    GLuint texture = sdltest::makeTexture(width, height, bands);
    glUseProgram(p.id());
    const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 100.0f);
    glUniformMatrix4fv(p.uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
    glUniform4f(p.uniform("_Tint"), 1, 1, 1, 1);
    glUniform1f(p.uniform("_Rotation"), 0);
    glUniform1i(p.uniform("_MainTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    return texture;
  }
};

TEST_F(SkyShader, TurnsByRotationInDegrees) {
  auto p = program(ShaderProgramId::Sky);
  ASSERT_TRUE(p);
  GLuint texture = useOverBands(*p, 4, 1);
  sdltest::Target target(kSize, kSize);
  platform::gl::SkyScreen sky;
  // GL's camera looks down -z; turned by 225 degrees it looks at longitude 45 degrees, the
  // middle of the third band. The program wants world to view: the inverse turn.
  glm::mat3 cameraRotation = glm::mat3(glm::rotate(glm::mat4(1), glm::radians(225.0f), {0, 1, 0}));
  glm::mat3 viewRotation = glm::transpose(cameraRotation);
  glUniformMatrix3fv(p->uniform("uViewRotation"), 1, GL_FALSE, glm::value_ptr(viewRotation));

  struct Case {
    float degrees;
    int band;
  };
  // 30 degrees stays inside the band; 30 read as radians would land two bands away.
  const Case cases[] = {{0, 2},   {30, 2},  {-30, 2}, {90, 1},
                        {-90, 3}, {180, 0}, {360, 2}, {720 + 90, 1}};
  for (const Case& c : cases) {
    target.clear(0, 0, 0);
    glUniform1f(p->uniform("_Rotation"), c.degrees);
    sky.draw();
    auto img = target.read();
    auto centre = img.at(kSize / 2, kSize / 2);
    EXPECT_TRUE(sdltest::near(centre, kBands[c.band]))
        << c.degrees << " degrees: got " << sdltest::describe(centre);
    // Every corner is sky too: the triangle covers the whole view.
    for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
      EXPECT_FALSE(sdltest::near(img.at(x, y), {0, 0, 0}, 0)) << "corner " << x << "," << y;
  }
  // Straight back along -z, unturned, the view's middle column is the seam of
  // and the picture: the last band meets the first, nothing else shows between them.
  target.clear(0, 0, 0);
  const glm::mat3 identity(1);
  glUniformMatrix3fv(p->uniform("uViewRotation"), 1, GL_FALSE, glm::value_ptr(identity));
  glUniform1f(p->uniform("_Rotation"), 0);
  sky.draw();
  auto img = target.read();
  for (int y = 0; y < kSize; ++y) {
    for (int x = kSize / 2 - 2; x <= kSize / 2 + 1; ++x) {
      auto px = img.at(x, y);
      EXPECT_TRUE(sdltest::near(px, kBands[0]) || sdltest::near(px, kBands[3]))
          << x << ", " << y << ": " << sdltest::describe(px);
    }
  }
  // Right of straight back is +x, longitude just under 1: the last band; left, the first.
  EXPECT_TRUE(sdltest::near(img.at(kSize / 2 - 8, kSize / 2), kBands[0]));
  EXPECT_TRUE(sdltest::near(img.at(kSize / 2 + 8, kSize / 2), kBands[3]));
  glDeleteTextures(1, &texture);
}

// Each pixel looks up its own direction: latitude from 90 degrees at the picture's top row to
// -90 at its bottom, the camera's pitch included, and the view's top and bottom edges 30 degrees
// above and below its middle (a 60 degree view).
TEST_F(SkyShader, EachPixelReadsTheLatitudeItLooksAt) {
  auto p = program(ShaderProgramId::Sky);
  ASSERT_TRUE(p);
  // Four bands of latitude, top row first (pictures are written top down): 90..45, 45..0,
  // 0..-45, -45..-90.
  GLuint texture = useOverBands(*p, 1, 4);
  sdltest::Target target(kSize, kSize);
  platform::gl::SkyScreen sky;

  struct Case {
    float pitch;              // degrees up
    int top, middle, bottom;  // bands at the view's top row, middle and bottom row
  };
  const Case cases[] = {{0, 1, -1, 2}, {20, 0, 1, 2}, {-20, 1, 2, 3}, {60, 0, 0, 1}};
  for (const Case& c : cases) {
    target.clear(0, 0, 0);
    const glm::mat3 camera = glm::mat3(glm::rotate(glm::mat4(1), glm::radians(c.pitch), {1, 0, 0}));
    const glm::mat3 viewRotation = glm::transpose(camera);
    glUniformMatrix3fv(p->uniform("uViewRotation"), 1, GL_FALSE, glm::value_ptr(viewRotation));
    sky.draw();
    auto img = target.read();
    const int x = kSize / 2;
    EXPECT_TRUE(sdltest::near(img.at(x, 1), kBands[c.top]))
        << "pitch " << c.pitch << ", top: " << sdltest::describe(img.at(x, 1));
    EXPECT_TRUE(sdltest::near(img.at(x, kSize - 2), kBands[c.bottom]))
        << "pitch " << c.pitch << ", bottom: " << sdltest::describe(img.at(x, kSize - 2));
    if (c.middle >= 0) {
      EXPECT_TRUE(sdltest::near(img.at(x, kSize / 2), kBands[c.middle]))
          << "pitch " << c.pitch << ", middle: " << sdltest::describe(img.at(x, kSize / 2));
    }
  }
  glDeleteTextures(1, &texture);
}

// The same view drawn by the sky program and by one that works the place out with the
// library's atan (the latitude as the elevation over the horizontal: the library's asin is the
// rougher of the two here), over a picture of soft detail a few texels across with linear
// filtering, as the game's skies are, turned every way and up to the poles: within two steps
// of a channel, and more than one step off at fewer than one pixel in a thousand.
TEST_F(SkyShader, ItsAnglesGiveTheLibrarysPicture) {
  constexpr std::string_view kLibrary = R"glsl(
in vec3 vDirection;
uniform sampler2D _MainTex;
uniform vec4 _Tint;
uniform float _Rotation;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 d = normalize(vDirection);
  float u = atan(d.x, d.z) * 0.15915494 + 0.5 - _Rotation / 360.0;
  float v = atan(d.y, length(d.xz)) * 0.31830989 + 0.5;
  fragColor = texture(_MainTex, vec2(fract(u), v)) * _Tint;
}
)glsl";
  std::string error;
  const auto dialect = platform::gl::ShaderDialect::Gl33;
  auto library = platform::gl::GlProgram::build(
      {"sky (library)", platform::gl::composeShader(dialect, platform::gl::skyVertexBody()),
       platform::gl::composeShader(dialect, kLibrary)},
      error);
  ASSERT_TRUE(library) << error;
  auto own = program(ShaderProgramId::Sky);
  ASSERT_TRUE(own);

  constexpr int kW = 270, kH = 480, kPictureW = 512, kPictureH = 256;
  std::vector<std::uint8_t> picture(kPictureW * kPictureH * 4);
  for (int y = 0; y < kPictureH; ++y)
    for (int x = 0; x < kPictureW; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      std::uint8_t* px = &picture[static_cast<std::size_t>(y * kPictureW + x) * 4];
      // Up to about 30 steps a texel, as a soft cloud's edge.
      px[0] = static_cast<std::uint8_t>(128 + 127 * std::sin(fx * 0.15f) * std::cos(fy * 0.12f));
      px[1] = static_cast<std::uint8_t>(128 + 127 * std::sin(fx * 0.05f + fy * 0.1f));
      px[2] = static_cast<std::uint8_t>(y);
      px[3] = 255;
    }
  GLuint texture = sdltest::makeTexture(kPictureW, kPictureH, picture.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  const glm::mat4 projection = glm::perspective(glm::radians(56.0f), 0.5625f, 0.3f, 180.0f);
  struct View {
    float yaw, pitch;
  };
  const View views[] = {{0, 9}, {137, -5}, {180, 20}, {300, 60}, {45, -85}, {200, 90}};
  sdltest::Target target(kW, kH);
  platform::gl::SkyScreen sky;
  for (const View& v : views) {
    const glm::mat4 camera = glm::rotate(glm::rotate(glm::mat4(1), glm::radians(v.yaw), {0, 1, 0}),
                                         glm::radians(v.pitch), {1, 0, 0});
    const glm::mat3 viewRotation = glm::transpose(glm::mat3(camera));
    platform::RgbaImage pictures[2];
    for (int f = 0; f < 2; ++f) {
      const platform::gl::GlProgram& p = f == 0 ? *own : *library;
      glUseProgram(p.id());
      glUniformMatrix4fv(p.uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
      glUniformMatrix3fv(p.uniform("uViewRotation"), 1, GL_FALSE, glm::value_ptr(viewRotation));
      glUniform4f(p.uniform("_Tint"), 1, 1, 1, 1);
      glUniform1f(p.uniform("_Rotation"), 25);
      glUniform1i(p.uniform("_MainTex"), 0);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, texture);
      target.clear(0, 0, 0);
      sky.draw();
      pictures[f] = target.read();
    }
    int worst = 0, off = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const auto a = pictures[0].at(x, y), b = pictures[1].at(x, y);
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
        worst = std::max(worst, d);
        off += d > 1;
      }
    EXPECT_LE(worst, 2) << "view " << v.yaw << ", " << v.pitch;
    EXPECT_LT(off, kW * kH / 1000)
        << "view " << v.yaw << ", " << v.pitch << ": " << off << " pixels more than a step off";
  }
  glDeleteTextures(1, &texture);
}

}  // namespace
