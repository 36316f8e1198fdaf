#include "platform/gl/shader_sources.h"

#include "platform/render.h"

namespace platform::gl {

ShaderSource shaderSource(ShaderProgramId id, ShaderDialect d) {
  switch (id) {
    case ShaderProgramId::World:
      return {"world", composeShader(d, worldVertexBody()), composeShader(d, worldFragmentBody())};
    case ShaderProgramId::WorldInstanced:
      return {"world (instanced)", composeShader(d, worldVertexBody(), {"INSTANCED"}),
              composeShader(d, worldFragmentBody())};
    case ShaderProgramId::Shadow:
      return {"shadow", composeShader(d, worldVertexBody()),
              composeShader(d, shadowFragmentBody())};
    case ShaderProgramId::Effect:
      return {"effect", composeShader(d, worldVertexBody()),
              composeShader(d, effectFragmentBody())};
    case ShaderProgramId::Sky:
      return {"sky", composeShader(d, skyVertexBody()), composeShader(d, skyFragmentBody())};
    case ShaderProgramId::Ui:
    case ShaderProgramId::Count:
      break;
  }
  return {"ui", composeShader(d, uiVertexBody()), composeShader(d, uiFragmentBody())};
}

namespace {

using K = ParamKind;
constexpr MaterialParam kWorldParams[] = {{"_MainTex", K::Texture},
                                          {"_Tint", K::Color},
                                          {"_QOffset", K::Vector},
                                          {"_Dist", K::Float},
                                          {"_Color", K::Color}};
// The blob is drawn from its uvs; it has no picture.
constexpr MaterialParam kShadowParams[] = {{"_Tint", K::Color, "_ShadowColor"},
                                           {"_QOffset", K::Vector},
                                           {"_Dist", K::Float},
                                           {"_Color", K::Color}};
constexpr MaterialParam kEffectParams[] = {{"_MainTex", K::Texture},
                                           {"_Tint", K::Color, "_TintColor"},
                                           {"_QOffset", K::Vector},
                                           {"_Dist", K::Float},
                                           {"_Color", K::Color}};
constexpr MaterialParam kSkyParams[] = {
    {"_MainTex", K::Texture}, {"_Tint", K::Color}, {"_Rotation", K::Float}};
constexpr MaterialParam kUiParams[] = {{"_MainTex", K::Texture}};

}  // namespace

std::span<const MaterialParam> materialParams(ShaderProgramId id) {
  switch (id) {
    case ShaderProgramId::World:
    case ShaderProgramId::WorldInstanced:
      return kWorldParams;
    case ShaderProgramId::Effect:
      return kEffectParams;
    case ShaderProgramId::Shadow:
      return kShadowParams;
    case ShaderProgramId::Sky:
      return kSkyParams;
    case ShaderProgramId::Ui:
    case ShaderProgramId::Count:
      break;
  }
  return kUiParams;
}

std::optional<ShaderProgramId> programForShader(std::string_view shader, bool instanced) {
  if (shader == shaders::kWorld)
    return instanced ? ShaderProgramId::WorldInstanced : ShaderProgramId::World;
  if (shader == shaders::kSky) return ShaderProgramId::Sky;
  if (shader == shaders::kShadow) return ShaderProgramId::Shadow;
  if (shader == shaders::kAdditive) return ShaderProgramId::Effect;
  return std::nullopt;
}

}  // namespace platform::gl
