// A linked GLSL program, with the compile and link logs turned into one error text.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gl/gl_api.h"
#include "platform/gl/shader_sources.h"

namespace platform::gl {

class GlProgram {
 public:
  // Needs a current context. On failure returns null and sets error to the stage and the
  // driver's log, so a broken shader names itself.
  static std::unique_ptr<GlProgram> build(const ShaderSource& source, std::string& error);

  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint id() const { return id_; }
  // The context that held the program is gone: nothing is left to delete.
  void abandon() { id_ = 0; }
  const std::string& name() const { return name_; }
  // -1 when the program has no active uniform of that name (unused ones are optimised away).
  GLint uniform(std::string_view name) const;
  // Every active uniform, with its type; the renderer matches "_" names to material parameters.
  const std::unordered_map<std::string, GLenum>& uniformTypes() const { return types_; }

 private:
  GlProgram(GLuint id, std::string name);
  void readUniforms();

  GLuint id_ = 0;
  std::string name_;
  std::unordered_map<std::string, GLint> locations_;
  std::unordered_map<std::string, GLenum> types_;
};

}  // namespace platform::gl
