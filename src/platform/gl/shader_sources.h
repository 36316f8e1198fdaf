// The renderer's GLSL programs, written once for GL 3.3 and GLSL ES 3.00 (see shader_dialect.h).
//
// Uniforms whose names start with "_" are material parameters (materialParams lists them with
// their kinds); the renderer fills each from the material parameter of the same name. Uniforms
// starting with "u" come from the camera, the scene's light and fog, and the object.
//
// Mesh attributes: 0 position, 1 normal, 2 uv, 3 colour; 4..7 the model matrix of an instance.
// UI attributes: 0 position in pixels (origin bottom left), 1 uv, 2 colour, 3 position inside the
// element (0..1, origin bottom left), 4 fill (mode, fraction), 5 depth steps from the nearest.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gl/shader_dialect.h"

namespace platform::gl {

// The world's blocks come in a textured and a plain form: most of the world has no picture, and
// a software rasteriser spends a good part of its time per pixel on the read of a white texel.
enum class ShaderProgramId {
  World,
  WorldInstanced,
  WorldPlain,
  WorldPlainInstanced,
  Shadow,
  Effect,
  Sky,
  Ui,        // images and labels: a picture or a glyph atlas, no radial fills
  UiRadial,  // the same with radial fills, for the runs that have one
  UiPlain,   // plain colours: no texture
  Count
};

// Fill modes of a UI quad, as the UI shader reads them from attribute 4.
enum class UiFill { None = 0, Horizontal = 1, Radial = 2 };

struct ShaderSource {
  std::string name;  // for logs and error messages
  std::string vertex;
  std::string fragment;
};

ShaderSource shaderSource(ShaderProgramId id, ShaderDialect dialect);

enum class ParamKind { Float, Vector, Color, Texture };

struct MaterialParam {
  std::string_view name;
  ParamKind kind;
  // Read instead when the material lacks `name`: the older colour names of shadow and
  // effect materials ("_ShadowColor", "_TintColor").
  std::string_view alias = {};
};

// The material parameters a program reads. An unset one takes the material's own default
// (0 for floats and vectors, white for colours; a white texture stands in for none).
std::span<const MaterialParam> materialParams(ShaderProgramId id);

// The program for a material's shader name (systems/render.h's shaders::k*); none for a name
// the renderer does not know. World materials get the textured form here.
std::optional<ShaderProgramId> programForShader(std::string_view shader, bool instanced);

inline constexpr std::array<ShaderProgramId, static_cast<int>(ShaderProgramId::Count)>
    kAllShaderPrograms = {ShaderProgramId::World,      ShaderProgramId::WorldInstanced,
                          ShaderProgramId::WorldPlain, ShaderProgramId::WorldPlainInstanced,
                          ShaderProgramId::Shadow,     ShaderProgramId::Effect,
                          ShaderProgramId::Sky,        ShaderProgramId::Ui,
                          ShaderProgramId::UiRadial,   ShaderProgramId::UiPlain};

// The plain form of a world program, for a material without a picture (which would read the
// white texture, a multiplication by one); any other program as it is.
ShaderProgramId withoutPicture(ShaderProgramId id);
bool isWorldProgram(ShaderProgramId id);

// The bodies, without preamble; one file per family.
std::string_view worldVertexBody();
std::string_view worldFragmentBody();
std::string_view shadowFragmentBody();
std::string_view effectFragmentBody();
std::string_view skyVertexBody();
std::string_view skyFragmentBody();
std::string_view uiVertexBody();
std::string_view uiFragmentBody();

}  // namespace platform::gl
