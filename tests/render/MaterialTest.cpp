#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

namespace {

// Three soldiers built from one template: their body material is one shared asset.
class MaterialTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine::RegisterRenderTypes(); }
  MaterialTest() {
    engine::GameObject* tpl = world.Service<engine::Resources>().LoadTemplateFromText("Enemy/test", R"({
      "name": "soldier", "components": [{"type": "MeshRenderer", "mesh": "capsule", "color": [0.2, 0.4, 0.2],
                                          "floats": {"_White": 0}}]})");
    for (auto*& r : renderers) r = engine::Instantiate(*tpl)->GetComponent<engine::MeshRenderer>();
  }
  engine::World world;
  engine::MeshRenderer* renderers[3] = {};
};

TEST_F(MaterialTest, InstanceMaterialsStayOnTheirRendererSharedOnesReachEveryone) {
  auto [a, b, c] = renderers;
  ASSERT_EQ(a->sharedMaterial(), b->sharedMaterial());
  ASSERT_EQ(b->sharedMaterial(), c->sharedMaterial());
  const auto shared = a->sharedMaterial();

  // The hit flash of one enemy: its own copy, the others stay dark.
  a->material()->SetFloat("_White", 1);
  EXPECT_TRUE(a->hasInstancedMaterials());
  EXPECT_NE(a->sharedMaterial(), shared);   // the renderer now draws with its copy
  EXPECT_EQ(a->material(), a->material());  // copied once
  EXPECT_FLOAT_EQ(a->material()->GetFloat("_White"), 1);
  EXPECT_FLOAT_EQ(b->sharedMaterial()->GetFloat("_White"), 0);
  EXPECT_FLOAT_EQ(shared->GetFloat(engine::Material::PropertyToID("_White")), 0);

  // The plain-shader switch of weak devices changes the shared asset: b and c, not a's copy.
  b->sharedMaterial()->SetShader(engine::Shaders::kMobileDiffuse);
  EXPECT_EQ(c->sharedMaterial()->shader(), engine::Shaders::kMobileDiffuse);
  EXPECT_EQ(a->material()->shader(), engine::Shaders::kStandard);
  EXPECT_EQ(a->material()->color(), (engine::Color{0.2f, 0.4f, 0.2f, 1}));  // the copy kept the rest

  // Going back to a shared material drops the copy.
  a->SetSharedMaterial(shared);
  EXPECT_FALSE(a->hasInstancedMaterials());
  EXPECT_EQ(a->sharedMaterial()->shader(), engine::Shaders::kMobileDiffuse);
}

TEST_F(MaterialTest, PropertiesByNameAndIdAreOneAndTheSame) {
  engine::Material m("shine");
  const int turnOn = engine::Material::PropertyToID("_TurnOn");
  EXPECT_EQ(turnOn, engine::Material::PropertyToID("_TurnOn"));
  EXPECT_NE(turnOn, engine::Material::PropertyToID("_uvaddspeed"));
  EXPECT_FALSE(m.HasFloat("_TurnOn"));
  EXPECT_FLOAT_EQ(m.GetFloat("_TurnOn"), 0);
  const auto v0 = m.version();
  m.SetFloat(turnOn, 1);
  m.SetFloat("_uvaddspeed", 0.4f);
  EXPECT_FLOAT_EQ(m.GetFloat("_TurnOn"), 1);
  EXPECT_FLOAT_EQ(m.GetFloat(engine::Material::PropertyToID("_uvaddspeed")), 0.4f);
  EXPECT_GT(m.version(), v0);  // a renderer knows to upload again
}

TEST_F(MaterialTest, LibraryMaterialsAndBadDescriptions) {
  auto& lib = world.Service<engine::MaterialLibrary>();
  auto sky = std::make_shared<engine::Material>("Sky1", engine::Shaders::kSkyboxGradient);
  lib.Add(sky);
  EXPECT_EQ(lib.Get("Sky1"), sky);
  engine::Material m;
  std::string error;
  EXPECT_FALSE(engine::MaterialLibrary::Describe(m, nlohmann::json::parse(R"({"floats": {"_White": "x"}})"), &error));
  EXPECT_NE(error.find("_White"), std::string::npos);
  EXPECT_TRUE(engine::MaterialLibrary::Describe(
      m, nlohmann::json::parse(R"({"shader": "Unlit/Color", "colors": {"_SkyColor": [0, 0, 1]}})"), &error));
  EXPECT_EQ(m.GetColor("_SkyColor"), (engine::Color{0, 0, 1, 1}));
  EXPECT_THROW(world.Service<engine::Resources>().LoadTemplateFromText("Enemy/bad", R"({"name": "x",
      "components": [{"type": "MeshRenderer", "mesh": "teapot"}]})"),
               engine::TemplateError);
}

}  // namespace
