// The loading scene's progress bar and hand-over, and the background picked per scene type.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "level/BgManager.h"
#include "level/LoadingScene.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Loading : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllTypes();
    Platform::Reset();
    Platform::SetCurrentActivity(&host);
    // A stand-in game scene keeps the hand-over about the loading scene alone.
    auto& resources = world.Service<engine::Resources>();
    resources.LoadTemplateFromText("Test/Game", R"({"name": "Game", "children": [{"name": "GameRoot"}]})");
    scenes.SetBuildScenes({"Scenes/Loading", "Test/Game"});
  }
  void TearDown() override { Platform::Reset(); }

  ScriptedHost host;
  engine::World world{engine::WorldConfig{3, ""}};
  engine::SceneManager& scenes = world.Service<engine::SceneManager>();
};

TEST_F(Loading, HidesTheCoverThenFillsTheBarBeforeHandingOver) {
  ASSERT_TRUE(scenes.LoadScene(0));
  engine::GameObject* holder = world.FindByName("LoadingScene");
  ASSERT_NE(holder, nullptr);
  auto* loading = holder->GetComponent<LoadingScene>();
  ASSERT_NE(loading, nullptr);
  ASSERT_NE(loading->filled_image, nullptr);
  const engine::ObjectId loadingId = holder->id();

  world.StepSeconds(0.45f, kFrame);
  EXPECT_EQ(host.CountCalls("internalHideFakeLoading"), 0);
  world.StepSeconds(0.1f, kFrame);
  EXPECT_EQ(host.CountCalls("internalHideFakeLoading"), 1);
  EXPECT_EQ(loading->op, nullptr);  // the load starts 0.1 s after the cover goes
  while (!loading->op) world.Step(kFrame);
  EXPECT_FALSE(loading->op->allowSceneActivation);

  // The engine reports 0.9 at once: from there the bar climbs three points a frame.
  std::vector<int> shown;
  std::vector<float> fills;
  while (world.IsAlive(loadingId) && shown.size() < 100) {
    world.Step(kFrame);
    if (!world.IsAlive(loadingId)) break;
    shown.push_back(loading->displayProgress);
    fills.push_back(loading->filled_image->fillAmount());
  }
  EXPECT_EQ(scenes.activeSceneIndex(), 1);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), 102);
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_FLOAT_EQ(fills[i], std::min(1.0f, shown[i] / 100.0f));
  // One frame per step of 3, from the first frame after the load began; the activation is let
  // go in the frame after the last step.
  std::vector<int> climb;
  for (int p = 3; p <= 102; p += 3) climb.push_back(p);
  climb.push_back(102);
  EXPECT_EQ(shown, climb);
  EXPECT_NE(world.FindByName("GameRoot"), nullptr);
}

class Background : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    Template("Test/Bg", R"({"name": "Bg", "components": [{"type": "BgManager",
        "matArry0": [{"name": "desert", "colors": {"_SkyColor": [1, 0.8, 0.5, 1]}}],
        "matArry1": [{"name": "snow0"}, {"name": "snow1"}],
        "matArry2": [{"name": "city"}],
        "planeObj": ["p1", "p2", "p3"]}],
      "children": [{"name": "p1"}, {"name": "p2"}, {"name": "p3"}]})");
    bg = engine::Instantiate(*engine::Resources::Load("Test/Bg"))->GetComponent<BgManager>();
  }
  std::vector<bool> Shown() const {
    std::vector<bool> shown;
    for (engine::GameObject* p : bg->planeObj) shown.push_back(p->activeSelf());
    return shown;
  }
  std::string Sky() const { return engine::RenderSettings::Current().skybox()->name(); }

  BgManager* bg = nullptr;
};

TEST_F(Background, EachSceneTypeShowsItsPlaneAndSky) {
  ASSERT_EQ(BgManager::Instance, bg);
  bg->InitScene(3);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Sky(), "city");
  bg->InitScene(1);
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Sky(), "desert");
  EXPECT_EQ(engine::RenderSettings::Current().skybox()->GetColor("_SkyColor").g, 0.8f);
  std::set<std::string> snowSkies;
  for (int i = 0; i < 40; ++i) {
    bg->InitScene(2);
    snowSkies.insert(Sky());
  }
  EXPECT_EQ(snowSkies, (std::set<std::string>{"snow0", "snow1"}));
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
  for (int type : {0, 4}) {
    bg->InitScene(type);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false})) << type;
    EXPECT_EQ(Sky(), "city") << type;  // any other type takes the third set
  }
  bg->InitScene(2);
  bg->HideAll();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(Background, TheSkysFogFadesTheSceneIntoItsHazeAndAClearSkyLiftsIt) {
  auto foggy = std::make_shared<engine::Material>("foggy", engine::Shaders::kSkyboxGradient);
  foggy->SetColor("_HazeColor", {0.9f, 0.8f, 0.7f, 1});
  foggy->SetFloat("_FogStart", 40);
  foggy->SetFloat("_FogEnd", 400);
  bg->matArry0 = {foggy};
  engine::RenderSettings& settings = engine::RenderSettings::Current();
  settings.SetFogMode(engine::FogMode::Exponential);
  bg->InitScene(1);
  EXPECT_TRUE(settings.fog());
  EXPECT_EQ(settings.fogMode(), engine::FogMode::Linear);
  EXPECT_EQ(settings.fogColor(), (engine::Color{0.9f, 0.8f, 0.7f, 1}));
  EXPECT_FLOAT_EQ(settings.fogStartDistance(), 40);
  EXPECT_FLOAT_EQ(settings.fogEndDistance(), 400);
  bg->InitScene(3);  // the city sky names no fog: the next level is not left in the last one's
  EXPECT_FALSE(settings.fog());
}

}  // namespace
}  // namespace level_test
