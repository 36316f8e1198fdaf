/*
 * Ties each program id to its GLSL and to the material parameters it reads, and each known
 * material shader name to an id. Programs of one family share their bodies and differ by defines.
 * The path for a material starts at programForShader, whose textured world form withoutPicture can
 * turn into the plain one; the resulting id then selects the parameter table. Nothing here keeps
 * state, but the defines and the tables sit in separate switches and have to agree.
 */
#include "platform/gl/shader_sources.h"

#include "platform/systems/render.h"

namespace platform::gl {

// Each stage is composed on its own, so a define that both need, such as TEXTURED or RADIAL, is
// passed twice. Shadow and effect reuse the world's vertex body without BLOCK, INSTANCED or
// TEXTURED.
ShaderSource shaderSource(ShaderProgramId id, ShaderDialect d) {
  switch (id) {
    case ShaderProgramId::World:
      return {"world", composeShader(d, worldVertexBody(), {"BLOCK", "TEXTURED"}),
              composeShader(d, worldFragmentBody(), {"TEXTURED"})};
    case ShaderProgramId::WorldInstanced:
      return {"world (instanced)",
              composeShader(d, worldVertexBody(), {"INSTANCED", "BLOCK", "TEXTURED"}),
              composeShader(d, worldFragmentBody(), {"TEXTURED"})};
    case ShaderProgramId::WorldPlain:
      return {"world (plain)", composeShader(d, worldVertexBody(), {"BLOCK"}),
              composeShader(d, worldFragmentBody())};
    case ShaderProgramId::WorldPlainInstanced:
      return {"world (plain, instanced)",
              composeShader(d, worldVertexBody(), {"INSTANCED", "BLOCK"}),
              composeShader(d, worldFragmentBody())};
    case ShaderProgramId::Shadow:
      return {"shadow", composeShader(d, worldVertexBody()),
              composeShader(d, shadowFragmentBody())};
    case ShaderProgramId::Effect:
      return {"effect", composeShader(d, worldVertexBody()),
              composeShader(d, effectFragmentBody())};
    case ShaderProgramId::Sky:
      return {"sky", composeShader(d, skyVertexBody()), composeShader(d, skyFragmentBody())};
    case ShaderProgramId::UiRadial:
      return {"ui (radial fills)", composeShader(d, uiVertexBody(), {"TEXTURED", "RADIAL"}),
              composeShader(d, uiFragmentBody(), {"TEXTURED", "RADIAL"})};
    case ShaderProgramId::UiPlain:
      return {"ui (plain)", composeShader(d, uiVertexBody()), composeShader(d, uiFragmentBody())};
    case ShaderProgramId::Ui:
    // Count is no program; naming it in place of a default label lets a compiler warn when a new
    // id has no case.
    case ShaderProgramId::Count:
      break;
  }
  // Ui lands here, and so would Count, so the function returns a source for every id.
  return {"ui", composeShader(d, uiVertexBody(), {"TEXTURED"}),
          composeShader(d, uiFragmentBody(), {"TEXTURED"})};
}

namespace {

using K = ParamKind;
// The order counts: materialValues gives its values in the order of this table. The last three
// entries are the bend and fog that FrameLook carries.
constexpr MaterialParam kWorldParams[] = {{"_MainTex", K::Texture},
                                          {"_Tint", K::Color},
                                          {"_QOffset", K::Vector},
                                          {"_Dist", K::Float},
                                          {"_Color", K::Color}};
// The same list less the picture, matching the world programs composed without TEXTURED.
constexpr MaterialParam kPlainWorldParams[] = {
    {"_Tint", K::Color}, {"_QOffset", K::Vector}, {"_Dist", K::Float}, {"_Color", K::Color}};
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
// No bend or fog entries, so the frame's look has nothing to supply to the sky.
constexpr MaterialParam kSkyParams[] = {
    {"_MainTex", K::Texture}, {"_Tint", K::Color}, {"_Rotation", K::Float}};
// Only the picture: a quad's colour arrives as a vertex attribute.
constexpr MaterialParam kUiParams[] = {{"_MainTex", K::Texture}};

}  // namespace

// The spans view constant tables that last as long as the program runs, so a caller may keep them.
// Instanced and single forms share a table, as instancing changes only the vertex stage.
std::span<const MaterialParam> materialParams(ShaderProgramId id) {
  switch (id) {
    case ShaderProgramId::World:
    case ShaderProgramId::WorldInstanced:
      return kWorldParams;
    case ShaderProgramId::WorldPlain:
    case ShaderProgramId::WorldPlainInstanced:
      return kPlainWorldParams;
    case ShaderProgramId::Effect:
      return kEffectParams;
    case ShaderProgramId::Shadow:
      return kShadowParams;
    case ShaderProgramId::Sky:
      return kSkyParams;
    case ShaderProgramId::UiPlain:
      // An empty span, since this form is composed without TEXTURED and has no picture to bind.
      return {};
    case ShaderProgramId::Ui:
    case ShaderProgramId::UiRadial:
    case ShaderProgramId::Count:
      break;
  }
  return kUiParams;
}

// Instancing is preserved, and a plain form comes back unchanged, so calling this twice does no
// harm. Effect and Sky stay as they are although they list a picture.
ShaderProgramId withoutPicture(ShaderProgramId id) {
  if (id == ShaderProgramId::World) return ShaderProgramId::WorldPlain;
  if (id == ShaderProgramId::WorldInstanced) return ShaderProgramId::WorldPlainInstanced;
  return id;
}

bool isWorldProgram(ShaderProgramId id) {
  return id == ShaderProgramId::World || id == ShaderProgramId::WorldInstanced ||
         id == ShaderProgramId::WorldPlain || id == ShaderProgramId::WorldPlainInstanced;
}

// The instanced flag counts only for kWorld: a kShadow or kTranslucent material asked for with
// true still gets Shadow or World. The returned id, not the flag, tells whether the program is
// instanced.
std::optional<ShaderProgramId> programForShader(std::string_view shader, bool instanced) {
  if (shader == shaders::kWorld)
    return instanced ? ShaderProgramId::WorldInstanced : ShaderProgramId::World;
  if (shader == shaders::kSky) return ShaderProgramId::Sky;
  if (shader == shaders::kShadow) return ShaderProgramId::Shadow;
  if (shader == shaders::kAdditive) return ShaderProgramId::Effect;
  // The world's program; the renderer draws it in the see-through pass.
  if (shader == shaders::kTranslucent) return ShaderProgramId::World;
  return std::nullopt;
}

}  // namespace platform::gl
