// Every program compiles and links as GLSL ES 3.00 (checked offline by glslang's validator) and
// as GL 3.3 core in a real context, with the material parameters it promises still active.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gl/shader_sources.h"
#include "support/child_process.h"
#include "support/gl/gl_fixture.h"
#include "support/scratch_dir.h"

namespace {

using platform::gl::ShaderDialect;
using platform::gl::ShaderProgramId;
using platform::gl::shaderSource;

// A failure of the child itself, told by a non-empty `failure`, fails the running test here, yet
// the result still goes back, so callers check `status` on their own. The 60 seconds bound each
// command, and error output is captured so that a failed check can print it.
testing_support::ChildRun run(const std::string& command) {
  testing_support::ChildRun r = testing_support::runCommand(command, std::chrono::seconds(60),
                                                            testing_support::ErrorOutput::Capture);
  if (!r.failure.empty()) ADD_FAILURE() << r.failure;
  return r;
}

// `command -v` is the shell's own lookup: it exits with 0 only when the name resolves, without
// starting the validator.
bool haveValidator() { return run("command -v glslangValidator").status == 0; }

// The stream is a temporary, destroyed at the end of its statement, so the text is flushed and the
// file closed before the path is returned and another process opens it.
std::filesystem::path writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
  return path;
}

// Stage files named by extension, linked together so that the stages' interfaces must match.
void validate(ShaderDialect dialect, const std::string& tag) {
  // An ASSERT leaves only this function, not its caller; that suffices while the call is all a
  // test's body does.
  ASSERT_TRUE(haveValidator()) << "glslangValidator is missing: run scripts/install-deps "
                                  "(Debian package glslang-tools)";
  // One folder serves all the programs, so the id's number in the file stem keeps them apart: id 0
  // gives p0.vert and p0.frag.
  testing_support::ScratchDir dir;
  for (ShaderProgramId id : platform::gl::kAllShaderPrograms) {
    auto source = shaderSource(id, dialect);
    std::string stem = "p" + std::to_string(static_cast<int>(id));
    auto vert = writeFile(dir / (stem + ".vert"), source.vertex);
    auto frag = writeFile(dir / (stem + ".frag"), source.fragment);
    auto result = run("glslangValidator -l '" + vert.string() + "' '" + frag.string() + "'");
    // EXPECT rather than ASSERT, so one broken program does not hide the state of those after it.
    EXPECT_EQ(result.status, 0) << source.name << " (" << tag << "):\n" << result.output;
  }
}

TEST(ShaderSources, EsVariantPassesValidator) { validate(ShaderDialect::Es300, "es300"); }

TEST(ShaderSources, DesktopVariantPassesValidator) { validate(ShaderDialect::Gl33, "gl33"); }

TEST(ShaderSources, VersionLineComesFirst) {
  for (auto dialect : {ShaderDialect::Gl33, ShaderDialect::Es300}) {
    auto s = shaderSource(ShaderProgramId::WorldInstanced, dialect);
    // GLSL allows only blanks and comments before #version, so defines such as INSTANCED must come
    // after it. `rfind(want, 0)` can match at position 0 alone, which makes it a test of the
    // prefix.
    std::string want =
        dialect == ShaderDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
    EXPECT_EQ(s.vertex.rfind(want, 0), 0u) << s.vertex.substr(0, 40);
    EXPECT_EQ(s.fragment.rfind(want, 0), 0u);
    EXPECT_NE(s.vertex.find("#define INSTANCED 1"), std::string::npos);
  }
}

class ShaderLink : public sdltest::GlTest {};

// The renderer sets exactly the listed material parameters: one that the program lost would be
// written into nothing, one missing from the list would never be set.
TEST_F(ShaderLink, ProgramsReadExactlyTheirListedParameters) {
  // Vector and Color are both vec4 in GLSL, so a parameter listed as one in place of the other
  // passes here.
  auto glType = [](platform::gl::ParamKind k) -> GLenum {
    switch (k) {
      case platform::gl::ParamKind::Float:
        return GL_FLOAT;
      case platform::gl::ParamKind::Vector:
      case platform::gl::ParamKind::Color:
        return GL_FLOAT_VEC4;
      case platform::gl::ParamKind::Texture:
        return GL_SAMPLER_2D;
    }
    // No uniform type in GL is 0, so a kind without a case above fails the comparison.
    return 0;
  };
  for (ShaderProgramId id : platform::gl::kAllShaderPrograms) {
    auto p = program(id);
    ASSERT_TRUE(p);
    auto params = platform::gl::materialParams(id);
    for (const auto& param : params) {
      auto it = p->uniformTypes().find(std::string(param.name));
      // ASSERT, because the next line dereferences `it`.
      ASSERT_NE(it, p->uniformTypes().end()) << p->name() << " lost " << param.name;
      EXPECT_EQ(it->second, glType(param.kind)) << p->name() << " " << param.name;
    }
    for (const auto& [name, type] : p->uniformTypes()) {
      // The underscore marks material parameters. Uniforms such as uView lack it and are checked
      // by RendererUniformsStayActive.
      if (name.front() != '_') continue;
      bool listed = false;
      for (const auto& param : params) listed = listed || param.name == name;
      EXPECT_TRUE(listed) << p->name() << " reads " << name << ", which no list names";
    }
    EXPECT_EQ(p->uniform("_NoSuchThing"), -1);
  }
}

TEST_F(ShaderLink, RendererUniformsStayActive) {
  struct Case {
    ShaderProgramId id;
    std::vector<std::string> uniforms;
  };
  const std::vector<std::string> world = {"uView",     "uProjection", "uFogRange",
                                          "uLightDir", "uLightColor", "uAmbient"};
  // `more` is taken by value and extended: two names of its own give eight, none gives the six of
  // `world`.
  auto with = [&](std::vector<std::string> more) {
    more.insert(more.end(), world.begin(), world.end());
    return more;
  };
  const Case cases[] = {
      {ShaderProgramId::World, with({"uModel", "uNormalMatrix"})},
      {ShaderProgramId::WorldInstanced, with({})},
      {ShaderProgramId::Shadow, {"uModel", "uView", "uProjection", "uFogRange"}},
      {ShaderProgramId::Effect, {"uModel", "uView", "uProjection", "uFogRange"}},
      {ShaderProgramId::Sky, {"uViewRotation", "uProjection"}},
      {ShaderProgramId::Ui, {"uScreen", "uCoverage"}},
      {ShaderProgramId::UiRadial, {"uScreen", "uCoverage"}},
      {ShaderProgramId::UiPlain, {"uScreen"}},
      {ShaderProgramId::UiRadial, {"uScreen"}},
  };
  for (const Case& c : cases) {
    auto p = program(c.id);
    ASSERT_TRUE(p);
    // A linker may drop a uniform that does not affect the output, and its location is then -1.
    // Location 0 is valid, hence >= 0.
    for (const auto& u : c.uniforms) EXPECT_GE(p->uniform(u), 0) << p->name() << " lost " << u;
  }
}

TEST(ShaderSources, MaterialShaderNamesPickPrograms) {
  using platform::gl::programForShader;
  EXPECT_EQ(programForShader("world", false), ShaderProgramId::World);
  EXPECT_EQ(programForShader("world", true), ShaderProgramId::WorldInstanced);
  EXPECT_EQ(programForShader("sky", false), ShaderProgramId::Sky);
  EXPECT_EQ(programForShader("shadow", false), ShaderProgramId::Shadow);
  EXPECT_EQ(programForShader("additive", true), ShaderProgramId::Effect);
  // An unknown name yields no program rather than a default one.
  EXPECT_EQ(programForShader("Legacy Shaders/Diffuse", false), std::nullopt);
}

TEST_F(ShaderLink, BrokenSourceNamesProgramAndStage) {
  auto good = shaderSource(ShaderProgramId::Ui, ShaderDialect::Gl33);
  struct Case {
    std::string vertex, fragment, stage;
  };
  // Each case spoils one thing in a pair that otherwise builds, so the stage named in the message
  // can be told for certain.
  const Case cases[] = {
      {good.vertex + "\nvoid oops( {", good.fragment, "vertex stage"},
      {good.vertex, good.fragment + "\nfloat x = undefinedName;", "fragment stage"},
      // Each stage compiles alone; the stages disagree on the type of vUv.
      {good.vertex,
       "#version 330 core\nin vec3 vUv;\nout vec4 c;\nvoid main() { c = vec4(vUv, 1.0); }\n",
       "link"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so an earlier message cannot satisfy the searches below.
    std::string error;
    auto p = platform::gl::GlProgram::build({"probe", c.vertex, c.fragment}, error);
    EXPECT_FALSE(p);
    EXPECT_NE(error.find("\"probe\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.stage), std::string::npos) << error;
  }
}

}  // namespace
