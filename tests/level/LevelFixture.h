#pragma once
// A headless world whose data tables and templates are written in the test itself: small
// tables through a table reader, templates cached under their resource paths, an in-memory
// progress store and a game-manager object whose Start never runs (the tests call the
// set-up operations themselves).

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "enemies/EnemyTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiTypes.h"
#include "fx/FxTypes.h"
#include "host/Platform.h"
#include "host/QualityManager.h"
#include "host/ScriptedHost.h"
#include "level/GameManager.h"
#include "level/LevelTypes.h"
#include "level/ModeStateManager.h"
#include "player/PlayerTypes.h"
#include "progress/LocalDataManager.h"
#include "tables/Csv.h"
#include "tables/CsvUtils.h"
#include "tables/GlobalCsv.h"
#include "weapons/WeaponTypes.h"

#include "app/GameTypes.h"
#include "tests/support/GameSceneFixture.h"

namespace level_test {

// Every template type the shipped content names, as the game registers them.
inline void RegisterAllTypes() { app::RegisterGameTypes(); }

// Table texts by name ("Wave"); rows are joined with CR LF after three header lines.
class Tables {
 public:
  Tables() {
    // Every table must exist; these defaults keep the loaders content.
    Set("Global", {"6,1000,1500,8,1901,5,300,250,500$500$500,none,-20$15$-45$45,-20$12$-70$70,50,1,15,0.5,"
                   "0.3$0.1,60$30,10,0.2,1.2"});
    Set("Player", {"1,player1,1,1,1", "2,player2,1,2,1"});
    Set("Gun", {"101,2,1101,30,none,none,0,1,1", "102,3,1102,40,none,none,0,1,2"});
    Set("Monster", {"101,enemy0,1,1,2101,100,3,1,1,0,0,1,1,90", "201,enemy1,2,1,2201,90,3,1,1,0,0,2,1,90",
                    "301,enemy2,3,1,2301,160,3,1,1,0,0,3,1,90", "601,car0,6,0,2601,900,8,1,1,0,0,6,1,90",
                    "801,copter0,8,0,2801,1200,8,1,1,0,0,8,1,90"});
    for (const char* empty : {"Boss", "Bullet", "GameLevel", "MonsterAI", "Scenes", "Supply", "UnlockChest",
                              "UnlockLevel", "UnlockVideo", "Wave"})
      Set(empty, {});
  }
  void Set(const std::string& table, std::vector<std::string> rows) { rows_[table] = std::move(rows); }
  void Add(const std::string& table, const std::string& row) { rows_[table].push_back(row); }

  // Loads the tables into CsvUtils and GlobalCsv, as the game manager's start-up does.
  void Load() const {
    auto rows = rows_;
    auto reader = [rows](std::string_view path) -> std::optional<std::string> {
      std::string name(path);
      if (name.rfind("data/", 0) == 0) name = name.substr(5);
      if (auto dot = name.find('.'); dot != std::string::npos) name = name.substr(0, dot);
      auto it = rows.find(name);
      if (it == rows.end()) return std::nullopt;
      std::string text = "h1\r\nh2\r\nh3\r\n";
      for (const std::string& r : it->second) text += r + "\r\n";
      return text;
    };
    auto csv = std::make_shared<const _Scripts::CsvData::Csv>(reader, 0);
    _Scripts::CsvDataUtil::CsvUtils::Load(csv);
    _Scripts::CsvDataUtil::GlobalCsv::Load(csv);
  }

 private:
  std::map<std::string, std::vector<std::string>> rows_;
};

class LevelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllTypes();
    Platform::Reset();
    QualityManager::Reset();
    GameManager::isFirst = true;
    world.SetStore(store.get());
    LocalDataManager::SetStore(store.get());
  }
  void TearDown() override {
    LocalDataManager::SetStore(nullptr);
    QualityManager::Reset();
    Platform::Reset();
  }

  // Caches a template under its resource path, as if it were a shipped file.
  engine::GameObject* Template(const std::string& path, const std::string& json) {
    return world.Service<engine::Resources>().LoadTemplateFromText(path, json);
  }

  // The game-manager object with a mode manager beside it. The game manager is switched off
  // so no frame runs its start-up: the tests drive the set-up operations themselves.
  GameManager& MakeManager() {
    engine::GameObject* o = world.CreateObject("GameManager");
    o->SetActive(false);
    mode = o->AddComponent<ModeStateManager>();
    gm = o->AddComponent<GameManager>();
    gm->SetEnabled(false);
    o->SetActive(true);
    return *gm;
  }

  // Lays out a level given as its waves; the tables must already hold them.
  void LayOut(const _Scripts::CsvData::GameLevel& row, int levelNumber = 2) {
    levelRow = row;
    gm->level = levelNumber;
    gm->data = &levelRow;
    gm->InitScene();
  }

  std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
  engine::World world{engine::WorldConfig{7, ""}};
  engine::LogCapture log;
  Tables tables;
  GameManager* gm = nullptr;
  ModeStateManager* mode = nullptr;
  _Scripts::CsvData::GameLevel levelRow;
};

// A points template: attack points at the given x positions (names "0", "1_c", ...),
// two cover attack points, and a road whose points are given as positions; the corner is
// road point `corner` and the first road point carries the supply drop point.
inline std::string PointsJson(const std::string& name, const std::vector<std::string>& attackNames,
                              const std::vector<std::array<float, 3>>& road, int corner) {
  auto vec = [](const std::array<float, 3>& p) {
    return std::string("[") + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "]";
  };
  std::string attack;
  for (size_t i = 0; i < attackNames.size(); ++i) {
    if (i) attack += ",";
    attack +=
        R"({"name": ")" + attackNames[i] + R"(", "transform": {"position": [)" + std::to_string(i) + R"(, 0, 10]}})";
  }
  std::string roadJson;
  for (size_t i = 0; i < road.size(); ++i) {
    if (i) roadJson += ",";
    std::string pointName = std::to_string(i) + (static_cast<int>(i) == corner ? "_c" : "");
    roadJson += std::string(R"({"name": ")") + pointName + R"(", "transform": {"position": )" + vec(road[i]) + "}";
    if (i == 0) roadJson += R"(, "children": [{"name": "point", "transform": {"position": [0, 0, 3]}}])";
    roadJson += "}";
  }
  return R"({"name": ")" + name + R"(", "children": [
    {"name": "attack", "children": [)" +
         attack + R"(]},
    {"name": "coverAttack", "children": [{"name": "ca0"}, {"name": "ca1"}]},
    {"name": "road", "children": [)" +
         roadJson + "]}]}";
}

// A segment with the detail groups, one cover and one barrel.
inline std::string SegmentJson(const std::string& name) {
  return R"({"name": ")" + name + R"(", "children": [
    {"name": "Jing", "children": [{"name": "ground", "components": [{"type": "MeshRenderer", "mesh": "plane"}]}]},
    {"name": "Details", "children": [
      {"name": "Xiao", "children": [{"name": "stone", "components": [{"type": "MeshRenderer", "mesh": "box"}]}]},
      {"name": "TeXiao_smoke"},
      {"name": "TeXiao_sparks"}]},
    {"name": "crate", "transform": {"position": [2, 0, 5]}, "components": [{"type": "Cover"}]},
    {"name": "barrel", "transform": {"position": [-2, 0, 5]}, "components": [{"type": "Explorer"}]}]})";
}

using game_test::GameSceneFixture;

}  // namespace level_test
