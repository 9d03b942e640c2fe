#include "level/SpawnManager.h"

#include <algorithm>

#include "enemies/BossManager.h"
#include "enemies/E_EnemyType.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fx/MyKeyObj.h"
#include "level/EnemyData.h"
#include "level/GameManager.h"
#include "level/ModeStateHooks.h"
#include "level/ModeStateManager.h"
#include "level/SceneData.h"
#include "tables/CsvUtils.h"
#include "util/HelpUtil.h"

using engine::GameObject;

namespace {
constexpr float kMinWait = 0.1f;  // entries due together still come a little apart
}

void SpawnManager::GenEnemy(int wave) {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->modeManager || wave < 0 || wave >= static_cast<int>(gm->waveData.size())) return;
  ModeStateManager& mode = *gm->modeManager;
  if (routine_) StopCoroutine(routine_);
  routine_ = 0;

  waveNum = wave;
  enemyDatas = gm->waveData[wave].enemyDatas;
  isSquareWave = gm->waveData[wave].isSquareWave;
  if (mode.isBoss) {
    bossTime = 0;
    isBossShake = false;
    bossLen = BossManager::GetBossProp(E_BossPropType::BossWaveTime);
  } else {
    isBossShake = true;
  }
  // Transports do not count; each passenger counts when it is dropped off.
  for (EnemyData* entry : enemyDatas) {
    const auto* monster = _Scripts::CsvDataUtil::CsvUtils::GetMonster(entry->id);
    const int type = monster ? monster->type : 0;
    if (type != static_cast<int>(E_EnemyType::Car) && type != static_cast<int>(E_EnemyType::Copter))
      mode.killMaxNum += 1;
  }
  startKillNum = mode.killNum;
  missed_ = 0;
  routine_ = StartCoroutine(Spawn());
}

void SpawnManager::PrepareLevel(const std::vector<WaveData>& waves) {
  size_t most = 0;
  for (const WaveData& w : waves) most = std::max(most, w.enemyDatas.size());
  enemyDatas.reserve(most);
}

void SpawnManager::StopSpawning() {
  if (routine_) StopCoroutine(routine_);
  routine_ = 0;
  enemyDatas.clear();
  if (GameManager* gm = GameManager::Instance) gm->isGenEnemy = false;
}

engine::Routine SpawnManager::Spawn() {
  GameManager* gm = GameManager::Instance;
  gm->isGenEnemy = true;
  float preTime = 0;
  for (int i = 0; i < static_cast<int>(enemyDatas.size()); ++i) {
    const float time = static_cast<float>(enemyDatas[i]->time);
    float waitTime = time - preTime;
    preTime = time;
    if (waitTime < kMinWait) waitTime = kMinWait;
    if (isSquareWave) waitTime = 0;
    float fTime = 0;
    while (fTime < waitTime) {
      const float dt = world().time().deltaTime;
      bossTime += dt;
      if (!isBossShake && bossTime > bossLen) {
        isBossShake = true;
        if (auto& shake = ModeStateHooks::Of(world()).startShakeBoss) shake();
      }
      fTime += dt;
      // The field is clear: no need to wait. Entries the pool could not hand out never came.
      if (gm->modeManager->killNum - startKillNum == i - missed_) break;
      co_await engine::NextFrame();
    }
    SpawnEntry(i);
  }
  gm->isGenEnemy = false;
  routine_ = 0;
}

void SpawnManager::SpawnEntry(int i) {
  GameManager* gm = GameManager::Instance;
  EnemyData* entry = enemyDatas[i];
  if (HelpUtil::isBoss(entry->id)) isBossShake = true;
  bornPos = gm->GetScenePoint(entry->gameObject(), waveNum);
  GameObject* obj = gm->enemyManager ? gm->enemyManager->Get(entry, bornPos) : nullptr;
  if (!obj) {
    // The pool logged its "data error". The entry was counted into the kill target when the
    // wave began; an enemy that never comes cannot be killed, so take it back out or the
    // wave could never end.
    ++missed_;
    const auto* monster = _Scripts::CsvDataUtil::CsvUtils::GetMonster(entry->id);
    const int type = monster ? monster->type : 0;
    if (type != static_cast<int>(E_EnemyType::Car) && type != static_cast<int>(E_EnemyType::Copter) && gm->modeManager)
      gm->modeManager->killMaxNum -= 1;
    return;
  }
  if (gm->isKeyLevel && waveNum == gm->keyWave && i == gm->keyEnemy && gm->keyObj) {
    gm->keyObj->transform().SetParent(&obj->transform());
    if (auto* key = gm->keyObj->GetComponent<MyKeyObj>())
      if (Enemy* enemy = obj->GetComponent<Enemy>()) key->SetEnemy(enemy);
    gm->keyObj->SetActive(true);
  }
}
