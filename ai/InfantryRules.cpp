/*
 * Gathers the lookups and small actions that AI states share, so the null and range checks sit
 * here rather than in the states. Table lookups go through the enemy's blackBoard, while scene
 * lookups start from GameManager::Instance and the current wave. When something is absent, a query
 * answers with a fallback such as null, 0 or false, and the action helpers do nothing without
 * their agent, animator or weapon. Nothing is cached here, so an answer reflects the wave and the
 * point flags at the time of the call.
 */
#include "ai/InfantryRules.h"

#include <algorithm>

#include "ai/AiTarget.h"
#include "enemies/BlackBoard.h"
#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "level/EnemyData.h"
#include "level/GameManager.h"
#include "level/ModeStateManager.h"
#include "level/SceneData.h"
#include "player/Player.h"
#include "tables/CsvUtils.h"
#include "weapons/WeaponBase.h"

using _Scripts::CsvDataUtil::CsvUtils;
using engine::Vector3;

namespace infantry {

const _Scripts::CsvData::Monster* MonsterOf(const Enemy& enemy) {
  return enemy.blackBoard ? CsvUtils::GetMonster(enemy.blackBoard->monsterId) : nullptr;
}

const _Scripts::CsvData::MonsterAI* AiOf(const Enemy& enemy) {
  return enemy.blackBoard ? CsvUtils::GetMonsterAI(enemy.blackBoard->aiIndex) : nullptr;
}

int AiType(const Enemy& enemy) {
  const auto* ai = AiOf(enemy);
  return ai ? ai->type : 0;
}

float MoveSpeed(const Enemy& enemy) {
  const auto* monster = MonsterOf(enemy);
  return monster ? monster->moveSpeed : 0;
}

Vector3 LookPoint(const Enemy& enemy) { return LookPoint(enemy.gameObject().world()); }

Vector3 LookPoint(engine::World& world) {
  // The player's own field while there is a player; the world's fixed point otherwise
  // (a state machine tried out on its own).
  const GameManager* gm = GameManager::Instance;
  if (gm && gm->player) return gm->player->lookPoint;
  return AiTarget::Of(world).lookPoint();
}

void FireAtPlayer(Enemy& enemy) {
  if (enemy.weapon) enemy.weapon->Fire(LookPoint(enemy));
}

int CurrentWave() {
  const GameManager* gm = GameManager::Instance;
  // Without a mode manager this is wave 0, which CurrentSceneData still checks against the size of
  // its list.
  return gm && gm->modeManager ? gm->modeManager->waveNum : 0;
}

const SceneData* CurrentSceneData() {
  const GameManager* gm = GameManager::Instance;
  const int wave = CurrentWave();
  if (!gm || wave < 0 || wave >= static_cast<int>(gm->sceneData.size())) return nullptr;
  return &gm->sceneData[wave];
}

int AttackPointCount() {
  const SceneData* scene = CurrentSceneData();
  return scene ? static_cast<int>(scene->attackPoint.size()) : 0;
}

bool IsCoverPoint(int index) {
  const SceneData* scene = CurrentSceneData();
  // IsCover is checked against its own size, not that of attackPoint; an index without an entry is
  // not cover.
  return scene && index >= 0 && index < static_cast<int>(scene->IsCover.size()) && scene->IsCover[index];
}

bool AttackPoint(int index, Vector3& out) {
  const GameManager* gm = GameManager::Instance;
  const SceneData* scene = CurrentSceneData();
  if (!gm || !scene || index < 0 || index >= static_cast<int>(scene->attackPoint.size())) return false;
  const engine::GameObject* point = scene->attackPoint[index];
  if (!point) return false;
  // The result is written only on success, so the caller's value survives a false return.
  out = gm->GetScenePoint(*point, CurrentWave());
  return true;
}

// The wave is the caller's choice here, while AttackPoint uses the current one.
bool RecordPoint(const Enemy& enemy, int index, int wave, Vector3& out) {
  const GameManager* gm = GameManager::Instance;
  const EnemyData* data = enemy.enemyData;
  if (!gm || !data || index < 0 || index >= static_cast<int>(data->pointArry.size()) || !data->pointArry[index])
    return false;
  out = gm->GetScenePoint(data->pointArry[index]->gameObject(), wave);
  return true;
}

bool IsPointFlagged(int index) {
  const GameManager* gm = GameManager::Instance;
  // An index out of range counts as taken, so a caller looking for a free point passes it over.
  if (!gm || index < 0 || index >= static_cast<int>(gm->pointFlag.size())) return true;
  return gm->pointFlag[index];
}

void SetPointFlag(int index, bool taken) {
  GameManager* gm = GameManager::Instance;
  if (!gm || index < 0 || index >= static_cast<int>(gm->pointFlag.size())) return;
  gm->pointFlag[index] = taken;
}

int TakeFreeAttackPoint() {
  GameManager* gm = GameManager::Instance;
  const int count = AttackPointCount();
  // -1 means there is no point to take; with a count of 0 the search is not started.
  if (!gm || count == 0) return -1;
  return gm->GetSceneAttackPoint(count);
}

bool IsAiIdle() {
  const GameManager* gm = GameManager::Instance;
  // A missing GameManager counts as idle here and as not started in IsGameStart, so both answers
  // lean towards holding still.
  return !gm || gm->IsAiIdle();
}

bool IsGameStart() {
  const GameManager* gm = GameManager::Instance;
  return gm && gm->isGameStart;
}

void Play(Enemy& enemy, std::string_view state) {
  if (enemy.animator) enemy.animator->Play(state);
}

void CrossFade(Enemy& enemy, std::string_view state, float seconds) {
  if (enemy.animator) enemy.animator->CrossFade(state, seconds);
}

void SetAgentEnabled(Enemy& enemy, bool on) {
  if (enemy.agent) enemy.agent->SetEnabled(on);
}

void WalkTo(Enemy& enemy, const Vector3& point, float speed) {
  if (!enemy.agent) return;
  enemy.agent->SetSpeed(speed);
  enemy.agent->SetDestination(point);
}

// 0 also stands for having no agent, so on its own it does not prove arrival.
float AgentRemaining(const Enemy& enemy) { return enemy.agent ? enemy.agent->remainingDistance() : 0; }

Vector3 StepTowards(const Vector3& from, const Vector3& to, float speed, float dt) {
  const Vector3 delta = to - from;
  const float left = engine::math::Distance(from, to);
  const float step = speed * dt;
  // A step that would reach or pass the target lands exactly on it, and equal points return here
  // before the division by left. From z 0 to z 10 at speed 4, a 0.5 s frame steps 2, a fifth of
  // the way, giving z 2; with only 1.5 left the target itself is returned.
  if (left <= step || left <= 0) return to;
  return from + delta * (step / left);
}

float FrameTime(const Enemy& enemy) { return enemy.gameObject().world().time().deltaTime; }

}  // namespace infantry
