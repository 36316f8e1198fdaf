/*
 * Builds the programs all or nothing: a new set replaces the held one only once complete, so
 * ready() need test only the first slot.
 */
#include "platform/gl/program_set.h"

namespace platform::gl {

bool ProgramSet::build(ShaderDialect dialect, std::string& error) {
  decltype(programs_) built;
  for (ShaderProgramId id : kAllShaderPrograms) {
    built[index(id)] = GlProgram::build(shaderSource(id, dialect), error);
    if (!built[index(id)]) return false;
  }
  programs_ = std::move(built);
  return true;
}

void ProgramSet::forget() {
  for (auto& p : programs_)
    if (p) p->abandon();
  programs_ = {};
}

}  // namespace platform::gl
