#include "platform/gl/shader_dialect.h"

#include <cstring>

#include "platform/gl/gl_api.h"

namespace platform::gl {

std::string_view shaderPreamble(ShaderDialect dialect) {
  // highp is required in ES 3.00 fragment shaders, and the fog and fill maths want it.
  if (dialect == ShaderDialect::Es300)
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

std::string composeShader(ShaderDialect dialect, std::string_view body,
                          std::initializer_list<std::string_view> defines) {
  std::string out(shaderPreamble(dialect));
  for (std::string_view d : defines) {
    out += "#define ";
    out += d;
    out += " 1\n";
  }
  out += body;
  return out;
}

ShaderDialect currentContextDialect() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // ES contexts report "OpenGL ES 3.0 ..."; desktop ones start with the number.
  if (version && std::strstr(version, "OpenGL ES")) return ShaderDialect::Es300;
  return ShaderDialect::Gl33;
}

}  // namespace platform::gl
