/*
 * Compiles the two stages of a shader, links them and records the active uniforms, so later
 * lookups by name are map reads and not driver calls. build() is the one way to a GlProgram: a
 * step that fails writes its text to error, deletes the GL objects made so far and returns null. A
 * program that exists has therefore linked, and it owns its id until it is destroyed or abandoned.
 */
#include "platform/gl/gl_program.h"

#include <vector>

namespace platform::gl {

namespace {

// The reported length counts the closing NUL, so the string is sized with it and the loop below
// trims it together with trailing newlines. A length of 0 gives an empty log.
std::string shaderLog(GLuint shader) {
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) glGetShaderInfoLog(shader, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

std::string programLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) glGetProgramInfoLog(program, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

// Returns 0 on failure, which is never a valid shader name; log is written only then.
GLuint compile(GLenum stage, const std::string& text, std::string& log) {
  GLuint shader = glCreateShader(stage);
  const char* src = text.c_str();
  glShaderSource(shader, 1, &src, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  log = shaderLog(shader);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::build(const ShaderSource& source, std::string& error) {
  std::string log;
  GLuint vs = compile(GL_VERTEX_SHADER, source.vertex, log);
  if (!vs) {
    error = "shader \"" + source.name + "\": vertex stage does not compile: " + log;
    return nullptr;
  }
  GLuint fs = compile(GL_FRAGMENT_SHADER, source.fragment, log);
  if (!fs) {
    glDeleteShader(vs);
    error = "shader \"" + source.name + "\": fragment stage does not compile: " + log;
    return nullptr;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // A deleted shader lives on while it is attached, so detaching first lets both go now; the
  // linked program no longer needs them.
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log has to be read before the program that holds it is deleted.
    error = "shader \"" + source.name + "\": does not link: " + programLog(program);
    glDeleteProgram(program);
    return nullptr;
  }
  std::unique_ptr<GlProgram> result(new GlProgram(program, source.name));
  result->readUniforms();
  return result;
}

GlProgram::GlProgram(GLuint id, std::string name) : id_(id), name_(std::move(name)) {}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GLint GlProgram::uniform(std::string_view name) const {
  auto it = locations_.find(std::string(name));
  return it == locations_.end() ? -1 : it->second;
}

void GlProgram::readUniforms() {
  GLint count = 0, maxLength = 0;
  glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
  glGetProgramiv(id_, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
  std::vector<char> buffer(static_cast<std::size_t>(maxLength > 0 ? maxLength : 1));
  for (GLint i = 0; i < count; ++i) {
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id_, static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()), &length,
                       &size, &type, buffer.data());
    std::string name(buffer.data(), static_cast<std::size_t>(length));
    // Arrays report "name[0]"; we look them up by their plain name.
    if (auto bracket = name.find('['); bracket != std::string::npos) name.resize(bracket);
    // The plain name of an array gives the location of its first element.
    locations_[name] = glGetUniformLocation(id_, name.c_str());
    types_[name] = type;
  }
}

}  // namespace platform::gl
