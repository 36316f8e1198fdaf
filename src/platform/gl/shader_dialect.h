// One shader source serves desktop GL 3.3 and GLSL ES 3.00 (WebGL2, phones): only the first lines
// differ, and they are chosen once, when the renderer starts.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::gl {

enum class ShaderDialect { Gl33, Es300 };
enum class ShaderStage { Vertex, Fragment };

// The version line and, for ES, the default precisions.
std::string_view shaderPreamble(ShaderDialect dialect);

// Preamble, one "#define NAME 1" per define, then the body. Bodies carry no #version line.
std::string composeShader(ShaderDialect dialect, std::string_view body,
                          std::initializer_list<std::string_view> defines = {});

// The dialect matching the context that is current (reads GL_VERSION).
ShaderDialect currentContextDialect();

}  // namespace platform::gl
