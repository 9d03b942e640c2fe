#pragma once
// The level-play singleton. It lives on one object of the game scene with its sibling
// managers, loads the data tables, seeds first-run progress, creates the shared props
// (jeeps, supply crate, key, helmet and armour), builds the player, and lays out the level
// saved in progress: its chain of scene segments, their points and the waves. Its fields
// are the shared state most of the game reads.
//
// Sections: start-up (GameManager.cpp) · level set-up and props (GameManager.cpp) ·
// scene layout and its queries (GameManagerLayout.cpp)

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/nav/Navigation.h"
#include "level/SceneData.h"
#include "tables/CsvRecords.h"

namespace engine {
class FieldReader;
class GameObject;
class LineRenderer;
class Transform;
}  // namespace engine

class Cover;
class EnemyManager;
class Explorer;
class FxMananger;
class ModeStateManager;
class Player;
class ProjectileManager;
class RagdollManager;
class SpawnManager;
class StatusManager;
class SupplyManager;

class GameManager : public engine::Component {
 public:
  static GameManager* Instance;
  static bool isFirst;  // the banner has not been shown yet in this run

  const char* TypeName() const override { return "GameManager"; }
  // Starts before every other component of the scene: they read the tables it loads.
  int ExecutionOrder() const override { return -100; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void ReadFields(GameManager& gm, engine::FieldReader& reader);

  // --- set in the scene ---
  engine::Transform* gunRoot = nullptr;         // parent of the player and the props
  engine::Transform* enemyRoot = nullptr;       // parent of the enemies
  engine::Transform* projectileRoot = nullptr;  // parent of the projectiles

  // --- sibling managers, taken when the component is created ---
  SpawnManager* spawnManager = nullptr;
  ModeStateManager* modeManager = nullptr;
  FxMananger* fxManager = nullptr;
  ProjectileManager* projectileManager = nullptr;
  EnemyManager* enemyManager = nullptr;
  SupplyManager* supplyManager = nullptr;
  StatusManager* statusManager = nullptr;
  RagdollManager* ragdollManager = nullptr;

  // --- jeeps: the three of them, and the one of the current level ---
  std::array<engine::GameObject*, 3> jeepObjArry{};
  std::array<engine::GameObject*, 3> jeepFakeGunObjArry{};  // displayed gun, "Pao"
  std::array<engine::Transform*, 3> jeepShotTsArry{};       // muzzle, "Shoot"
  std::array<engine::GameObject*, 3> jeepFxObjArry{};       // fire effect, "FireRoot"
  engine::GameObject* jeepObj = nullptr;
  engine::GameObject* jeepFakeGunObj = nullptr;
  engine::Transform* jeepShotTs = nullptr;
  engine::Transform* jeepShotTsAnim = nullptr;  // parent of jeepShotTs
  engine::GameObject* jeepFxObj = nullptr;
  int jeepIndex = 0;  // the level's sceneType; in jeep levels the jeep number 1 to 3

  // --- props ---
  engine::GameObject* keyObj = nullptr;
  engine::GameObject* boxObj = nullptr;            // the player's box, at the level's first road point
  engine::GameObject* supplyObj = nullptr;         // supply crate
  engine::GameObject* supplyParachute = nullptr;   // its parachute, "Wuqixiang_San"
  engine::GameObject* supplyFxObj = nullptr;       // its effect, "fx_bujixiang"
  std::array<engine::GameObject*, 2> helmetObj{};  // [0] helmet, [1] armour
  engine::GameObject* lineObj = nullptr;           // aiming line, hidden
  std::vector<engine::LineRenderer*> lines;        // every line renderer of the aiming line

  // --- level state ---
  float adTime = 10;  // revive allowance the lose dialog copies; nothing counts it down
  int hpMax = 0;
  bool isJeepLevel = false;
  bool isGenEnemy = false;       // a wave is still being spawned
  bool isCarGen = false;         // a vehicle is still driving in
  bool isChangeAIIndex = false;  // the first kill of the wave switched enemies to their second AI row
  bool isGameStart = false;      // the fight is on
  bool isTutor = false;
  bool isTutorPause = false;
  int moneyNum = 0;                         // coins as shown during play
  std::set<std::string, std::less<>> hash;  // animator controllers that already have footstep events
  int hideFakeNum = 0;                      // frames counted towards the banner
  Player* player = nullptr;
  engine::GameObject* playerObj = nullptr;
  int gunBaseId = 0;
  int gunId = 0;
  int roleId = 0;
  int bulletId = 0;
  int level = 0;
  const _Scripts::CsvData::GameLevel* data = nullptr;

  // --- scene layout (per wave unless said otherwise) ---
  std::vector<int> sceneIndex;  // the wave's sceneId
  std::vector<engine::GameObject*> sceneObj;
  std::vector<std::vector<Explorer*>> sceneExplore;
  std::vector<std::vector<Cover*>> sceneCover;
  std::vector<SceneData> sceneData;
  std::vector<WaveData> waveData;
  // The wave templates the level in play was laid out from: every level has waves of its own,
  // so the next level's set-up unloads those it does not share (kept, they would pile up).
  std::vector<std::string> waveTemplates;
  static constexpr int kMaxSegments = 4;
  std::array<engine::GameObject*, kMaxSegments> sceneRoot{};  // the distinct segments in order
  int sceneNum = 0;
  std::array<int, kMaxSegments> waveAllNum{};  // enemies to kill per segment
  bool isKeyLevel = false;
  int keyWave = 0;
  int keyEnemy = 0;
  std::vector<bool> pointFlag;  // attack point taken, for the current segment
  std::map<int, int> enemyMap;  // enemies attacking now, per kind
  std::vector<int> indexList;   // scratch: free attack points
  engine::GameObject* bossObj = nullptr;

  // --- start-up and level set-up ---
  static const _Scripts::CsvData::GameLevel* GetGameLevel(int level);
  void InitGame(bool isFirst);
  void InitPlayer();
  void ChangeSkin();
  void StartGame();

  // --- jeeps ---
  void SetJeepObj(int index);
  void SetFakeGun(bool isEnemy);
  int GetJeepGunId() const { return jeepIndex + 900; }
  bool IsAimSpGun() const;

  // --- supply crate ---
  void ShowSupplyObj(const engine::Vector3& pos, const engine::Quaternion& rot);
  void ShowSupplyObjRoad(const engine::Vector3& pos, const engine::Quaternion& rot);
  void PlayDrop();
  void PlayOpen();
  void HideSupply();
  engine::Vector3 GetSupplyPos() const;
  engine::Quaternion GetSupplyRot() const;

  // --- other rules ---
  void SetTutorTime();
  bool IsAiIdle() const;
  bool IsAdReward() const;

  // --- scene layout ---
  void InitScene();
  void SetScene(engine::GameObject* obj);
  SceneData GetSceneData(engine::GameObject* obj) const;
  WaveData GetWaveData(engine::GameObject* obj) const;
  void GetAllNum();
  int GetWaveNum(int index) const;
  float GetProgress() const;
  int GetEnemy() const;
  void ResetPointFlag(int num);
  int GetSceneAttackPoint(int len);
  void AddAttack(int type);
  void DeleteAttack(int type);
  bool IsAttack(int type) const;
  void CheckCover(const engine::Vector3& pos, float dis);

  // Position of a point template object relative to its template's root: where it sits in
  // its segment before the segment's transform carries it into the world.
  static engine::Vector3 PointLocalPosition(const engine::GameObject& point);
  // Where an enemy heads for a point object of a wave or segment template: its place in the
  // template carried into the world by the segment instance of wave `wave` (the place alone
  // when that wave has no segment).
  engine::Vector3 GetScenePoint(const engine::GameObject& point, int wave) const;

  // How the level's navigation mesh is built, and from what: the marked ground and obstacles
  // of every segment set up, the hidden fourth included.
  static engine::NavBuildSettings NavSettings();
  std::vector<engine::NavSource> NavSources() const;

  // True once a set-up step failed with a data error since the component was created.
  bool setUpFailed() const { return setUpFailed_; }

 private:
  bool Init();
  void RepairSave();
  bool FirstInit();
  bool InitObj();
  bool InitAnimation();
  bool InitGameChecked(bool isFirst);
  bool InitSceneChecked();
  bool InitPlayerChecked();
  // A template by path; a missing one is a set-up error.
  engine::GameObject* LoadTemplate(std::string_view path);
  engine::GameObject* InstantiateUnderGunRoot(std::string_view path);
  void PlaySupplyClip(std::string_view clip);
  void ShowSupplyFx();
  void HideSupplyObj();
  void SetTime() {}  // the tutorial pause's timer: runs and does nothing
  // Logs what went wrong, then the "data error" line, and marks the set-up as failed.
  bool Fail(std::string_view detail) const;
  void PickKeyEnemy();
  void BuildNavMesh();

  mutable bool setUpFailed_ = false;
};
