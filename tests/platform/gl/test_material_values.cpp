// What each program's material parameters take: the material's own values, white and 0 for
// unset ones, no fog for world materials without a fog colour, and the frame's bend and fog for
// shadows and effects that were given none.
#include <gtest/gtest.h>

#include "platform/gl/material_values.h"

namespace {

using platform::Color;
using platform::Material;
using platform::Vec4;
using platform::gl::FrameLook;
using platform::gl::materialValues;
using platform::gl::ParamValue;
using platform::gl::ShaderProgramId;

const ParamValue& find(const std::vector<ParamValue>& values, std::string_view name) {
  for (const auto& v : values)
    if (v.name == name) return v;
  static const ParamValue none{};
  ADD_FAILURE() << "no parameter " << name;
  return none;
}

TEST(MaterialValues, UnsetParametersTakeTheirDefaults) {
  Material world{"world"};
  auto v = materialValues(ShaderProgramId::World, world, FrameLook{});
  EXPECT_EQ(find(v, "_Tint").value, Vec4(1));
  EXPECT_EQ(find(v, "_QOffset").value, Vec4(0));
  EXPECT_EQ(find(v, "_Dist").value.x, 0);
  EXPECT_EQ(find(v, "_MainTex").texture, nullptr);  // drawn with the white texture
  // The fog colour's alpha is the fog's strength: none set, no fog.
  EXPECT_EQ(find(v, "_Color").value, Vec4(0));
}

TEST(MaterialValues, SetParametersAreTakenAsTheyAre) {
  Material world{"world"};
  auto tex = std::make_shared<platform::Texture>(2, 2);
  world.setMainTexture(tex);
  world.setColor({0.5f, 0.25f, 1, 0.75f});
  world.setVector("_QOffset", {3, -2, 0, 0});
  world.setFloat("_Dist", 60);
  world.setColor("_Color", {0.1f, 0.2f, 0.3f, 1});
  for (auto id : {ShaderProgramId::World, ShaderProgramId::WorldInstanced}) {
    auto v = materialValues(id, world, FrameLook{});
    EXPECT_EQ(find(v, "_MainTex").texture, tex);
    EXPECT_EQ(find(v, "_Tint").value, Vec4(0.5f, 0.25f, 1, 0.75f));
    EXPECT_EQ(find(v, "_QOffset").value, Vec4(3, -2, 0, 0));
    EXPECT_EQ(find(v, "_Dist").value.x, 60);
    EXPECT_EQ(find(v, "_Color").value, Vec4(0.1f, 0.2f, 0.3f, 1));
  }
}

// The frame's look comes from the first world material that carries each part of it.
TEST(MaterialValues, ShadowsAndEffectsBorrowTheFramesBendAndFog) {
  Material first{"world"}, second{"world"};
  first.setVector("_QOffset", {-4, 1, 0, 0});
  second.setFloat("_Dist", 80);
  second.setColor("_Color", {0.8f, 0.9f, 1, 1});
  second.setVector("_QOffset", {9, 9, 0, 0});
  FrameLook look;
  look.learnFrom(first);
  look.learnFrom(second);

  for (auto id : {ShaderProgramId::Shadow, ShaderProgramId::Effect}) {
    Material bare{id == ShaderProgramId::Shadow ? "shadow" : "additive"};
    auto v = materialValues(id, bare, look);
    EXPECT_EQ(find(v, "_QOffset").value, Vec4(-4, 1, 0, 0));
    EXPECT_EQ(find(v, "_Dist").value.x, 80);
    EXPECT_EQ(find(v, "_Color").value, Vec4(0.8f, 0.9f, 1, 1));

    // Its own values win.
    Material own{bare.shader()};
    own.setVector("_QOffset", {1, 2, 0, 0});
    own.setFloat("_Dist", 5);
    own.setColor("_Color", {0, 0, 0, 0});
    v = materialValues(id, own, look);
    EXPECT_EQ(find(v, "_QOffset").value, Vec4(1, 2, 0, 0));
    EXPECT_EQ(find(v, "_Dist").value.x, 5);
    EXPECT_EQ(find(v, "_Color").value, Vec4(0));
  }
  // A world material never borrows: its bend is its own or none.
  Material plain{"world"};
  EXPECT_EQ(find(materialValues(ShaderProgramId::World, plain, look), "_QOffset").value, Vec4(0));
}

// Shadow and effect materials made with the older colour names still get their colour.
TEST(MaterialValues, OlderColourNamesStandInForTheTint) {
  Material shadow{"shadow"}, glow{"additive"};
  shadow.setColor("_ShadowColor", {0, 0, 0, 0.45f});
  glow.setColor("_TintColor", {1, 0.85f, 0.3f, 1});
  EXPECT_EQ(find(materialValues(ShaderProgramId::Shadow, shadow, {}), "_Tint").value,
            Vec4(0, 0, 0, 0.45f));
  EXPECT_EQ(find(materialValues(ShaderProgramId::Effect, glow, {}), "_Tint").value,
            Vec4(1, 0.85f, 0.3f, 1));
  glow.setColor({0.5f, 0.5f, 0.5f, 1});  // the main colour, once set, comes first
  EXPECT_EQ(find(materialValues(ShaderProgramId::Effect, glow, {}), "_Tint").value,
            Vec4(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
