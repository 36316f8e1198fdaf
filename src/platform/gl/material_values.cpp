/*
 * Gathers the values one program draws with from a material, its parameters' aliases and a look
 * shared by the frame. learnFrom has to see the frame's world materials before materialValues
 * reads the look for shadows and effects; what it has not met by then falls to the defaults.
 */
#include "platform/gl/material_values.h"

namespace platform::gl {

namespace {

constexpr std::string_view kBend = "_QOffset";
constexpr std::string_view kDist = "_Dist";
constexpr std::string_view kFog = "_Color";

Vec4 fromColor(const Color& c) { return {c.r, c.g, c.b, c.a}; }

bool borrowsLook(ShaderProgramId p) {
  return p == ShaderProgramId::Shadow || p == ShaderProgramId::Effect;
}

}  // namespace

// Each field is filled once and on its own: the first material with a bend wins, while the fog may
// come from a later one.
void FrameLook::learnFrom(const Material& m) {
  if (!bend && m.hasVector(kBend)) bend = m.getVector(kBend);
  if (!dist && m.hasFloat(kDist)) dist = m.getFloat(kDist);
  if (!fog && m.hasColor(kFog)) fog = m.getColor(kFog);
}

std::vector<ParamValue> materialValues(ShaderProgramId program, const Material& m,
                                       const FrameLook& look) {
  std::vector<ParamValue> out;
  for (const MaterialParam& p : materialParams(program)) {
    // The name stays the listed one even when the alias supplies the value.
    ParamValue v{p.name, p.kind, Vec4{0}, nullptr};
    const bool borrow = borrowsLook(program);
    switch (p.kind) {
      case ParamKind::Float:
        // The material's own value comes first, then the alias, then the frame's; with none of
        // them the 0 set above stands.
        if (m.hasFloat(p.name))
          v.value.x = m.getFloat(p.name);
        else if (!p.alias.empty() && m.hasFloat(p.alias))
          v.value.x = m.getFloat(p.alias);
        else if (borrow && p.name == kDist && look.dist)
          v.value.x = *look.dist;
        break;
      case ParamKind::Vector:
        if (m.hasVector(p.name))
          v.value = m.getVector(p.name);
        else if (!p.alias.empty() && m.hasVector(p.alias))
          v.value = m.getVector(p.alias);
        else if (borrow && p.name == kBend && look.bend)
          v.value = *look.bend;
        break;
      case ParamKind::Color:
        // A shadow with only _ShadowColor gets its _Tint from that; with neither, the tint is
        // white.
        if (m.hasColor(p.name))
          v.value = fromColor(m.getColor(p.name));
        else if (!p.alias.empty() && m.hasColor(p.alias))
          v.value = fromColor(m.getColor(p.alias));
        // The fog's alpha is its strength: a world material nobody gave a fog colour has none.
        else if (p.name == kFog && isWorldProgram(program))
          v.value = Vec4{0};
        else if (p.name == kFog && borrow)
          v.value = look.fog ? fromColor(*look.fog) : Vec4{0};
        else
          v.value = Vec4{1};
        break;
      case ParamKind::Texture:
        v.texture = m.getTexture(p.name);
        if (!v.texture && !p.alias.empty()) v.texture = m.getTexture(p.alias);
        break;
    }
    out.push_back(std::move(v));
  }
  return out;
}

}  // namespace platform::gl
