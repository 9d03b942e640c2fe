#include "enemies/EnemyManager.h"

#include <algorithm>
#include <string>

#include "ai/AiTarget.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyFactory.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "level/EnemyData.h"
#include "level/GameManager.h"
#include "level/SceneData.h"
#include "player/Player.h"
#include "player/ResourceCache.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "util/HelpUtil.h"

using _Scripts::CsvDataUtil::CsvUtils;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr int kHpBars = 15;
constexpr int kBossHpBars = 2;
constexpr int kPlayerHpBars = 2;

// Pool size of a monster row; 0 for level variants, which use their base row's pool.
int PoolSize(int id, const _Scripts::CsvData::Monster& m) {
  if (id == HelpUtil::Boss1ManIndex || id == HelpUtil::Boss0ManIndex) return 1;
  if (id == HelpUtil::TutorEnemyIndex) return 2;
  if (HelpUtil::IsNewAI(id)) return m.min == 1 ? 2 : 0;
  if (IsInfantryType(m.type)) return m.min == 1 ? 6 : 0;
  return 1;
}

// What a pooled enemy would otherwise make on its first hand-out, made while the pool fills:
// its enemy class built for the pool's row (state machine, weapons, agent), its own material
// copies (the hit flash writes them) and its animators' part bindings.
//
// The enemy classes find their parts the way play finds them, skipping whatever is not
// active itself, so the object is switched on while it is built, but under an inactive
// holder: none of its components wakes, enables or starts before its first hand-out.
void PrepareForPlay(GameObject& obj, int monsterId, GameObject& holder) {
  engine::Transform& t = obj.transform();
  engine::Transform* parent = t.parent();
  t.SetParent(&holder.transform(), false);
  obj.SetActive(true);
  EnemyData record;  // a stand-in: Init reads only the row
  record.id = monsterId;
  if (Enemy* enemy = EnemyFactory::CreateEnemy(&record, &obj)) enemy->Init(&record);
  obj.SetActive(false);
  t.SetParent(parent, false);

  std::vector<engine::Renderer*> renderers;
  obj.GetComponentsInChildren(renderers, true);
  for (engine::Renderer* r : renderers) r->materials();
  std::vector<engine::Animator*> animators;
  obj.GetComponentsInChildren(animators, true);
  for (engine::Animator* a : animators) a->PrepareBindings();
}

bool Targetable(const Enemy* e) {
  return e->type != E_EnemyType::Rocket && e->type != E_EnemyType::Car && e->type != E_EnemyType::Copter;
}

}  // namespace

EnemyManager::EnemyManager() = default;
EnemyManager::~EnemyManager() = default;

void EnemyManager::Init() {
  enemyCache.clear();
  hpCache = std::make_unique<ResourceCache>("Misc/HpProgress", kHpBars, ResourceCache::kUi3D);
  bossHpCache = std::make_unique<ResourceCache>("Misc/HpProgress1", kBossHpBars, ResourceCache::kUi3D);
  playerCache = std::make_unique<ResourceCache>("Misc/HpProgress2", kPlayerHpBars, ResourceCache::kUi3D);
  enemyList.clear();
  enemyList.reserve(64);
  bossHash = {441, 141, 1001, 1002, 1101, 1201, 1202};
  preEnemy = nullptr;
  timeMark = 0;
}

ResourceCache* EnemyManager::PreparePool(int monsterId) {
  const int base = CsvUtils::GetMonsterInitId(monsterId);
  if (auto it = enemyCache.find(base); it != enemyCache.end()) return it->second.get();
  const auto* monster = CsvUtils::GetMonster(base);
  if (!monster) return nullptr;
  const int size = PoolSize(base, *monster);
  if (size == 0) return nullptr;
  auto cache = std::make_unique<ResourceCache>("Enemy/" + monster->resources, size, ResourceCache::kEnemy);
  GameObject* holder = world().CreateObject("EnemyPoolBuild");
  holder->SetActive(false);
  for (GameObject* obj : cache->freeObjects()) PrepareForPlay(*obj, base, *holder);
  engine::Destroy(holder);
  ResourceCache* raw = cache.get();
  enemyCache[base] = std::move(cache);
  return raw;
}

void EnemyManager::PrepareLevel(const std::vector<WaveData>& waves) {
  AiTarget::Of(world());  // what armed vehicles aim at, made now rather than by the first one out
  std::vector<EnemyData*> passengers;
  for (const WaveData& wave : waves) {
    for (EnemyData* entry : wave.enemyDatas) {
      if (!entry) continue;
      PreparePool(entry->id);
      // The level-scaled row the entry becomes is looked up again when the enemy goes back:
      // its pool lookup is remembered now, not in the middle of play.
      CacheFor(CsvUtils::GetMonsterIdByLevel(entry->id, LocalDataManager::GetLocalData(LocalDataType::Level, 0)));
      // Vehicles carry their passengers' records in their own template.
      const auto* monster = CsvUtils::GetMonster(entry->id);
      GameObject* shape =
          monster ? world().Service<engine::Resources>().LoadTemplate("Enemy/" + monster->resources) : nullptr;
      if (!shape) continue;
      passengers.clear();
      shape->GetComponentsInChildren(passengers, true);
      for (EnemyData* p : passengers) PreparePool(p->id);
    }
  }
}

ResourceCache* EnemyManager::CacheFor(int monsterId) const {
  auto it = enemyCache.find(CsvUtils::GetMonsterInitId(monsterId));
  return it == enemyCache.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- hand out and take back

GameObject* EnemyManager::TakeEnemy(EnemyData* data) {
  // A monster the level set-up did not foresee gets its pool now.
  ResourceCache* cache = data ? PreparePool(data->id) : nullptr;
  GameObject* obj = cache ? cache->Get() : nullptr;
  if (!obj) engine::Log::Error("data error");
  return obj;
}

GameObject* EnemyManager::Get(EnemyData* data, const Vector3& pos) {
  GameObject* obj = TakeEnemy(data);
  if (!obj) return nullptr;
  obj->transform().SetLocalPosition(pos);
  obj->SetActive(true);
  Enemy* enemy = obj->GetComponent<Enemy>();
  if (!enemy) enemy = EnemyFactory::CreateEnemy(data, obj);
  if (!enemy) {
    // A monster type no enemy class serves: the object goes straight back.
    Return(data->id, obj);
    engine::Log::Error("data error");
    return nullptr;
  }
  enemy->ResetEnemy(data);
  enemyList.push_back(enemy);
  return obj;
}

void EnemyManager::EnemySpwan(EnemyData* data, const Vector3& pos, const engine::Quaternion& rot,
                              const Vector3& aimPoint, bool isCar) {
  GameObject* obj = TakeEnemy(data);
  if (!obj) return;
  engine::Transform& t = obj->transform();
  t.SetLocalPosition(pos);
  t.SetLocalRotation(rot);
  // A reused soldier's agent would set him on the ground as he appears; a drop-off starts
  // where the vehicle lets him out (up a helicopter's rope, say) and walks off by himself.
  if (Enemy* reused = obj->GetComponent<Enemy>(); reused && reused->agent) reused->agent->SetEnabled(false);
  obj->SetActive(true);
  Enemy* enemy = obj->GetComponent<Enemy>();
  if (!enemy) enemy = EnemyFactory::CreateEnemy(data, obj);
  if (!enemy) {
    Return(data->id, obj);
    engine::Log::Error("data error");
    return;
  }
  enemy->SpawnEnemy(data, aimPoint, isCar);
  if (enemy->agent) enemy->agent->SetEnabled(false);
  t.SetLocalPosition(pos);
  t.SetLocalRotation(rot);
  enemyList.push_back(enemy);
}

void EnemyManager::Return(int id, GameObject* obj) {
  if (!obj) return;
  if (Enemy* enemy = obj->GetComponent<Enemy>()) {
    enemyList.erase(std::remove(enemyList.begin(), enemyList.end(), enemy), enemyList.end());
    if (preEnemy == enemy) preEnemy = nullptr;
  }
  obj->SetActive(false);
  if (ResourceCache* cache = CacheFor(id)) cache->Return(obj);
}

void EnemyManager::ReturnAll() {
  // Copied: each return takes the enemy out of the list.
  std::vector<Enemy*> all = enemyList;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    Enemy* enemy = *it;
    // The level is being left: a kill still pending must not land in the next level's count.
    enemy->CancelInvoke(&Enemy::AddKill);
    if (!enemy->isReturn) {
      enemy->ReturnObj();
    } else {
      Return(enemy->blackBoard ? enemy->blackBoard->monsterId : 0, &enemy->gameObject());
    }
  }
  enemyList.clear();
  preEnemy = nullptr;
}

// ---------------------------------------------------------------- health bars

GameObject* EnemyManager::GetHp(int monsterId) {
  ResourceCache* cache = bossHash.count(monsterId) ? bossHpCache.get() : hpCache.get();
  GameObject* obj = cache ? cache->Get() : nullptr;
  if (obj) obj->SetActive(true);
  return obj;
}

void EnemyManager::ReturnHp(GameObject* obj, int monsterId) {
  ResourceCache* cache = bossHash.count(monsterId) ? bossHpCache.get() : hpCache.get();
  if (!obj || !cache) return;
  cache->Return(obj);
  obj->SetActive(false);
}

GameObject* EnemyManager::GetPlayerHp() {
  GameObject* obj = playerCache ? playerCache->Get() : nullptr;
  if (obj) obj->SetActive(true);
  return obj;
}

void EnemyManager::ReturnPlayerHp(GameObject* obj) {
  if (!obj || !playerCache) return;
  playerCache->Return(obj);
  obj->SetActive(false);
}

// ---------------------------------------------------------------- whole-level rules

void EnemyManager::ChangeAllAIIndex() {
  for (size_t i = 0; i < enemyList.size(); ++i) enemyList[i]->ChangeAIIndex();
}

void EnemyManager::CheckEnemy(Projectile* bullet, const Vector3& pos, float dis) {
  // By index: a death inside the loop never changes the list (returns are timed).
  for (size_t i = 0; i < enemyList.size(); ++i) {
    Enemy* enemy = enemyList[i];
    if (!enemy->blackBoard || enemy->blackBoard->isDeath) continue;
    if (enemy->type == E_EnemyType::Car || enemy->type == E_EnemyType::Copter) continue;
    if (enemy->type == E_EnemyType::Boss0 && !enemy->IsAreaHittable()) continue;
    if (engine::math::Distance(enemy->transform().position(), pos) < dis) enemy->OnProjectileHit(bullet, false);
  }
}

// ---------------------------------------------------------------- aim target

float EnemyManager::Now() const { return world().time().time; }

bool EnemyManager::IsAlive(const Enemy* enemy) const {
  return enemy && enemy->blackBoard && !enemy->blackBoard->isDeath;
}

Vector3 EnemyManager::GetEnemyPos(const Enemy* enemy) const {
  return enemy ? enemy->transform().position() : Vector3{0, 0, 0};
}

void EnemyManager::CollectCandidates(std::vector<Enemy*>& out) const {
  out.clear();
  for (Enemy* e : enemyList)
    if (IsAlive(e) && Targetable(e) && e != preEnemy) out.push_back(e);
}

Vector3 EnemyManager::GetAttackEnemy(E_EnemyType& outType) {
  const float now = Now();
  if (now < timeMark && IsAlive(preEnemy)) {
    outType = preEnemy->type;
    return GetEnemyPos(preEnemy);
  }
  for (Enemy* e : enemyList) {
    if (IsAlive(e) && e->type == E_EnemyType::Rocket) {
      preEnemy = e;
      timeMark = now + timeLen;
      outType = e->type;
      return GetEnemyPos(e);
    }
  }
  std::vector<Enemy*> candidates;
  CollectCandidates(candidates);
  if (!candidates.empty()) {
    preEnemy = candidates[world().random().Range(0, static_cast<int>(candidates.size()))];
    timeMark = now + timeLen;
    outType = preEnemy->type;
    return GetEnemyPos(preEnemy);
  }
  if (IsAlive(preEnemy)) {
    timeMark = now + timeLen;
    outType = preEnemy->type;
    return GetEnemyPos(preEnemy);
  }
  outType = E_EnemyType::None;
  return Vector3{0, 0, 0};
}

void EnemyManager::ChangeAttackEnemy(bool isLeft) {
  if (!preEnemy || preEnemy->type == E_EnemyType::Rocket) return;
  std::vector<Enemy*> candidates;
  CollectCandidates(candidates);
  if (candidates.empty()) return;
  GameManager* gm = GameManager::Instance;
  GameObject* model = gm && gm->player ? gm->player->modelObj : nullptr;
  const Vector3 origin = model ? model->transform().position() : Vector3{0, 0, 0};
  const Vector3 a = GetEnemyPos(preEnemy) - origin;
  const Vector3 flatA{a.x, 0, a.z};
  // The loop runs on: the last candidate on the requested side wins.
  for (Enemy* e : candidates) {
    const Vector3 b = GetEnemyPos(e) - origin;
    const bool right = HelpUtil::isRight(flatA, Vector3{b.x, 0, b.z});
    if (right != isLeft) {
      preEnemy = e;
      timeMark = Now() + timeLen;
    }
  }
}
