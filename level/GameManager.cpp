#include "level/GameManager.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "enemies/EnemyManager.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "fx/FxMananger.h"
#include "host/FlurryEvent.h"
#include "host/Platform.h"
#include "host/QualityManager.h"
#include "level/BgManager.h"
#include "level/IdRuleLookups.h"
#include "level/ModeStateHooks.h"
#include "level/ModeStateManager.h"
#include "level/SpawnManager.h"
#include "level/StatusManager.h"
#include "level/SupplyManager.h"
#include "player/Player.h"
#include "player/RagdollManager.h"
#include "progress/LocalDataManager.h"
#include "progress/SaveRepair.h"
#include "tables/AbVersionSource.h"
#include "tables/Csv.h"
#include "tables/CsvUtils.h"
#include "tables/GlobalCsv.h"
#include "util/HelpUtil.h"
#include "weapons/ProjectileManager.h"

using _Scripts::CsvDataUtil::CsvUtils;
using _Scripts::CsvDataUtil::GlobalCsv;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

GameManager* GameManager::Instance = nullptr;
bool GameManager::isFirst = true;

namespace {

// Binds every clip of the animators under obj now, so that none is bound on its first play.
void PrepareAnimators(GameObject* obj) {
  if (!obj) return;
  std::vector<engine::Animator*> animators;
  obj->GetComponentsInChildren(animators, true);
  for (engine::Animator* a : animators) a->PrepareBindings();
}

// Depth-first search of obj's descendants, inactive ones included: the props are looked up
// while their parts may still be hidden.
GameObject* FindDescendant(GameObject* obj, std::string_view name) {
  if (!obj) return nullptr;
  for (Transform* child : obj->transform().children()) {
    GameObject& c = child->gameObject();
    if (c.name() == name) return &c;
    if (GameObject* found = FindDescendant(&c, name)) return found;
  }
  return nullptr;
}

constexpr float kSupplyFxDelayDrop = 1.2f;  // the effect appears once the crate has landed
constexpr float kSupplyFxDelayOpen = 0.2f;
constexpr float kSupplyHideDelay = 0.1f;  // lets the idle pose land before hiding
constexpr int kBannerFrame = 30;          // frames into the run before the banner shows
constexpr float kTutorPauseTime = 0.5f;

}  // namespace

// ---------------------------------------------------------------- start-up

void GameManager::Awake() {
  Instance = this;
  GameObject& o = gameObject();
  spawnManager = o.GetComponent<SpawnManager>();
  modeManager = o.GetComponent<ModeStateManager>();
  fxManager = o.GetComponent<FxMananger>();
  projectileManager = o.GetComponent<ProjectileManager>();
  enemyManager = o.GetComponent<EnemyManager>();
  statusManager = o.GetComponent<StatusManager>();
  supplyManager = o.GetComponent<SupplyManager>();
  ragdollManager = o.GetComponent<RagdollManager>();
}

void GameManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameManager::ReadFields(GameManager& gm, engine::FieldReader& reader) {
  reader.Ref("gunRoot", gm.gunRoot);
  reader.Ref("enemyRoot", gm.enemyRoot);
  reader.Ref("projectileRoot", gm.projectileRoot);
  reader.Read("adTime", gm.adTime);
}

void GameManager::Start() {
  // A broken table or template is a build fault: report it and leave the level unset rather
  // than letting the exception tear through the frame.
  try {
    Init();
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}

bool GameManager::Init() {
  // The experiment flag picks between the A and B tables, so it is asked before loading.
  _Scripts::CsvData::SetAbVersionSource(&Platform::GetABVersion7);
  auto csv = std::make_shared<const _Scripts::CsvData::Csv>();
  CsvUtils::Load(csv);
  GlobalCsv::Load(csv);
  InstallIdRuleLookups();
  RepairSave();
  if (!FirstInit()) return false;
  if (fxManager) fxManager->InitFx();
  if (enemyManager) enemyManager->Init();
  if (projectileManager) projectileManager->Init();
  if (ragdollManager) ragdollManager->Init();
  return InitGameChecked(true);
}

// A value no play could have written must not lock the player out: put it back to its
// default (logged) before anything reads it.
void GameManager::RepairSave() {
  SaveRepair::Rules rules;
  rules.roleIds = CsvUtils::GetRoleIndex();
  rules.gunIds = CsvUtils::GetGunIndex();
  rules.isEquippableGun = [](int id) { return HelpUtil::IsGun(id) && HelpUtil::IsBaseGun(id) && CsvUtils::GetGun(id); };
  rules.maxGunLevel = [](int id) {
    const _Scripts::CsvData::Gun* gun = CsvUtils::GetGun(id);
    return gun ? static_cast<int>(gun->upgradeCost.size()) : 0;
  };
  // The defaults are what first-run seeding equips.
  for (int id : rules.roleIds)
    if (const auto* p = CsvUtils::GetPlayer(id); p && p->shopTag == 1 && p->shopTagSort == 1) {
      rules.defaultRole = id;
      break;
    }
  for (int id : rules.gunIds)
    if (const auto* g = CsvUtils::GetGun(id);
        g && g->shopTag == 1 && g->shopTagSort == 1 && rules.isEquippableGun(id)) {
      rules.defaultGun = id;
      break;
    }
  SaveRepair::Run(rules);
}

bool GameManager::FirstInit() {
  if (LocalDataManager::IsFirstLogin()) {
    CsvUtils::InitFirst();
    LocalDataManager::SetLogin();
    Platform::FlurryLogEventMap(FlurryTitle::Device, FlurryEvent::Device,
                                QualityName(QualityManager::CurrentQuality()));
  }
  return InitObj() && InitAnimation();
}

bool GameManager::Fail(std::string_view detail) const {
  setUpFailed_ = true;
  engine::Log::Error(std::string("level set-up: ") + std::string(detail));
  engine::Log::Error("data error");
  return false;
}

GameObject* GameManager::LoadTemplate(std::string_view path) {
  GameObject* t = engine::Resources::Load(path);
  if (!t) Fail("no template '" + std::string(path) + "'");
  return t;
}

GameObject* GameManager::InstantiateUnderGunRoot(std::string_view path) {
  GameObject* t = LoadTemplate(path);
  if (!t) return nullptr;
  GameObject* obj = engine::Instantiate(*t, gunRoot);
  if (obj) obj->SetActive(false);
  return obj;
}

bool GameManager::InitObj() {
  for (int i = 0; i < 3; ++i) {
    GameObject* jeep = InstantiateUnderGunRoot("Player/playerCar" + std::to_string(i));
    if (!jeep) return false;
    jeepObjArry[i] = jeep;
    jeepFakeGunObjArry[i] = FindDescendant(jeep, "Pao");
    GameObject* shoot = FindDescendant(jeep, "Shoot");
    jeepShotTsArry[i] = shoot ? &shoot->transform() : nullptr;
    jeepFxObjArry[i] = FindDescendant(jeep, "FireRoot");
    if (!jeepFakeGunObjArry[i] || !shoot || !jeepFxObjArry[i])
      return Fail("jeep 'Player/playerCar" + std::to_string(i) + "' lacks Pao, Shoot or FireRoot");
    jeepFxObjArry[i]->SetActive(false);
  }
  if (!(boxObj = InstantiateUnderGunRoot("Misc/playerBox"))) return false;
  if (!(keyObj = InstantiateUnderGunRoot("Misc/key"))) return false;
  if (!(supplyObj = InstantiateUnderGunRoot("Misc/supplyObj"))) return false;
  supplyParachute = FindDescendant(supplyObj, "Wuqixiang_San");
  supplyFxObj = FindDescendant(supplyObj, "fx_bujixiang");
  if (!supplyParachute || !supplyFxObj) return Fail("'Misc/supplyObj' lacks Wuqixiang_San or fx_bujixiang");
  if (!(helmetObj[0] = InstantiateUnderGunRoot("Misc/helmetObj"))) return false;
  if (!(helmetObj[1] = InstantiateUnderGunRoot("Misc/armorObj"))) return false;
  if (!(lineObj = InstantiateUnderGunRoot("Misc/fx_line"))) return false;
  lines.clear();
  lineObj->GetComponentsInChildren(lines, true);
  return true;
}

// Footsteps: every run clip of every role's controller gets one "HandleClip" event at 45 %
// of its length. Clips are shared by all animators of a controller, so each controller is
// done once (hash) or the event would fire twice per step.
bool GameManager::InitAnimation() {
  for (int id : CsvUtils::GetRoleIndex()) {
    const _Scripts::CsvData::Player* role = CsvUtils::GetPlayer(id);
    if (!role) return Fail("no Player row " + std::to_string(id));
    GameObject* model = LoadTemplate("Player/" + role->resources);
    if (!model) return false;
    if (model->transform().childCount() == 0) return Fail("role model 'Player/" + role->resources + "' is empty");
    auto* animator = model->transform().GetChild(0)->gameObject().GetComponent<engine::Animator>();
    if (!animator || !animator->runtimeAnimatorController())
      return Fail("role model 'Player/" + role->resources + "' has no animator on its first child");
    const auto& controller = animator->runtimeAnimatorController();
    if (hash.count(controller->name())) continue;
    hash.insert(controller->name());
    // The clips live in the template cache and outlast this component: a game scene loaded
    // again finds the event already there and must not add a second one.
    for (const auto& clip : controller->animationClips()) {
      if (clip->name().find("run") == std::string::npos) continue;
      const auto& events = clip->events();
      const bool has = std::any_of(events.begin(), events.end(),
                                   [](const engine::AnimationEvent& e) { return e.functionName == "HandleClip"; });
      if (!has) clip->AddEvent(0.45f * clip->length(), "HandleClip");
    }
  }
  return true;
}

// ---------------------------------------------------------------- level set-up

const _Scripts::CsvData::GameLevel* GameManager::GetGameLevel(int lv) { return CsvUtils::GetGameLevel(lv); }

void GameManager::InitGame(bool first) {
  try {
    InitGameChecked(first);
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}

bool GameManager::InitGameChecked(bool first) {
  // The start menu clears the battlefield before it asks for the next level; an enemy still
  // registered here (a boss left standing after its death) would otherwise stay in the scene
  // for good and its pool grow by one every time its level comes round.
  if (!first && enemyManager && !enemyManager->enemyList.empty()) enemyManager->ReturnAll();
  if (!first && spawnManager) spawnManager->StopSpawning();
  level = LocalDataManager::GetLocalData(LocalDataType::Level, 1);
  data = GetGameLevel(level);
  if (!data) return Fail("no GameLevel row for level " + std::to_string(level));
  jeepIndex = data->sceneType;
  if (BgManager::Instance) BgManager::Instance->InitScene(data->sceneType);

  if (level == 1) {
    isTutor = true;
    isTutorPause = false;
  } else {
    isTutor = false;
  }

  if (data->type == 2) {
    isJeepLevel = true;
    SetJeepObj(jeepIndex);
    hpMax = GlobalCsv::Get().roleCar_MaxHP;
  } else {
    isJeepLevel = false;
    hpMax = GlobalCsv::Get().role_MaxHP;
  }

  for (GameObject* jeep : jeepObjArry)
    if (jeep) jeep->SetActive(false);
  if (!InitSceneChecked()) return false;

  if (first || LocalDataManager::GetLocalData(LocalDataType::RoleId, 1) != roleId ||
      LocalDataManager::GetLocalData(LocalDataType::GunId, 1) != gunBaseId) {
    if (!InitPlayerChecked()) return false;
  }
  if (player) player->ResetInit();
  if (supplyManager) supplyManager->Init();

  if (boxObj && !sceneObj.empty() && sceneObj[0] && !sceneData[0].road.empty())
    boxObj->transform().SetPosition(sceneObj[0]->transform().TransformPoint(PointLocalPosition(*sceneData[0].road[0])));
  return true;
}

void GameManager::InitPlayer() {
  try {
    InitPlayerChecked();
  } catch (const std::exception& e) {
    Fail(e.what());
  }
}

bool GameManager::InitPlayerChecked() {
  gunBaseId = gunId = LocalDataManager::GetLocalData(LocalDataType::GunId, 1);
  roleId = LocalDataManager::GetLocalData(LocalDataType::RoleId, 1);
  if (playerObj) {
    // The helmet props ride on the player; keep them when the old player goes.
    for (GameObject* helmet : helmetObj)
      if (helmet && helmet->transform().IsChildOf(playerObj->transform())) helmet->transform().SetParent(gunRoot);
    engine::Destroy(playerObj);
    playerObj = nullptr;
    player = nullptr;
  }
  playerObj = world().CreateObject("Player", gunRoot);
  playerObj->transform().SetLocalPosition(Vector3{0, 0, 0});
  player = playerObj->AddComponent<Player>();
  GameObject* modelTemplate = LoadTemplate("Player/player" + std::to_string(roleId));
  if (!modelTemplate) return false;
  GameObject* model = engine::Instantiate(*modelTemplate, &playerObj->transform());
  const _Scripts::CsvData::Gun* gun = CsvUtils::GetGun(gunId);
  if (!gun) return Fail("no Gun row " + std::to_string(gunId));
  bulletId = gun->bullet;
  player->Init(model, gunId, roleId);
  return true;
}

void GameManager::ChangeSkin() {
  InitPlayer();
  if (player) player->ResetInit();
}

void GameManager::StartGame() {
  isGenEnemy = false;
  isCarGen = false;
  isChangeAIIndex = false;
  isGameStart = false;
  if (modeManager) modeManager->Init();
  if (auto& prepare = ModeStateHooks::Of(world()).prepareLevel) prepare();
  // The level's own animated props and the player play clips they have not played before (the
  // crate's drop and opening, the win pose): their parts are looked up now.
  for (GameObject* o : {supplyObj, jeepObj, player ? player->modelObj : nullptr}) PrepareAnimators(o);
  if (!player) return;
  if (isJeepLevel) {
    player->SwitchJeepLevel();
  } else {
    player->StartSpawnMove();
    player->SwitchSpawn();
  }
  // The level's colliders came in as it was built: their broadphase tree is rebuilt now, not
  // in the first frame of play.
  if (auto* physics = world().GetService<engine::Physics>()) physics->SettleAfterBuild();
}

// ---------------------------------------------------------------- jeeps

void GameManager::SetJeepObj(int index) {
  if (index < 1 || index > 3) {
    Fail("jeep number " + std::to_string(index) + " is not 1 to 3");
    return;
  }
  jeepObj = jeepObjArry[index - 1];
  jeepFakeGunObj = jeepFakeGunObjArry[index - 1];
  jeepShotTs = jeepShotTsArry[index - 1];
  jeepFxObj = jeepFxObjArry[index - 1];
  jeepShotTsAnim = jeepShotTs ? jeepShotTs->parent() : nullptr;
}

void GameManager::SetFakeGun(bool isEnemy) {
  if (!jeepFakeGunObj || jeepIndex < 1 || jeepIndex > 3) return;
  Transform& t = jeepFakeGunObj->transform();
  if (isEnemy && jeepIndex == 1) {
    t.SetLocalPosition(Vector3{0, 2.34f, -0.48f});
    t.SetLocalRotation(engine::math::Euler(10, 0, 0));
  } else {
    t.SetLocalPosition(HelpUtil::deepDelta[jeepIndex - 1]);
    t.SetLocalRotation(Quaternion{1, 0, 0, 0});
  }
}

bool GameManager::IsAimSpGun() const { return gunId == 304 || gunId == 401 || gunId == 701 || gunId == 801; }

// ---------------------------------------------------------------- supply crate

void GameManager::PlaySupplyClip(std::string_view clip) {
  if (!supplyObj) return;
  if (auto* animator = supplyObj->GetComponentInChildren<engine::Animator>(true)) animator->Play(clip);
}

void GameManager::ShowSupplyFx() {
  if (supplyFxObj) supplyFxObj->SetActive(true);
}

void GameManager::HideSupplyObj() {
  if (supplyObj) supplyObj->SetActive(false);
}

void GameManager::ShowSupplyObj(const Vector3& pos, const Quaternion& rot) {
  if (!supplyObj) return;
  supplyObj->transform().SetPositionAndRotation(pos, rot);
  supplyObj->SetActive(true);
  if (supplyParachute) supplyParachute->SetActive(true);
  if (supplyFxObj) supplyFxObj->SetActive(false);
  PlaySupplyClip("xialuo");
  Invoke(&GameManager::ShowSupplyFx, kSupplyFxDelayDrop);
}

void GameManager::ShowSupplyObjRoad(const Vector3& pos, const Quaternion& rot) {
  if (!supplyObj) return;
  supplyObj->transform().SetPositionAndRotation(pos, rot);
  supplyObj->SetActive(true);
  if (supplyFxObj) supplyFxObj->SetActive(false);
  PlaySupplyClip("idle");
}

void GameManager::PlayDrop() { PlaySupplyClip("xialuo"); }

void GameManager::PlayOpen() {
  PlaySupplyClip("open");
  Invoke(&GameManager::ShowSupplyFx, kSupplyFxDelayOpen);
}

void GameManager::HideSupply() {
  if (!supplyObj) return;
  supplyObj->transform().SetPosition(Vector3{0, 1000, 0});
  PlaySupplyClip("idle");
  Invoke(&GameManager::HideSupplyObj, kSupplyHideDelay);
}

Vector3 GameManager::GetSupplyPos() const {
  const int w = modeManager ? modeManager->waveNum : 0;
  if (w < 0 || w >= static_cast<int>(sceneObj.size()) || !sceneObj[w] || sceneData[w].road.empty())
    return Vector3{0, 0, 0};
  GameObject* first = sceneData[w].road[0];
  Transform* drop = first ? first->transform().Find("point") : nullptr;
  if (!drop) return sceneObj[w]->transform().position();
  return sceneObj[w]->transform().TransformPoint(PointLocalPosition(drop->gameObject()));
}

Quaternion GameManager::GetSupplyRot() const {
  const int w = modeManager ? modeManager->waveNum : 0;
  if (w < 0 || w >= static_cast<int>(sceneObj.size()) || !sceneObj[w]) return Quaternion{1, 0, 0, 0};
  return sceneObj[w]->transform().rotation();
}

// ---------------------------------------------------------------- other rules

void GameManager::Update() {
  if (!isFirst) return;
  if (++hideFakeNum >= kBannerFrame) {
    isFirst = false;
    Platform::ShowAdsBanner();
  }
}

void GameManager::SetTutorTime() {
  isTutorPause = true;
  Invoke(&GameManager::SetTime, kTutorPauseTime);
}

bool GameManager::IsAiIdle() const { return (player && player->State == E_PlayerState::Death) || !isGameStart; }

bool GameManager::IsAdReward() const {
  return CsvUtils::IsHaveVideo(LocalDataManager::GetLocalData(LocalDataType::Level, 1) - 1);
}
