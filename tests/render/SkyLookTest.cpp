// The procedural sky's parameters: what a sky material gives the renderer, and the shipped
// skies spelled so that the renderer reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyLook.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Shaders;
using engine::SkyLook;

// Sets the three colours and nothing else, then compares the remaining fields with a default-built
// SkyLook, so most of the checks follow the defaults if those are retuned. Cloud cover, haze
// amount and cloud speed are held to a literal 0 instead: raising one of those defaults would
// change the look of skies that never name it, and fails here.
TEST(SkyLookTest, AThreeColourSkyKeepsItsColoursAndGetsTheDefaultsForTheRest) {
  Material sky("old", Shaders::kSkyboxGradient);
  sky.SetColor("_SkyColor", {0.1f, 0.2f, 0.3f, 1});
  sky.SetColor("_HorizonColor", {0.9f, 0.8f, 0.7f, 1});
  sky.SetColor("_GroundColor", {0.4f, 0.4f, 0.4f, 1});
  const SkyLook look = SkyLook::Of(sky);
  const SkyLook defaults;
  EXPECT_EQ(look.top, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(look.horizon, (Color{0.9f, 0.8f, 0.7f, 1}));
  EXPECT_EQ(look.bottom, (Color{0.4f, 0.4f, 0.4f, 1}));
  EXPECT_EQ(look.haze, look.horizon);  // haze takes the horizon's colour unless told otherwise
  EXPECT_FLOAT_EQ(look.sunSize, defaults.sunSize);
  EXPECT_FLOAT_EQ(look.sunGlow, defaults.sunGlow);
  EXPECT_EQ(look.sun, defaults.sun);
  EXPECT_FLOAT_EQ(look.cloudCover, 0);  // an old sky stays clear
  EXPECT_FLOAT_EQ(look.hazeAmount, 0);
  EXPECT_FLOAT_EQ(look.cloudScale, defaults.cloudScale);
  EXPECT_FLOAT_EQ(look.cloudSpeed, 0);
}

TEST(SkyLookTest, ASkyWithoutAnyPropertyStillDrawsAGradientNotWhite) {
  // GetColor gives white for a colour never set: a sky naming none must not turn white.
  const SkyLook look = SkyLook::Of(Material("bare", Shaders::kSkyboxGradient));
  const SkyLook defaults;
  EXPECT_EQ(look.top, defaults.top);
  EXPECT_EQ(look.horizon, defaults.horizon);
  EXPECT_EQ(look.bottom, defaults.bottom);
  // Guards the defaults themselves: the three comparisons above would still pass if the default
  // colours became white.
  EXPECT_NE(look.top, Color::White());
}

// Each row sets one property on an otherwise bare material and reads back one field. Finite values
// outside the range go to its nearest end, while NaN and infinity are dropped for the default.
TEST(SkyLookTest, TheNewPropertiesAreReadAndClampedToWhatTheShaderCanDraw) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* property;
    float value;
    // A pointer to member, so that one table can pick a different field of SkyLook in each row.
    float SkyLook::*field;
    float expected;
  };
  // Supplies the expected values of rows whose input is not finite, so they need no edit when a
  // default changes.
  const SkyLook d;
  // The two kinds of bad input differ: a cloud cover of 1.5 is clamped to 1, but an infinite one
  // gives the default cover, not 1. Negative values are not bad everywhere: a cloud speed of -4 is
  // kept as it is, whereas a sun size of -1 becomes 0.
  const Case cases[] = {
      {"_SunSize", 2.5f, &SkyLook::sunSize, 2.5f},
      {"_SunSize", -1, &SkyLook::sunSize, 0},
      {"_SunSize", 500, &SkyLook::sunSize, SkyLook::kMaxSunSize},
      {"_SunSize", nan, &SkyLook::sunSize, d.sunSize},
      {"_SunGlow", 0.6f, &SkyLook::sunGlow, 0.6f},
      {"_SunGlow", 3, &SkyLook::sunGlow, 1},
      {"_Haze", 0.4f, &SkyLook::hazeAmount, 0.4f},
      {"_Haze", -0.5f, &SkyLook::hazeAmount, 0},
      {"_CloudCover", 0.7f, &SkyLook::cloudCover, 0.7f},
      {"_CloudCover", 1.5f, &SkyLook::cloudCover, 1},
      {"_CloudCover", inf, &SkyLook::cloudCover, d.cloudCover},
      {"_CloudScale", 0, &SkyLook::cloudScale, 0.1f},  // never a layer of one endless cloud
      {"_CloudScale", 3, &SkyLook::cloudScale, 3},
      {"_CloudSpeed", -4, &SkyLook::cloudSpeed, -4},
      {"_CloudSpeed", 1e9f, &SkyLook::cloudSpeed, SkyLook::kMaxCloudSpeed},
      {"_FogStart", -20, &SkyLook::fogStart, 0},
      {"_FogEnd", 650, &SkyLook::fogEnd, 650},
      {"_FogEnd", nan, &SkyLook::fogEnd, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.property) + " = " + std::to_string(c.value));
    // A new material for each row, so a value set by an earlier row cannot reach this one.
    Material sky("sky", Shaders::kSkyboxGradient);
    sky.SetFloat(c.property, c.value);
    EXPECT_FLOAT_EQ(SkyLook::Of(sky).*c.field, c.expected);
  }
}

// One material is changed step by step, so the order of the calls matters. With start and end both
// 60 there is no fog, since the end must be strictly greater; 60 to 500 gives fog; moving the
// start to 900 puts it past the end of 500 and turns the fog off again.
TEST(SkyLookTest, FogOnlyWhenItsEndLiesBeyondItsStart) {
  Material sky("sky", Shaders::kSkyboxGradient);
  EXPECT_FALSE(SkyLook::Of(sky).fog());  // an old sky leaves the scene clear
  sky.SetFloat("_FogStart", 60);
  sky.SetFloat("_FogEnd", 60);
  EXPECT_FALSE(SkyLook::Of(sky).fog());
  sky.SetFloat("_FogEnd", 500);
  EXPECT_TRUE(SkyLook::Of(sky).fog());
  sky.SetFloat("_FogStart", 900);
  EXPECT_FALSE(SkyLook::Of(sky).fog());
}

TEST(SkyLookTest, ColoursAreReadAndBadOnesFallBack) {
  Material sky("sky", Shaders::kSkyboxGradient);
  sky.SetColor("_HorizonColor", {0.9f, 0.8f, 0.6f, 1});
  sky.SetColor("_CloudColor", {0.7f, 0.7f, 0.75f, 0.2f});
  // Differs from the horizon colour on purpose: the haze falls back to the horizon, so equal
  // colours would not show that this property was read.
  sky.SetColor("_HazeColor", {0.95f, 0.85f, 0.7f, 1});
  // One NaN channel discards the whole colour: the sun gets its default, not a mix of the default
  // red with the given green and blue.
  sky.SetColor("_SunColor", {std::numeric_limits<float>::quiet_NaN(), 1, 1, 1});
  const SkyLook look = SkyLook::Of(sky);
  EXPECT_EQ(look.cloud, (Color{0.7f, 0.7f, 0.75f, 1}));  // alpha means nothing to the sky
  EXPECT_EQ(look.haze, (Color{0.95f, 0.85f, 0.7f, 1}));
  EXPECT_EQ(look.sun, SkyLook{}.sun);
  // Finite channels are clamped one by one to 0..4, so 9 becomes 4, -1 becomes 0 and 2 stays. The
  // sun may thus be brighter than 1.
  sky.SetColor("_SunColor", {9, -1, 2, 1});
  EXPECT_EQ(SkyLook::Of(sky).sun, (Color{4, 0, 2, 1}));
}

TEST(SkyLookTest, AnyOtherShaderIsAFlatSkyOfTheMaterialsColour) {
  Material sky("flat", Shaders::kUnlit);
  sky.SetColor(Color{0.2f, 0.3f, 0.4f, 1});
  sky.SetFloat("_CloudCover", 1);  // not a gradient sky: its properties mean nothing
  const SkyLook look = SkyLook::Of(sky);
  // The same colour at top, horizon and bottom is what makes the gradient come out flat.
  for (const Color& c : {look.top, look.horizon, look.bottom}) EXPECT_EQ(c, (Color{0.2f, 0.3f, 0.4f, 1}));
  EXPECT_FLOAT_EQ(look.sunSize, 0);
  EXPECT_FLOAT_EQ(look.sunGlow, 0);
  EXPECT_FLOAT_EQ(look.cloudCover, 0);
}

TEST(SkyLookTest, TheWorldsDefaultSkyIsTheDefaultLook) {
  engine::World world;
  // No scene is loaded, so this is the sky the render settings start out with.
  const SkyLook look = SkyLook::Of(*world.Service<engine::RenderSettings>().skybox());
  EXPECT_EQ(look.top, SkyLook{}.top);
  EXPECT_EQ(look.horizon, SkyLook{}.horizon);
  EXPECT_EQ(look.bottom, SkyLook{}.bottom);
}

// A misspelt property would quietly fall back to its default: every property the game's
// skies name must be one the sky reads, and each scene type's skies must set the sun,
// clouds and haze.
TEST(SkyLookTest, TheShippedSkiesNameOnlyPropertiesTheSkyReads) {
  std::ifstream in(std::string(OUTPOST_RESOURCE_DIR) + "/Scenes/Game.json");
  ASSERT_TRUE(in);
  const nlohmann::json scene = nlohmann::json::parse(in);
  // Points into `scene`, which must stay alive and unchanged for as long as `bg` is used.
  const nlohmann::json* bg = nullptr;
  for (const auto& node : scene["children"])
    if (node.value("name", "") == "Background")
      for (const auto& c : node["components"])
        if (c.value("type", "") == "BgManager") bg = &c;
  // Stops here if the scene has no such component, because the loops below dereference `bg`.
  ASSERT_NE(bg, nullptr);
  const auto known = [](const std::string& name) {
    // Comparing a std::string with a C string compares their text, so a property must match
    // exactly, case included.
    return std::any_of(std::begin(SkyLook::kProperties), std::end(SkyLook::kProperties),
                       [&](const char* p) { return name == p; });
  };
  for (const char* set : {"matArry0", "matArry1", "matArry2"}) {
    // Must come before the lookup: `bg` is const, and operator[] on a const JSON object requires
    // the key to exist.
    ASSERT_TRUE(bg->contains(set)) << set;
    // An empty list would skip the loop below and pass without a single sky having been looked at.
    ASSERT_FALSE((*bg)[set].empty()) << set;
    for (const auto& sky : (*bg)[set]) {
      const std::string name = sky.value("name", "?");
      SCOPED_TRACE(name);
      // Under another shader the sky is flat and its sun, cloud and haze properties are ignored,
      // however well they are spelled.
      EXPECT_EQ(sky.value("shader", ""), Shaders::kSkyboxGradient);
      for (const char* group : {"colors", "floats"}) {
        if (!sky.contains(group)) continue;
        // Checks names, not values: a number out of range passes here and is clamped when the sky
        // is read.
        for (const auto& [property, value] : sky[group].items()) EXPECT_TRUE(known(property)) << property;
      }
      // Either group may be absent in the loop above, but the required properties are floats, so
      // from here on that group must exist.
      ASSERT_TRUE(sky.contains("floats"));
      for (const char* needed : {"_SunSize", "_CloudCover", "_Haze"})
        EXPECT_TRUE(sky["floats"].contains(needed)) << needed;
    }
  }
}

}  // namespace
