// The renderer's programs, one of each, built together for the context's dialect.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/gl/gl_program.h"
#include "platform/gl/shader_sources.h"

namespace platform::gl {

class ProgramSet {
 public:
  // False with the first program's error when any does not build; none is kept then.
  bool build(ShaderDialect dialect, std::string& error);
  void release() { programs_ = {}; }
  // The context went away with the programs in it: drop the names without deleting them.
  void forget();
  bool ready() const { return programs_[0] != nullptr; }
  const GlProgram& operator[](ShaderProgramId id) const { return *programs_[index(id)]; }

 private:
  static std::size_t index(ShaderProgramId id) { return static_cast<std::size_t>(id); }
  std::array<std::unique_ptr<GlProgram>, kAllShaderPrograms.size()> programs_;
};

}  // namespace platform::gl
