// The values a program's material parameters take for one material in one frame. The world's
// sway writes the bend and fog onto the block materials; shadows and effects that were not
// given their own take the frame's, so they bend and fade with the ground they lie on.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/gl/shader_sources.h"
#include "platform/systems/render.h"

namespace platform::gl {

// The bend and fog of this frame, from the first world material that carries them.
struct FrameLook {
  std::optional<Vec4> bend;   // "_QOffset"
  std::optional<float> dist;  // "_Dist"
  std::optional<Color> fog;   // "_Color"

  // Takes what a world material has and this look still lacks.
  void learnFrom(const Material& world);
};

struct ParamValue {
  std::string_view name;
  ParamKind kind = ParamKind::Float;
  Vec4 value{0};       // floats in x; colours as r, g, b, a
  TexturePtr texture;  // null: the white texture
};

// One value per listed parameter of the program, in the table's order.
std::vector<ParamValue> materialValues(ShaderProgramId program, const Material& material,
                                       const FrameLook& look);

}  // namespace platform::gl
