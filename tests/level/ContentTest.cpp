// The shipped level content: every template the tables and the code name exists and loads,
// wave records fit their segments, and every level of the cycle sets up cleanly.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/anim/AnimatorController.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/resources/ResourcePath.h"
#include "level/EnemyData.h"
#include "tests/level/LevelFixture.h"
#include "util/HelpUtil.h"

namespace level_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

class Content : public GameSceneFixture {
 protected:
  // Every attack point of the shown segments stands on the navigation mesh and has a clear
  // line from a soldier's eyes to the player's head at the segment's fighting position.
  void ExpectAttackPointsCanFight(const GameManager& gm) {
    auto& nav = world.Service<engine::Navigation>();
    ASSERT_TRUE(nav.hasMesh());
    for (size_t w = 0; w < gm.sceneData.size(); ++w) {
      // Consecutive waves in one segment share the same object, so the segment is checked once, at
      // its first wave.
      if (w > 0 && gm.sceneObj[w] == gm.sceneObj[w - 1]) continue;
      const engine::Transform& seg = gm.sceneObj[w]->transform();
      if (!gm.sceneObj[w]->activeSelf()) continue;
      // Points are held in the segment's local space, so they go through its transform before they
      // are compared with the world. The first road point is where the player stands to fight, and
      // lookPoint lifts it from the ground to head height.
      const engine::Vector3 head =
          seg.TransformPoint(GameManager::PointLocalPosition(*gm.sceneData[w].road[0])) + HelpUtil::lookPoint;
      // The scenery is in the physics world: straight down from above the player is ground.
      EXPECT_TRUE(engine::Physics::Raycast(head + engine::Vector3{0, 20, 0}, {0, -1, 0}, 30.0f));
      for (engine::GameObject* point : gm.sceneData[w].attackPoint) {
        const engine::Vector3 foot = seg.TransformPoint(GameManager::PointLocalPosition(*point));
        engine::Vector3 onMesh;
        // The point may lie up to one unit off the mesh and still count as standing on it.
        EXPECT_TRUE(nav.SamplePosition(foot, onMesh, 1.0f)) << "wave " << w << " attack point " << point->name();
        const engine::Vector3 eye = foot + HelpUtil::lookPoint;
        const engine::Vector3 toHead = head - eye;
        engine::RaycastHit hit;
        // The ray ends half a unit short of the head, so that something at the player's own
        // position does not count as an obstacle. With 10 units between eye and head, the first
        // 9.5 are tested.
        const bool blocked = engine::Physics::Raycast(eye, glm::normalize(toHead), hit, glm::length(toHead) - 0.5f,
                                                      engine::LayerMask::kDefaultRaycastLayers);
        EXPECT_FALSE(blocked) << "wave " << w << " attack point " << point->name() << " is blocked at (" << hit.point.x
                              << ", " << hit.point.y << ", " << hit.point.z << ")";
      }
    }
  }
};

// Tells which enemies must have waypoints in their wave record. A monster qualifies by its AI
// type, by a type of 5 or more, or by being the one boss named here.
bool NeedsPath(int id, const _Scripts::CsvData::Monster& m) {
  return m.AIType == 3 || m.type >= 5 || id == HelpUtil::Boss1ManIndex;
}

TEST_F(Content, EveryTemplateFileLoads) {
  const auto root = engine::DefaultResourceRoot();
  auto& resources = world.Service<engine::Resources>();
  auto& animations = world.Service<engine::AnimationLibrary>();
  // Templates name their components by type, so the types are registered before the first template
  // is loaded.
  RegisterAllTypes();
  int templates = 0;
  for (const char* folder : {"Scene", "Point", "Wave", "Misc", "Player", "Scenes"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      // Turns a file into the name the resource service takes: relative to the root, without
      // extension and with forward slashes. The file Player/player1.json becomes "Player/player1".
      std::string path = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
      if (path.find("/Anim/") != std::string::npos) {  // animation controllers, not object templates
        std::string error;
        EXPECT_NE(animations.Load(path, &error), nullptr) << path << ": " << error;
        continue;
      }
      // The outer check catches an exception from a bad file, so that one is reported by name and
      // the loop goes on to the others.
      EXPECT_NO_THROW(EXPECT_NE(resources.LoadTemplate(path), nullptr) << path) << path;
      ++templates;
    }
  }
  // Guards against an empty pass: if the folders held hardly any templates, the loop would find
  // nothing wrong.
  EXPECT_GT(templates, 500);
  // A template can load and still log a complaint, so the log has to stay free of warnings too.
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0);
}

TEST_F(Content, EveryNameTheTablesAndTheCodeAskForExists) {
  GameManager& gm = Boot();
  ASSERT_FALSE(gm.setUpFailed());
  auto& resources = world.Service<engine::Resources>();
  const auto* csv = CsvUtils::csv();
  ASSERT_NE(csv, nullptr);
  for (int id : csv->KeysOfScenes()) {
    const auto* scene = csv->GetScenes(id);
    EXPECT_TRUE(resources.Exists("Scene/" + scene->resources)) << id;
    EXPECT_TRUE(resources.Exists("Point/" + scene->pointPrefabName)) << id;
  }
  for (int id : csv->KeysOfPlayer()) {
    EXPECT_TRUE(resources.Exists("Player/" + csv->GetPlayer(id)->resources)) << id;
    EXPECT_TRUE(resources.Exists("Player/player" + std::to_string(id))) << id;
  }
  for (const char* path :
       {"Player/playerCar0", "Player/playerCar1", "Player/playerCar2", "Misc/playerBox", "Misc/key", "Misc/supplyObj",
        "Misc/helmetObj", "Misc/armorObj", "Misc/fx_line", "Scenes/Loading", "Scenes/Game"})
    EXPECT_TRUE(resources.Exists(path)) << path;

  // Every wave's records name monsters of the tables, attack points of its segment, and the
  // paths the moving enemies need.
  for (int id : csv->KeysOfWave()) {
    SCOPED_TRACE("wave " + std::to_string(id));
    const auto* wave = csv->GetWave(id);
    const auto* scene = csv->GetScenes(wave->sceneId);
    ASSERT_NE(scene, nullptr);
    engine::GameObject* waveTemplate = resources.LoadTemplate("Wave/" + wave->wavePrefabName);
    ASSERT_NE(waveTemplate, nullptr);
    // Reads the points from the template by the same function the game uses, without setting up a
    // level.
    const SceneData points = gm.GetSceneData(resources.LoadTemplate("Point/" + scene->pointPrefabName));
    std::vector<EnemyData*> all;
    waveTemplate->GetComponentsInChildren(all, true);
    EXPECT_FALSE(all.empty());
    for (const EnemyData* e : all) {
      const auto* monster = csv->GetMonster(e->id);
      ASSERT_NE(monster, nullptr) << e->id;
      // pointNum is an index into the attack points of the wave's own segment: with three points,
      // 2 is the last valid value.
      EXPECT_LT(e->pointNum, static_cast<int>(points.attackPoint.size()));
      // An enemy placed below another object of the wave, not directly under its root, rides along
      // with that object and needs no path of its own.
      const bool isPassenger = e->gameObject().transform().parent() != &waveTemplate->transform();
      if (!isPassenger && NeedsPath(e->id, *monster)) {
        EXPECT_FALSE(e->pointArry.empty()) << e->id;
      }
      EXPECT_NE(csv->GetMonsterAI(e->aiIndex1), nullptr);
      EXPECT_NE(csv->GetMonsterAI(e->aiIndex2), nullptr);
    }
  }
  EXPECT_FALSE(log.Contains("data error"));
}

TEST_F(Content, EveryLevelOfTheCycleSetsUp) {
  GameManager& gm = Boot();
  // The layouts repeat after 90 levels, so level 91 also tests the step back to the first one.
  for (int level = 1; level <= 91; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // InitGame takes the level number from the saved data, so it must be saved first.
    SaveLevel(level);
    gm.InitGame(false);
    world.Step(kFrame);
    ASSERT_FALSE(log.Contains("data error"));
    const auto* row = CsvUtils::GetGameLevel(level);
    ASSERT_EQ(gm.waveData.size(), row->wave.size());
    EXPECT_GE(gm.sceneNum, 1);
    EXPECT_LE(gm.sceneNum, GameManager::kMaxSegments);
    // A segment without enemies would have nothing to fight, so each one in use needs at least
    // one.
    for (int s = 0; s < gm.sceneNum; ++s) EXPECT_GT(gm.waveAllNum[s], 0) << "segment " << s;
    for (const SceneData& d : gm.sceneData) {
      EXPECT_FALSE(d.attackPoint.empty());
      // The first road point is the fighting position, and its child "point" marks where the
      // supply crate lands. The road needs at least one more point beyond it.
      EXPECT_GE(d.road.size(), 2u);
      EXPECT_NE(d.road[0]->transform().Find("point"), nullptr);
    }
    ExpectAttackPointsCanFight(gm);
    EXPECT_EQ(gm.isKeyLevel, _Scripts::CsvDataUtil::GlobalCsv::IsKeyLevel(level));
    if (gm.isKeyLevel) {
      // The carrier is found by two indices, wave first and then enemy within the wave, so this
      // also shows that the pair chosen at set-up points at a real record.
      const EnemyData* carrier = gm.waveData[gm.keyWave].enemyDatas[gm.keyEnemy];
      const int type = CsvUtils::GetMonster(carrier->id)->type;
      EXPECT_TRUE(type == 1 || type == 3) << carrier->id;
    }
  }
  // The effect and enemy pools have content of their own; the level's is checked here.
  EXPECT_FALSE(log.ContainsSubstring("level set-up"));
  EXPECT_FALSE(log.ContainsSubstring("Resources.Load"));
}

}  // namespace
}  // namespace level_test
